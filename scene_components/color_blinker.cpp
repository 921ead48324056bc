/*
 * Blends a material's colour by the share of the fade that has elapsed since the last turn, and
 * swaps the two ends when it is complete. Start copies the ends from `Color1` and `Color2`, so
 * changing those later does not alter a running fade.
 */
#include "scene_components/color_blinker.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"
#include "engine/runtime/world.h"

void ColorBlinker::OnStart() {
    if (engine::Renderer* renderer = object().GetComponent<engine::Renderer>())
        material = renderer->material();
    startColor = Color1;
    endColor = Color2;
}

void ColorBlinker::OnUpdate() {
    const float now = world().time().Now();
    // A fade of no length is always at its end.
    const float r =
        FadeDuration > 0 ? engine::Clamp01((now - lastColorChangeTime) / FadeDuration) : 1.0f;
    if (material) material->color = startColor + (endColor - startColor) * r;
    // The clamp gives exactly 1 even when a frame overshoots; the next fade is timed from this
    // frame.
    if (r == 1.0f) {
        lastColorChangeTime = now;
        std::swap(startColor, endColor);
    }
}

void ColorBlinker::Describe(engine::TypeBuilder<ColorBlinker>& b) {
    REELCRAFT_FIELD(b, FadeDuration);
    REELCRAFT_FIELD(b, Color1);
    REELCRAFT_FIELD(b, Color2);
    b.State("startColor", &ColorBlinker::startColor);
    b.State("endColor", &ColorBlinker::endColor);
    b.State("lastColorChangeTime", &ColorBlinker::lastColorChangeTime);
}
