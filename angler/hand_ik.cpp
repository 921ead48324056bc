/*
 * Works in two independent paths. The late update copies fishing state into the rod-handling
 * animator's parameters, and the IK callback pins this object's own animator to the grip and hint
 * points. A missing fishing system or handling animator stops the first path only.
 */
#include "angler/hand_ik.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/math/math.h"
#include "fishing/fishing_system.h"
#include "fishing/rod/fishing_rod.h"

namespace Reelcraft::Example {

// An angle of 30 gives 90 / 120 = 0.75, which maps to 0.5.
float HandIK::CalculateAttractDir(float angle) {
    return engine::Clamp01((angle + 60) / 120) * 2 - 1;
}

void HandIK::OnCreate() {
    // This animator receives the IK goals; the one that takes the fishing parameters is bound
    // separately in `_handleFishingRodAnim`.
    _animator = GetComponent<engine::Animator>();
}

// After every frame update and routine, so the parameters match the controller's state as the
// frame leaves it (the catch sequencer and the launch delay write it after the controller).
void HandIK::OnLateUpdate() {
    AnimationControl();
}

void HandIK::AnimationControl() {
    engine::Animator* anim = _handleFishingRodAnim.Get();
    const Fishing::FishingSystem* system = _fishingSystem.Get();
    // Without a fishing controller (a walk) the hands are still placed, with no state to show.
    if (!anim || !system) return;
    // The direction is written only while loot is caught and the float exists; otherwise the
    // parameter keeps its last value.
    if (system->_advanced._caughtLoot) {
        const Fishing::Rod::FishingRod* rod = system->_fishingRod.Get();
        if (const engine::Object* fishingFloat = rod ? rod->_fishingFloat.Get() : nullptr) {
            const engine::Vector3 d = fishingFloat->transform().position() - transform().position();
            const engine::Vector3 right = transform().right();
            const float lengths = engine::Sqrt(d.SqrLength() * right.SqrLength());
            // The angle from the right axis less 90 gives 0 for a float straight ahead, -90 for
            // one to the right and 90 for one to the left. A float at this object's own position
            // has no direction and reads as -90, which maps to -1. The clamp keeps a rounded
            // cosine such as 1.0000001 inside the range Acos accepts.
            const float angle =
                lengths < 1e-15f
                    ? -90.0f
                    : engine::Acos(engine::Clamp(engine::Dot(d, right) / lengths, -1.0f, 1.0f)) *
                              engine::kRad2Deg -
                          90.0f;
            anim->SetFloat("AttractLootDir", CalculateAttractDir(angle));
        }
    }
    anim->SetBool("CaughtLoot", system->_advanced._caughtLoot);
    anim->SetBool("AttractLoot", system->_attractInput);
    anim->SetBool("CastFloat", system->_castFloat);
}

// `slot` indexes `warnedMissing_`, so it must be 0 to 3 and differ for each point, or one missing
// point would silence another's warning.
engine::Object* HandIK::Point(const engine::Ref<engine::Object>& point, int slot,
                              const char* field) {
    engine::Object* o = point.Get();
    if (!o && !warnedMissing_[slot]) {
        warnedMissing_[slot] = true;
        engine::LogWarning("HandIK on '" + object().Path() + "': " + field +
                           " is not set; that goal keeps weight 0.");
    }
    return o;
}

void HandIK::OnAnimatorIK(int) {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    // Weights drop back to 0 before each pass, so a missing point leaves its goal unweighted.
    const auto hand = [&](engine::AvatarIKGoal goal, const engine::Ref<engine::Object>& ref,
                          int slot, const char* field) {
        // A grip drives both position and rotation at full weight, so the hand takes the point's
        // orientation too.
        const engine::Object* o = Point(ref, slot, field);
        if (!o) return;
        animator->SetIKPosition(goal, o->transform().position());
        animator->SetIKRotation(goal, o->transform().rotation());
        animator->SetIKPositionWeight(goal, 1);
        animator->SetIKRotationWeight(goal, 1);
    };
    const auto elbow = [&](engine::AvatarIKHint hint, const engine::Ref<engine::Object>& ref,
                           int slot, const char* field) {
        // A hint has a position only: it guides where the elbow bends and has no rotation to set.
        const engine::Object* o = Point(ref, slot, field);
        if (!o) return;
        animator->SetIKHintPosition(hint, o->transform().position());
        animator->SetIKHintPositionWeight(hint, 1);
    };
    // Slots follow the order of `warnedMissing_` (left, left pole, right, right pole), so the
    // hands use 0 and 2 and the elbows 1 and 3.
    hand(engine::AvatarIKGoal::LeftHand, _leftHand, 0, "_leftHand");
    hand(engine::AvatarIKGoal::RightHand, _rightHand, 2, "_rightHand");
    elbow(engine::AvatarIKHint::LeftElbow, _leftHandPole, 1, "_leftHandPole");
    elbow(engine::AvatarIKHint::RightElbow, _rightHandPole, 3, "_rightHandPole");
}

void HandIK::Describe(engine::TypeBuilder<HandIK>& b) {
    REELCRAFT_FIELD(b, _leftHand);
    REELCRAFT_FIELD(b, _leftHandPole);
    REELCRAFT_FIELD(b, _rightHand);
    REELCRAFT_FIELD(b, _rightHandPole);
    REELCRAFT_FIELD(b, _handleFishingRodAnim);
    REELCRAFT_FIELD(b, _fishingSystem);
    b.State("_animator", &HandIK::_animator);
}

}  // namespace Reelcraft::Example
