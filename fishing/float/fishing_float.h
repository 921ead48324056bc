#pragma once
// The cast float: tells the reel step whether it rests on water, land or air, remembers the
// water it last touched (whose loot list feeds the loot choice), homes onto the fishing spot
// while flying and bobs its visible part on the water.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"
#include "fishing/float/fishing_float_animation_settings.h"
#include "fishing/float/path_data.h"
#include "fishing/loot_data/fishing_loot_data.h"

namespace engine {
class Collider;
}

namespace Reelcraft::Fishing::Float {

using LootList = std::vector<std::shared_ptr<LootData::FishingLootData>>;

class FishingFloat : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FishingFloat>& b);

    engine::LayerMask _fishingFloatLayerMask;
    float _checkerRadius = 0.05f;
    bool _enableFloatAnim = false;
    FishingFloatAnimationSettings _fishingFloatAnimationSettings;

    SubstrateType CheckSurface(engine::LayerMask fishingLayer);
    // The loot list of the water last touched (the very list, so the loot choice's reordering
    // sticks), or an empty list when there is no such water or it holds no FishingLoot.
    LootList& GetLootDataFormWaterObject();
    bool CheckInAir(engine::Ref<engine::Object> fishingFloat, engine::LayerMask fishingLayer) const;
    engine::Routine StopMovementAfterDelay(float delay);

    bool isMoving() const { return canMove; }
    engine::Object* waterObject() const { return _waterObject.Get(); }

    void OnStart() override;
    void OnUpdate() override;

private:
    bool canMove = true;
    engine::Ref<engine::Object> _waterObject;

    // Handed out when the water holds no loot list; kept empty.
    LootList noLoot_;
    // Kept between surface tests so the overlap query allocates nothing in play.
    std::vector<engine::Collider*> overlaps_;
    // Broken content is reported once per float, not every frame.
    bool loggedNoWaterMarker_ = false;
    bool loggedNoRigidbody_ = false;
    bool loggedNoLootList_ = false;

    void HandleFloatAnim();
};

}  // namespace Reelcraft::Fishing::Float
