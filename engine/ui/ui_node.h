#pragma once
// The user-interface components of one scene object, noted when each is created so that
// hit-testing and layout never search component lists.
#include "engine/core/handle.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class OnScreenButton;
class OnScreenStick;
class RectTransform;
class Selectable;

struct UiNode {
    EntityId object;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    OnScreenButton* onScreenButton = nullptr;
    OnScreenStick* onScreenStick = nullptr;
};

}  // namespace engine
