#pragma once
// Tweens on interface parts. Each is bound to its component: destroying the component ends the
// tween silently.
#include "engine/tween/tween_builder.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
struct Color;

// Alpha of an image's or text's colour; the other channels are left as they are each frame.
TweenBuilder DoFade(Graphic& graphic, float endAlpha, float duration);
TweenBuilder DoColor(Graphic& graphic, Color endColor, float duration);
TweenBuilder DoFade(CanvasGroup& group, float endAlpha, float duration);
// The image's fill, kept within [0, 1] by the image even when the ease overshoots.
TweenBuilder DoFillAmount(Image& image, float endAmount, float duration);

}  // namespace engine
