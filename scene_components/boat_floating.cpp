/*
 * Start records the world position, and each update places the object relative to it, so no drift
 * builds up.
 */
#include "scene_components/boat_floating.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/runtime/world.h"

void BoatFloating::OnStart() {
    startPosition = transform().position();
}

void BoatFloating::OnUpdate() {
    // The game clock, so every boat of a scene rises and falls together.
    const double t = world().time().time;
    // With the defaults the lift peaks at 0.5 m about 1.57 s into the game time.
    const float lift = floatAmplitude * static_cast<float>(std::sin(t * floatFrequency));
    // x and z are rewritten too, which undoes any sideways movement made elsewhere.
    transform().SetPosition({startPosition.x, startPosition.y + lift, startPosition.z});
}

void BoatFloating::Describe(engine::TypeBuilder<BoatFloating>& b) {
    REELCRAFT_FIELD(b, floatAmplitude);
    REELCRAFT_FIELD(b, floatFrequency);
    b.State("startPosition", &BoatFloating::startPosition);
}
