/*
 * Registers the bobbing settings with the engine's type builder, so that each field is known to it
 * by name.
 */
#include "fishing/float/fishing_float_animation_settings.h"

#include "engine/core/registry.h"

namespace Reelcraft::Fishing::Float {

void FishingFloatAnimationSettings::Describe(
    engine::TypeBuilder<FishingFloatAnimationSettings>& b) {
    REELCRAFT_FIELD(b, _floatRepresentation);
    REELCRAFT_FIELD(b, _floatAnimationCurve);
    REELCRAFT_FIELD(b, _animForce);
    REELCRAFT_FIELD(b, _animSpeed);
}

}  // namespace Reelcraft::Fishing::Float
