/*
 * Runs a cast float: it flies to the object tagged "Target" while canMove holds, then stays there
 * and bobs. CheckSurface sorts what the float touches into water, land or air and is the one place
 * that stores _waterObject. Both the bobbing and the loot list depend on that reference, so
 * OnUpdate moves no visible part and the loot list stays empty until a surface test has found
 * water.
 */
#include "fishing/float/fishing_float.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/world.h"
#include "fishing/loot/fishing_loot.h"
#include "fishing_scene/sequential_activator.h"

namespace Reelcraft::Fishing::Float {

namespace {

constexpr size_t kWaterMarkerChild = 1;
// Far enough that the float counts as still flying towards the fishing spot.
constexpr float kHomingReach = 0.2f;
// In units per second: at 60 frames per second one step is 8 / 60 = 0.133.
constexpr float kHomingSpeed = 8.0f;
// Reaches further than the default _checkerRadius of 0.05, so ground just below the float counts
// before the sphere touches it.
constexpr float kGroundProbeLength = 0.3f;

}  // namespace

void FishingFloat::OnStart() {
    if (auto* sequencer = SequentialActivator::instance.Get()) sequencer->FishingFloat = &object();
}

void FishingFloat::OnUpdate() {
    // Without a target there is no homing, and canMove keeps its value.
    if (engine::Object* target = world().FindWithTag("Target")) {
        engine::Transform& self = transform();
        const engine::Vector3 position = self.position();
        const engine::Vector3 spot = target->transform().position();
        const float distance = engine::Distance(position, spot);
        if (canMove && distance > kHomingReach) {
            self.SetPosition(
                engine::MoveTowards(position, spot, kHomingSpeed * world().time().deltaTime));
            HandleFloatAnim();
            return;
        }
        // Started again every frame until the first one ends; they all only stop
        // the homing.
        if (canMove) StartRoutine(StopMovementAfterDelay(0));
    }
    HandleFloatAnim();
}

void FishingFloat::HandleFloatAnim() {
    auto& anim = _fishingFloatAnimationSettings;
    engine::Object* representation = anim._floatRepresentation.Get();
    if (_enableFloatAnim && representation && _waterObject) {
        const float curveTime = static_cast<float>(world().time().time) * anim._animSpeed;
        const float height = anim._floatAnimationCurve.Evaluate(curveTime) * anim._animForce;
        // Sets the whole local position, so the visible part has to be centred on the float. With
        // the default force of 0.1 a curve value of 1 lifts it by 0.1.
        representation->transform().SetLocalPosition({0, height, 0});
    } else if (!representation) {
        engine::LogError("No float representation!");
    }
}

engine::Routine FishingFloat::StopMovementAfterDelay(float delay) {
    co_await engine::WaitSeconds{delay};
    canMove = false;
}

SubstrateType FishingFloat::CheckSurface(engine::LayerMask fishingLayer) {
    // The mask is inverted: _fishingFloatLayerMask names the layers that the surface test ignores.
    engine::Physics::OverlapSphere(world(), transform().position(), _checkerRadius,
                                   ~_fishingFloatLayerMask, overlaps_);
    if (overlaps_.empty())
        return CheckInAir(&object(), fishingLayer) ? SubstrateType::Land : SubstrateType::InAir;

    // Only the first collider found decides between water and land.
    engine::Object& surface = overlaps_.front()->object();
    if (!fishingLayer.Contains(surface.layer())) return SubstrateType::Land;

    if (auto* body = GetComponent<engine::Rigidbody>()) {
        // Stops the sideways drift but keeps the vertical speed, so the float can still sink or
        // rise.
        body->SetVelocity({0, body->velocity().y, 0});
    } else if (!loggedNoRigidbody_) {
        engine::LogError("The float '" + object().name() +
                         "' has no rigid body; it is not stopped on the water.");
        loggedNoRigidbody_ = true;
    }
    // Stays set when the float later leaves the water, so the loot list remains that of the last
    // water touched.
    _waterObject = &surface;
    if (engine::Object* marker = object().GetChild(kWaterMarkerChild)) {
        marker->SetActive(true);
    } else if (!loggedNoWaterMarker_) {
        engine::LogError("The float '" + object().name() +
                         "' has no child 1 to show on the water; the float needs 4 children.");
        loggedNoWaterMarker_ = true;
    }
    return SubstrateType::Water;
}

// True means that something outside the fishing layer lies within 0.3 below the float, which
// CheckSurface reports as Land. A missing float gives false.
bool FishingFloat::CheckInAir(engine::Ref<engine::Object> fishingFloat,
                              engine::LayerMask fishingLayer) const {
    const engine::Object* floatObject = fishingFloat.Get();
    if (!floatObject) return false;
    const engine::Transform& t = floatObject->transform();
    return engine::Physics::Raycast(world(), t.position(), -t.up(), kGroundProbeLength,
                                    ~fishingLayer);
}

LootList& FishingFloat::GetLootDataFormWaterObject() {
    engine::Object* water = _waterObject.Get();
    auto* loot = water ? water->GetComponent<Loot::FishingLoot>() : nullptr;
    if (loot) return loot->GetFishingLoot();
    if (water && !loggedNoLootList_) {
        engine::LogWarning("The water '" + water->name() +
                           "' has no FishingLoot; it holds no loot.");
        loggedNoLootList_ = true;
    }
    // The caller gets a list it may write to, so anything added since the last call is removed
    // before it is handed out again.
    noLoot_.clear();
    return noLoot_;
}

void FishingFloat::Describe(engine::TypeBuilder<FishingFloat>& b) {
    REELCRAFT_FIELD(b, _fishingFloatLayerMask);
    REELCRAFT_FIELD(b, _checkerRadius);
    b.State("canMove", &FishingFloat::canMove);
    REELCRAFT_FIELD(b, _enableFloatAnim);
    REELCRAFT_FIELD(b, _fishingFloatAnimationSettings);
    b.State("_waterObject", &FishingFloat::_waterObject);
    b.Operation("CheckSurface", &FishingFloat::CheckSurface);
}

}  // namespace Reelcraft::Fishing::Float
