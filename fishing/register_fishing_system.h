#pragma once
// Registers the fishing controller, its records and the loot-catch enumeration, so scenes can
// hold it and scenarios can read its state.
namespace Reelcraft::Fishing {
void RegisterFishingSystemTypes();
}
