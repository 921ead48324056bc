#pragma once
// Feeds the rod-handling animation with the fishing state each frame and pins the character's
// hands and elbows to points on the rod in its animator's IK pass.
#include "engine/animation/animator_ik.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Animator;
}
namespace Reelcraft::Fishing {
class FishingSystem;
}

namespace Reelcraft::Example {

class HandIK : public engine::Component, public engine::AnimatorIKReceiver {
public:
    static void Describe(engine::TypeBuilder<HandIK>& b);

    engine::Ref<engine::Object> _leftHand;
    engine::Ref<engine::Object> _leftHandPole;
    engine::Ref<engine::Object> _rightHand;
    engine::Ref<engine::Object> _rightHandPole;
    engine::Ref<engine::Animator> _handleFishingRodAnim;
    engine::Ref<Reelcraft::Fishing::FishingSystem> _fishingSystem;

    // The reel-direction parameter: -1 at -60 degrees and less, 0 at 0, 1 at 60 and more.
    static float CalculateAttractDir(float angle);

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnAnimatorIK(int layer) override;

private:
    engine::Ref<engine::Animator> _animator;
    // A missing grip or hint point is reported once each (left, left pole, right, right pole).
    bool warnedMissing_[4] = {false, false, false, false};

    void AnimationControl();
    // The point's object, or null after one warning naming the field.
    engine::Object* Point(const engine::Ref<engine::Object>& point, int slot, const char* field);
};

}  // namespace Reelcraft::Example
