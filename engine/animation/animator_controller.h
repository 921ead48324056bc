#pragma once
// The animator controller data asset (content/assets/*.json, type "AnimatorController"):
// parameters, layers, and per layer a state machine of states, sub-state machines, transitions
// and state behaviours. It is read-only and shared; each Animator compiles its own view of it.
//
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "Cast", "kind": "Bool", "default": false}],
//     "layers": [{"name": "Base Layer", "ikPass": false, "stateMachine": {
//       "defaultState": "Idle",
//       "states": [{"name": "Idle", "length": 1, "loop": true}],
//       "subStateMachines": [{"name": "Throw", "defaultState": "Windup",
//         "states": [{"name": "Windup", "length": 0.4, "behaviours": [{"type": "SpinReel"}]}]}],
//       "transitions": [
//         {"from": "Idle", "to": "Throw", "conditions": [{"parameter": "Cast", "mode": "True"}]},
//         {"from": "Windup", "to": "Idle", "exitTime": 1, "duration": 0.1}]}}]}}
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "engine/core/type_builder_fwd.h"

namespace engine {

enum class AnimatorParameterKind { Float, Int, Bool, Trigger };
constexpr int EnumCount(AnimatorParameterKind) {
    return 4;
}

// True/False test a bool or a trigger (a trigger also passes with True and is consumed when its
// transition fires); the others compare a float or int parameter with the threshold.
enum class AnimatorConditionMode { True, False, Greater, Less, Equals, NotEqual };
constexpr int EnumCount(AnimatorConditionMode) {
    return 6;
}

struct AnimatorControllerParameter {
    static void Describe(TypeBuilder<AnimatorControllerParameter>& b);

    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Float;
    float defaultValue = 0;  // "default" in content: a number, or true/false for bools
};

struct AnimatorCondition {
    static void Describe(TypeBuilder<AnimatorCondition>& b);

    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    float threshold = 0;
};

struct AnimatorStateTransition {
    static void Describe(TypeBuilder<AnimatorStateTransition>& b);

    // A state or sub-state machine name, or "Any". From a sub-state machine: from any state
    // inside it. To a sub-state machine: to its default state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;                   // set by giving "exitTime" in content
    float exitTime = 0;                         // fraction of the source state's length
    float duration = 0;                         // seconds of cross-fade
    // Any-state transitions skip their own target unless this is set, so a held condition does
    // not restart the target every frame.
    bool canTransitionToSelf = false;
};

// A behaviour named by its registered type, with the values of its fields.
struct AttachedBehaviour {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();
};

struct AnimatorState {
    static void Describe(TypeBuilder<AnimatorState>& b);

    std::string name;  // unique within its layer
    float length = 1;  // seconds of the clip at speed 1
    float speed = 1;
    bool loop = true;
    std::vector<AttachedBehaviour> behaviours;
};

struct AnimatorStateMachine {
    static void Describe(TypeBuilder<AnimatorStateMachine>& b);

    std::string name;          // empty for a layer's root machine
    std::string defaultState;  // a state or a sub-state machine; the first state when empty
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateMachine> subStateMachines;
    std::vector<AnimatorStateTransition> transitions;
    // Told about every state inside this machine, and about entering and leaving it.
    std::vector<AttachedBehaviour> behaviours;
};

struct AnimatorControllerLayer {
    static void Describe(TypeBuilder<AnimatorControllerLayer>& b);

    std::string name = "Base Layer";
    float weight = 1;
    bool ikPass = false;
    AnimatorStateMachine stateMachine;
};

struct AnimatorController {
    static void Describe(TypeBuilder<AnimatorController>& b);

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
};

}  // namespace engine
