#include "game/register_game.h"

#include "fishing/register_fishing_data.h"

void RegisterGameTypes() { Reelcraft::Fishing::RegisterFishingDataTypes(); }
