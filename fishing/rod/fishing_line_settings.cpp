#include "fishing/rod/fishing_line_settings.h"

#include "engine/core/registry.h"

namespace Reelcraft::Fishing::Rod {

void FishingLineSettings::Describe(engine::TypeBuilder<FishingLineSettings>& b) {
    REELCRAFT_FIELD(b, _lineAttachment);
    // Points drawn per line each frame; a huge count costs the frame or all of memory.
    REELCRAFT_FIELD(b, _resolutionRange).Range(0, 1000);
    REELCRAFT_FIELD(b, _simulateGravity);
    REELCRAFT_FIELD(b, _color);
    REELCRAFT_FIELD(b, _width);
}

}  // namespace Reelcraft::Fishing::Rod
