#pragma once
// SDL keys to the engine's key codes, by the label on the key (so "F" is F on any layout).
// The phone's back button counts as Escape, the game's back key.
#include <optional>

#include <SDL.h>

#include "engine/platform/key_code.h"

namespace frontend {

std::optional<engine::KeyCode> ToKeyCode(SDL_Keycode key);

}  // namespace frontend
