#pragma once
// Registers the fishing package's scene components (rod, float) with their records and fields,
// so scenes and scenarios can hold and read them.
namespace Reelcraft::Fishing {
void RegisterFishingObjectTypes();
}
