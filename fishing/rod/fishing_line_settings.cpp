#include "fishing/rod/fishing_line_settings.h"

#include "engine/core/registry.h"

namespace Reelcraft::Fishing::Rod {

void FishingLineSettings::Describe(engine::TypeBuilder<FishingLineSettings>& b) {
    REELCRAFT_FIELD(b, _lineAttachment);
    REELCRAFT_FIELD(b, _resolutionRange);
    REELCRAFT_FIELD(b, _simulateGravity);
    REELCRAFT_FIELD(b, _color);
    REELCRAFT_FIELD(b, _width);
}

}  // namespace Reelcraft::Fishing::Rod
