/*
 * Exports one static table of the player's functions; its address stays valid while the module is
 * loaded.
 */
#include "frontend/window_module.h"

#include "frontend/window_player.h"

extern "C" const frontend::WindowPlayerEntry* ReelcraftWindowPlayer() {
    static const frontend::WindowPlayerEntry entry{frontend::RunWindowPlayer,
                                                   frontend::CanOpenWindow};
    return &entry;
}
