#include "fishing/register_fishing_objects.h"

#include "engine/core/registry.h"
#include "fishing/float/fishing_float.h"
#include "fishing/float/fishing_float_pathfinder.h"
#include "fishing/rod/fishing_rod.h"

namespace Reelcraft::Fishing {

void RegisterFishingObjectTypes() {
    auto& r = engine::TypeRegistry();
    r.RegisterRecord<Rod::FishingLineSettings>("FishingLineSettings");
    r.RegisterComponent<Rod::FishingRod>("FishingRod");
    r.RegisterRecord<Float::FishingFloatAnimationSettings>("FishingFloatAnimationSettings");
    r.RegisterComponent<Float::FishingFloat>("FishingFloat");
    // A plain record held by the controller; registered so its state can be read by field name.
    r.RegisterRecord<Float::FishingFloatPathfinder>("FishingFloatPathfinder");
}

}  // namespace Reelcraft::Fishing
