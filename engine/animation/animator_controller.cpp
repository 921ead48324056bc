/*
 * Binds the controller asset's data types to JSON: each Describe registers content keys against
 * the members of one struct, and the structs nest from controller to layer to state machine to
 * state. Keys that need more than a plain member copy use FieldWith with a reader and a writer
 * lambda. States and state machines share one such pair for their behaviours, which checks each
 * entry against the behaviour registry while reading but stores only the type name and raw field
 * values.
 */
#include "engine/animation/animator_controller.h"

#include "engine/animation/state_behaviour_registry.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

// "behaviours": [{"type": "Bait", "fields": {"active": true}}]; each type must be registered
// and its fields must read, so a bad controller is refused when it loads.
bool ReadBehaviours(std::vector<AttachedBehaviour>& out, const Json& value, FieldContext& context,
                    std::string& error) {
    if (!value.is_array()) {
        error = std::string("expected an array, found ") + detail::JsonKindName(value);
        return false;
    }
    // Entries collect in a local list and reach the output only after the last one passes, so a
    // failed read leaves the previous list as it was.
    std::vector<AttachedBehaviour> attached;
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& entry = value[i];
        const std::string where = "[" + std::to_string(i) + "]: ";
        // The order of these tests matters: indexing a const Json by a key it lacks is undefined,
        // so contains has to come before entry["type"].
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            error = where + "a behaviour needs \"type\"";
            return false;
        }
        // Refusing other keys makes a misspelt "fields" an error; otherwise the behaviour would
        // quietly keep its default values.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() != "type" && it.key() != "fields") {
                error = where + "unknown key \"" + it.key() + "\"";
                return false;
            }
        }
        AttachedBehaviour behaviour;
        behaviour.type = entry["type"].get<std::string>();
        if (entry.contains("fields")) behaviour.fields = entry["fields"];
        // The instance made here is thrown away; creating it is the test that the type exists and
        // its fields read. AnimatorGraph creates the working instances later, from the stored type
        // and fields. On failure the message gains the entry's position, such as "[1]: ".
        if (!StateBehaviourRegistry().Create(behaviour.type, behaviour.fields, context, error)) {
            error = where + error;
            return false;
        }
        attached.push_back(std::move(behaviour));
    }
    out = std::move(attached);
    return true;
}

// Produces the same shape that ReadBehaviours accepts; "fields" is written even when it is an
// empty object.
Json WriteBehaviours(const std::vector<AttachedBehaviour>& attached) {
    Json out = Json::array();
    for (const AttachedBehaviour& s : attached)
        out.push_back(Json{{"type", s.type}, {"fields", s.fields}});
    return out;
}

}  // namespace

void AnimatorControllerParameter::Describe(TypeBuilder<AnimatorControllerParameter>& b) {
    REELCRAFT_FIELD(b, name);
    REELCRAFT_FIELD(b, kind);
    // The default is held as a float whatever the parameter's kind, and the kind is not consulted
    // here. Content true becomes 1 and is written back as the number 1, which the number branch
    // reads to the same value.
    b.FieldWith(
        "default",
        [](AnimatorControllerParameter& p, const Json& v, FieldContext&, std::string& error) {
            if (v.is_boolean()) {
                p.defaultValue = v.get<bool>() ? 1.0f : 0.0f;
            } else if (v.is_number()) {
                p.defaultValue = v.get<float>();
            } else {
                error = std::string("expected a number or true/false, found ") +
                        detail::JsonKindName(v);
                return false;
            }
            return true;
        },
        [](const AnimatorControllerParameter& p) { return Json(p.defaultValue); });
}

void AnimatorCondition::Describe(TypeBuilder<AnimatorCondition>& b) {
    REELCRAFT_FIELD(b, parameter);
    REELCRAFT_FIELD(b, mode);
    REELCRAFT_FIELD(b, threshold);
}

void AnimatorStateTransition::Describe(TypeBuilder<AnimatorStateTransition>& b) {
    REELCRAFT_FIELD(b, from);
    REELCRAFT_FIELD(b, to);
    REELCRAFT_FIELD(b, conditions);
    REELCRAFT_FIELD(b, hasExitTime);
    REELCRAFT_FIELD(b, duration);
    REELCRAFT_FIELD(b, canTransitionToSelf);
    // Giving an exit time is what turns it on.
    b.FieldWith(
        "exitTime",
        [](AnimatorStateTransition& t, const Json& v, FieldContext& context, std::string& error) {
            // A value that fails to read returns before the flag is touched. The value itself does
            // not matter: an exit time of 0 also sets hasExitTime.
            if (!ReadValue(v, t.exitTime, context, error)) return false;
            t.hasExitTime = true;
            return true;
        },
        [](const AnimatorStateTransition& t) { return Json(t.exitTime); });
}

void AnimatorState::Describe(TypeBuilder<AnimatorState>& b) {
    REELCRAFT_FIELD(b, name);
    REELCRAFT_FIELD(b, length);
    REELCRAFT_FIELD(b, speed);
    REELCRAFT_FIELD(b, loop);
    b.FieldWith(
        "behaviours",
        [](AnimatorState& s, const Json& v, FieldContext& c, std::string& e) {
            return ReadBehaviours(s.behaviours, v, c, e);
        },
        [](const AnimatorState& s) { return WriteBehaviours(s.behaviours); });
}

// The type contains itself through subStateMachines, so machines can nest to whatever depth the
// content gives.
void AnimatorStateMachine::Describe(TypeBuilder<AnimatorStateMachine>& b) {
    REELCRAFT_FIELD(b, name);
    REELCRAFT_FIELD(b, defaultState);
    REELCRAFT_FIELD(b, states);
    REELCRAFT_FIELD(b, subStateMachines);
    REELCRAFT_FIELD(b, transitions);
    b.FieldWith(
        "behaviours",
        [](AnimatorStateMachine& m, const Json& v, FieldContext& c, std::string& e) {
            return ReadBehaviours(m.behaviours, v, c, e);
        },
        [](const AnimatorStateMachine& m) { return WriteBehaviours(m.behaviours); });
}

void AnimatorControllerLayer::Describe(TypeBuilder<AnimatorControllerLayer>& b) {
    REELCRAFT_FIELD(b, name);
    REELCRAFT_FIELD(b, weight);
    REELCRAFT_FIELD(b, ikPass);
    REELCRAFT_FIELD(b, stateMachine);
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& b) {
    REELCRAFT_FIELD(b, parameters);
    REELCRAFT_FIELD(b, layers);
}

}  // namespace engine
