/*
 * Switches the bait object on or off when an animation state is entered, reaching it through a
 * container on the animated object. Registration makes both types known by name.
 */
#include "fishing_scene/bait.h"

#include "engine/animation/animator.h"
#include "engine/animation/state_behaviour_registry.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

void Bait::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int) {
    const BaitContainer* container = animator.object().GetComponent<BaitContainer>();
    engine::Object* bait = container ? container->FishBait.Get() : nullptr;
    if (!bait) {
        if (!warned_) {
            warned_ = true;
            engine::LogWarning("Bait on state '" + std::string(state.name) + "' of '" +
                               animator.object().Path() +
                               "': no BaitContainer with a bait on the animated object; skipped.");
        }
        return;
    }
    // Leaving the state undoes nothing here, so hiding the bait again takes another state whose
    // flag is false.
    bait->SetActive(active);
}

void Bait::Describe(engine::TypeBuilder<Bait>& b) {
    REELCRAFT_FIELD(b, active);
}

void BaitContainer::Describe(engine::TypeBuilder<BaitContainer>& b) {
    REELCRAFT_FIELD(b, FishBait);
}

void RegisterBaitTypes() {
    engine::TypeRegistry().RegisterComponent<BaitContainer>("BaitContainer");
    engine::RegisterStateBehaviour<Bait>("Bait");
}
