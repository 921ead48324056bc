/*
 * Builds tweens for interface parts by handing the world's tween service a getter for the current
 * value and a setter for the eased one. The component passed first is the one the tween is bound
 * to.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/tween/tween_service.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/runtime/world.h"

namespace engine {

// The raw pointers in the callbacks are safe: the component guards the tween, which dies
// before a destroyed component could be reached.

TweenBuilder DoFade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return Tweens(graphic.world())
        .TweenFloat(
            graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha,
            duration);
}

// Writes the whole colour, alpha included, so a DoFade running on the same graphic competes with
// it for alpha.
TweenBuilder DoColor(Graphic& graphic, Color endColor, float duration) {
    Graphic* g = &graphic;
    return Tweens(graphic.world())
        .TweenColor(
            graphic, [g] { return g->color; }, [g](Color c) { g->color = c; }, endColor, duration);
}

TweenBuilder DoFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return Tweens(group.world())
        .TweenFloat(
            group, [g] { return g->alpha; }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration);
}

// Clamping in the setter does not bend the curve, since later values come from the captured span
// and not from the clamped amount.
TweenBuilder DoFillAmount(Image& image, float endAmount, float duration) {
    Image* i = &image;
    return Tweens(image.world())
        .TweenFloat(
            image, [i] { return i->fillAmount(); }, [i](float f) { i->SetFillAmount(f); },
            endAmount, duration);
}

}  // namespace engine
