#pragma once
// Clicks made by code (scenarios, the autoplay bot, tests) under the same rules as a person's.
#include <string>

#include "engine/math/math.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace engine::ui {

// Clicks the button or toggle that takes presses on `object` (it or an ancestor). False, with a
// reason, when the object is inactive, the widget is not interactable, a canvas group blocks it,
// something is drawn over it, or there is no button.
bool ClickObject(World& world, Object& object, std::string& whyNot);

// Presses and releases at a screen point at once, as a tap there would. True when a widget
// reacted (a click, a slider moved, an on-screen button tapped).
bool PressScreen(World& world, Vector2 screenPoint);

}  // namespace engine::ui
