#include "game/register_game.h"

void RegisterGameTypes() {}
