#pragma once
// Places a character's hands and what it holds for its stance: entry 0 of IKPoints while it
// walks (Locomotion), entry 1 while it aims. Sits beside the character's animator, whose IK pass
// calls it. A missing entry leaves the placement alone.
#include <vector>

#include "engine/animation/animator_ik.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Animator;
}

enum class PlayerState { Locomotion = 0, Aiming = 1 };
constexpr int EnumCount(PlayerState) {
    return 2;
}

struct IKPointsClass {
    static void Describe(engine::TypeBuilder<IKPointsClass>& b);

    engine::Ref<engine::Object> rightHand;
    engine::Ref<engine::Object> leftHand;
    engine::Ref<engine::Object> GunPlacement;
};

class IKControl : public engine::Component, public engine::AnimatorIKReceiver {
public:
    static void Describe(engine::TypeBuilder<IKControl>& b);

    PlayerState playerState = PlayerState::Locomotion;
    engine::Ref<engine::Object> Gun;
    bool ikActive = false;
    std::vector<IKPointsClass> IKPoints;
    engine::Ref<engine::Object> player;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnAnimatorIK(int layer) override;

private:
    engine::Ref<engine::Animator> animator;
    int ClassNum = 0;

    const IKPointsClass* Entry() const;
};
