#pragma once
// Small components the physics demo scene wires together: a trigger that counts what enters it,
// a read-out of an animator's state, a line kept between two objects and a tween started from
// scene fields. Each does one thing the engine leaves to game code.
#include <string>

#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {
class Object;
}

namespace engine::demo {

// Counts trigger enters on its object's trigger and raises onEnter after each.
class TriggerCounter final : public Component {
public:
    static void Describe(TypeBuilder<TriggerCounter>& b);

    int count = 0;
    Event onEnter;

    void OnTriggerEnter(Collider& other) override;
};

// A state behaviour that counts the enters of the state (or machine) it is attached to.
class StateEnterCounter final : public StateMachineBehaviour {
public:
    static void Describe(TypeBuilder<StateEnterCounter>& b);

    int count = 0;

    void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                      int /*layer*/) override {
        ++count;
    }
};

// Shows the animator on its object as scene fields, so scenarios can read them: the current
// state of the first layer and the count of the first StateEnterCounter in its controller.
class AnimatorStateProbe final : public Component {
public:
    static void Describe(TypeBuilder<AnimatorStateProbe>& b);

    std::string state;
    int enters = 0;

    void OnLateUpdate() override;
};

// Lays `points` evenly spaced points (at least 2) on the line renderer of its object, from one
// object to another, every frame after physics and tweens have moved them.
class LineBetween final : public Component {
public:
    static void Describe(TypeBuilder<LineBetween>& b);

    Ref<Object> from;
    Ref<Object> to;
    int points = 2;

    void OnLateUpdate() override;
};

enum class DemoTweenKind { Move, Scale };
constexpr int EnumCount(DemoTweenKind) {
    return 2;
}

// Starts one tween of its own transform when it starts: a move to a world position or a scale
// to a local scale, with its ease and loops.
class TweenOnStart final : public Component {
public:
    static void Describe(TypeBuilder<TweenOnStart>& b);

    DemoTweenKind kind = DemoTweenKind::Scale;
    Vector3 target = Vector3::One();
    float duration = 1;
    Ease ease = Ease::Linear;
    int loops = 1;  // -1: until the object goes
    LoopType loopType = LoopType::Yoyo;

    void OnStart() override;
};

}  // namespace engine::demo
