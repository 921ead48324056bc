/*
 * Hands the fields of a Light to its TypeBuilder; lights have no other code here.
 */
#include "engine/render/light.h"

#include "engine/core/registry.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& b) {
    REELCRAFT_FIELD(b, type);
    REELCRAFT_FIELD(b, color);
    REELCRAFT_FIELD(b, intensity);
    REELCRAFT_FIELD(b, range);
    REELCRAFT_FIELD(b, spotAngle);
}

}  // namespace engine
