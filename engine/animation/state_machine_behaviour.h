#pragma once
// Behaviours attached to animator states or sub-state machines. Each animator makes its own
// instances from the registered types (see state_behaviour_registry.h); the animated object is
// animator.object().
#include <cstdint>
#include <string_view>

namespace engine {

class Animator;

// The 32-bit FNV-1a hash of a state or machine name, as Animator::StringToHash gives it.
constexpr int AnimatorNameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

struct AnimatorStateInfo {
    std::string_view name;      // the state's own name, "Idle"
    std::string_view fullPath;  // "Base Layer.Cast.Windup"
    int shortNameHash = 0;      // Animator::StringToHash(name)
    int fullPathHash = 0;       // Animator::StringToHash(fullPath)
    float normalizedTime = 0;   // 1 per pass through the clip; keeps growing while it loops
    float length = 0;           // seconds
    float speed = 1;
    bool loop = false;

    // True for the state's own name or its full path.
    bool IsName(std::string_view n) const { return !n.empty() && (n == name || n == fullPath); }
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    // On the frame a state is entered (when a cross-fade towards it begins).
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                              int /*layer*/) {}
    // Every later frame while the state plays.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                               int /*layer*/) {}
    // When the state is left (when a cross-fade away from it ends).
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                             int /*layer*/) {}
    // Only behaviours on a sub-state machine: the playing state moved into it or out of it.
    // The hash is Animator::StringToHash of the machine's full path ("Base Layer.Cast").
    virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineExit(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
};

}  // namespace engine
