#pragma once
// Inverse-kinematics goals an animator records for its hands, feet, elbows, knees and gaze.
// Bones are not simulated: the goals are state that the front end and tests read back.
#include <array>

#include "engine/math/math.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AvatarIKHint { LeftKnee, RightKnee, LeftElbow, RightElbow };

// A component that also derives from this is called in its animator's IK pass, once per layer
// whose ikPass is set, after the state machine and its behaviours have run for the frame:
//
//   struct HandIK : engine::Component, engine::AnimatorIKReceiver {
//       void OnAnimatorIK(int layer) override { ... animator->SetIKPosition(...) ... }
//   };
class AnimatorIKReceiver {
public:
    virtual ~AnimatorIKReceiver() = default;
    virtual void OnAnimatorIK(int layer) = 0;
};

struct IKGoal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
};

struct IKHint {
    Vector3 position;
    float positionWeight = 0;
};

struct IKLookAt {
    Vector3 position;
    float weight = 0;
    float bodyWeight = 0;
    float headWeight = 1;
    float eyesWeight = 0;
    float clampWeight = 0.5f;
};

struct AnimatorIKState {
    std::array<IKGoal, 4> goals{};  // by AvatarIKGoal
    std::array<IKHint, 4> hints{};  // by AvatarIKHint
    IKLookAt lookAt;

    // Goals hold for one frame: weights drop back to 0 before each IK pass.
    void ClearWeights() {
        for (IKGoal& g : goals) g.positionWeight = g.rotationWeight = 0;
        for (IKHint& h : hints) h.positionWeight = 0;
        lookAt.weight = 0;
    }
};

}  // namespace engine
