/*
 * Pairs TTF_Quit with a successful TTF_Init, skipping it after failure.
 */
#include "frontend/ttf_library.h"

#include <SDL_ttf.h>

namespace frontend {

TtfLibrary::TtfLibrary() : ok_(TTF_Init() == 0) {}

TtfLibrary::~TtfLibrary() {
    if (ok_) TTF_Quit();
}

}  // namespace frontend
