/*
 * Pairs a successful SDL_InitSubSystem with one quit; a failed one quits nothing and keeps SDL's
 * message.
 */
#include "frontend/sdl_subsystem.h"

#include <SDL.h>

namespace frontend {

SdlSubsystem::SdlSubsystem(uint32_t flags) : flags_(flags) {
    ok_ = SDL_InitSubSystem(flags) == 0;
    if (!ok_) error_ = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
    if (ok_) SDL_QuitSubSystem(flags_);
}

}  // namespace frontend
