/*
 * Picks a stance entry in the physics step and uses it in two places: there it poses the gun, and
 * in the animator's IK pass it poses the hands. ClassNum carries the choice between the two, so a
 * stance change reaches the hands only after the next physics step. An index outside IKPoints
 * yields no entry, and both paths then leave positions as they are.
 */
#include "scene_components/ik_control.h"

#include "engine/animation/animator.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"

void IKControl::OnCreate() {
    if (engine::Object* p = player.Get()) animator = p->GetComponent<engine::Animator>();
}

// The pointer refers into IKPoints, so it must not be kept across a change to that list.
const IKPointsClass* IKControl::Entry() const {
    if (ClassNum < 0 || ClassNum >= static_cast<int>(IKPoints.size())) return nullptr;
    return &IKPoints[ClassNum];
}

void IKControl::OnPhysicsStep() {
    if (playerState == PlayerState::Locomotion)
        ClassNum = 0;
    else if (playerState == PlayerState::Aiming)
        ClassNum = 1;
    else
        return;
    const IKPointsClass* entry = Entry();
    engine::Object* gun = Gun.Get();
    const engine::Object* placement = entry ? entry->GunPlacement.Get() : nullptr;
    if (!gun || !placement) return;
    // The pose is copied in local space, so the gun matches the marker in the world only when
    // their parents share the same pose.
    gun->transform().SetLocalPosition(placement->transform().localPosition());
    gun->transform().SetLocalRotation(placement->transform().localRotation());
}

void IKControl::OnAnimatorIK(int) {
    // A control added from code gets its player after creation.
    if (!animator.Get()) OnCreate();
    engine::Animator* anim = animator.Get();
    if (!anim || !anim->isActiveAndEnabled()) return;
    using Goal = engine::AvatarIKGoal;
    if (!ikActive) {
        anim->SetIKPositionWeight(Goal::RightHand, 0);
        anim->SetIKRotationWeight(Goal::RightHand, 0);
        return;
    }
    for (Goal g : {Goal::RightHand, Goal::LeftHand, Goal::RightFoot, Goal::LeftFoot}) {
        anim->SetIKPositionWeight(g, 1);
        anim->SetIKRotationWeight(g, 1);
    }
    const IKPointsClass* entry = Entry();
    if (!entry) return;
    // A hand whose point is unset is skipped, and its goal position is not written.
    const auto place = [&](Goal goal, const engine::Ref<engine::Object>& point) {
        const engine::Object* o = point.Get();
        if (!o) return;
        anim->SetIKPosition(goal, o->transform().position());
        anim->SetIKRotation(goal, o->transform().rotation());
    };
    place(Goal::LeftHand, entry->leftHand);
    place(Goal::RightHand, entry->rightHand);
}

void IKPointsClass::Describe(engine::TypeBuilder<IKPointsClass>& b) {
    REELCRAFT_FIELD(b, rightHand);
    REELCRAFT_FIELD(b, leftHand);
    REELCRAFT_FIELD(b, GunPlacement);
}

void IKControl::Describe(engine::TypeBuilder<IKControl>& b) {
    REELCRAFT_FIELD(b, playerState);
    REELCRAFT_FIELD(b, Gun);
    REELCRAFT_FIELD(b, ikActive);
    REELCRAFT_FIELD(b, IKPoints);
    REELCRAFT_FIELD(b, player);
    b.State("animator", &IKControl::animator);
    b.State("ClassNum", &IKControl::ClassNum);
}
