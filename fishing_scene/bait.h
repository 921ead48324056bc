#pragma once
// Shows or hides the bait on the rod as the rod-handling animation's states are entered: a `Bait`
// behaviour on a state finds the `BaitContainer` on the animated object.
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class BaitContainer : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<BaitContainer>& b);

    engine::Ref<engine::Object> FishBait;
};

class Bait : public engine::StateMachineBehaviour {
public:
    static void Describe(engine::TypeBuilder<Bait>& b);

    bool active = false;  // whether entering the state shows the bait

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                      int layer) override;

private:
    bool warned_ = false;  // broken content is reported once per state
};

void RegisterBaitTypes();
