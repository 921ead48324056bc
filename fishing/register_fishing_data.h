#pragma once
// Registers the fishing package's data assets, records, enumerations and the loot component.
namespace Reelcraft::Fishing {
void RegisterFishingDataTypes();
}
