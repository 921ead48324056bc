#include "engine/animation/register_animation.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_animation.h"
#include "engine/animation/registration_helpers.h"
#include "engine/animation/state_behaviour_registry.h"

namespace engine {
namespace {

using animation_detail::AddOperation;
using animation_detail::AddRecordField;

// "behaviours": [{"type": "Bait", "fields": {"active": true}}]; each type must be registered
// and its fields must read, so a bad controller is refused when it loads.
bool ReadBehaviours(std::vector<AttachedBehaviour>& out, const Json& value, FieldContext& context,
                    std::string& error) {
    if (!value.is_array()) {
        error = std::string("expected an array, found ") + detail::JsonKindName(value);
        return false;
    }
    std::vector<AttachedBehaviour> attached;
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& entry = value[i];
        const std::string where = "[" + std::to_string(i) + "]: ";
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            error = where + "a behaviour needs \"type\"";
            return false;
        }
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() != "type" && it.key() != "fields") {
                error = where + "unknown key \"" + it.key() + "\"";
                return false;
            }
        }
        AttachedBehaviour behaviour;
        behaviour.type = entry["type"].get<std::string>();
        if (entry.contains("fields")) behaviour.fields = entry["fields"];
        if (!StateBehaviourRegistry().Create(behaviour.type, behaviour.fields, context, error)) {
            error = where + error;
            return false;
        }
        attached.push_back(std::move(behaviour));
    }
    out = std::move(attached);
    return true;
}

Json WriteBehaviours(const std::vector<AttachedBehaviour>& attached) {
    Json out = Json::array();
    for (const AttachedBehaviour& s : attached)
        out.push_back(Json{{"type", s.type}, {"fields", s.fields}});
    return out;
}

void RegisterControllerRecords() {
    Registry& registry = TypeRegistry();
    registry.RegisterEnum<AnimatorParameterKind>({"Float", "Int", "Bool", "Trigger"});
    registry.RegisterEnum<AnimatorConditionMode>(
        {"True", "False", "Greater", "Less", "Equals", "NotEqual"});

    auto parameter = registry.RegisterRecord<AnimatorControllerParameter>("AnimatorParameter")
                         .Field("name", &AnimatorControllerParameter::name)
                         .Field("kind", &AnimatorControllerParameter::kind);
    AddRecordField(
        parameter, "default",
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

    registry.RegisterRecord<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);

    auto transition =
        registry.RegisterRecord<AnimatorStateTransition>("AnimatorStateTransition")
            .Field("from", &AnimatorStateTransition::from)
            .Field("to", &AnimatorStateTransition::to)
            .Field("conditions", &AnimatorStateTransition::conditions)
            .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
            .Field("duration", &AnimatorStateTransition::duration)
            .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
    // Giving an exit time is what turns it on.
    AddRecordField(
        transition, "exitTime",
        [](AnimatorStateTransition& t, const Json& v, FieldContext& context, std::string& error) {
            if (!ReadValue(v, t.exitTime, context, error)) return false;
            t.hasExitTime = true;
            return true;
        },
        [](const AnimatorStateTransition& t) { return Json(t.exitTime); });

    auto state = registry.RegisterRecord<AnimatorState>("AnimatorState")
                     .Field("name", &AnimatorState::name)
                     .Field("length", &AnimatorState::length)
                     .Field("speed", &AnimatorState::speed)
                     .Field("loop", &AnimatorState::loop);
    AddRecordField(
        state, "behaviours",
        [](AnimatorState& s, const Json& v, FieldContext& c, std::string& e) {
            return ReadBehaviours(s.behaviours, v, c, e);
        },
        [](const AnimatorState& s) { return WriteBehaviours(s.behaviours); });

    auto machine = registry.RegisterRecord<AnimatorStateMachine>("AnimatorStateMachine")
                       .Field("name", &AnimatorStateMachine::name)
                       .Field("defaultState", &AnimatorStateMachine::defaultState)
                       .Field("states", &AnimatorStateMachine::states)
                       .Field("subStateMachines", &AnimatorStateMachine::subStateMachines)
                       .Field("transitions", &AnimatorStateMachine::transitions);
    AddRecordField(
        machine, "behaviours",
        [](AnimatorStateMachine& m, const Json& v, FieldContext& c, std::string& e) {
            return ReadBehaviours(m.behaviours, v, c, e);
        },
        [](const AnimatorStateMachine& m) { return WriteBehaviours(m.behaviours); });

    registry.RegisterRecord<AnimatorControllerLayer>("AnimatorControllerLayer")
        .Field("name", &AnimatorControllerLayer::name)
        .Field("weight", &AnimatorControllerLayer::weight)
        .Field("ikPass", &AnimatorControllerLayer::ikPass)
        .Field("stateMachine", &AnimatorControllerLayer::stateMachine);

    registry.RegisterAsset<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers);
}

void RegisterAnimator() {
    Registry& registry = TypeRegistry();
    registry.RegisterEnum<AnimatorUpdateMode>({"Normal", "UnscaledTime"});
    auto animator = registry.RegisterComponent<Animator>("Animator")
                        .Field("controller", &Animator::controller)
                        .Field("speed", &Animator::speed)
                        .Field("updateMode", &Animator::updateMode)
                        .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
                        .Operation("Rebind", &Animator::Rebind);
    AddOperation<Animator, std::string>(animator, "SetTrigger",
                                        [](Animator& a, const std::string& n) { a.SetTrigger(n); });
    AddOperation<Animator, std::string>(
        animator, "ResetTrigger", [](Animator& a, const std::string& n) { a.ResetTrigger(n); });
    AddOperation<Animator, std::string, bool>(
        animator, "SetBool", [](Animator& a, const std::string& n, bool v) { a.SetBool(n, v); });
    AddOperation<Animator, std::string, float>(
        animator, "SetFloat", [](Animator& a, const std::string& n, float v) { a.SetFloat(n, v); });
    AddOperation<Animator, std::string, int>(
        animator, "SetInteger",
        [](Animator& a, const std::string& n, int v) { a.SetInteger(n, v); });
    AddOperation<Animator, std::string>(animator, "Play",
                                        [](Animator& a, const std::string& n) { a.Play(n); });
    AddOperation<Animator, std::string, float>(
        animator, "CrossFade",
        [](Animator& a, const std::string& n, float d) { a.CrossFade(n, d); });
}

void RegisterClipAnimation() {
    Registry& registry = TypeRegistry();
    auto event = registry.RegisterRecord<AnimationEvent>("AnimationEvent")
                     .Field("time", &AnimationEvent::time)
                     .Field("operation", &AnimationEvent::operation);
    AddRecordField(
        event, "argument",
        [](AnimationEvent& e, const Json& v, FieldContext&, std::string&) {
            e.argument = v;
            return true;
        },
        [](const AnimationEvent& e) { return e.argument; });

    registry.RegisterRecord<AnimationClip>("AnimationClip")
        .Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("speed", &AnimationClip::speed)
        .Field("loop", &AnimationClip::loop)
        .Field("events", &AnimationClip::events);

    auto animation = registry.RegisterComponent<ClipAnimation>("ClipAnimation")
                         .Field("clips", &ClipAnimation::clips)
                         .Field("clip", &ClipAnimation::clip)
                         .Field("playAutomatically", &ClipAnimation::playAutomatically);
    AddOperation<ClipAnimation, std::string>(
        animation, "Play", [](ClipAnimation& c, const std::string& n) { c.Play(n); });
    AddOperation<ClipAnimation, std::string, float>(
        animation, "CrossFade",
        [](ClipAnimation& c, const std::string& n, float f) { c.CrossFade(n, f); });
    AddOperation<ClipAnimation, std::string>(
        animation, "PlayQueued", [](ClipAnimation& c, const std::string& n) { c.PlayQueued(n); });
    AddOperation<ClipAnimation>(animation, "Stop", [](ClipAnimation& c) { c.Stop(); });
}

}  // namespace

void RegisterAnimationTypes() {
    RegisterControllerRecords();
    RegisterAnimator();
    RegisterClipAnimation();
}

}  // namespace engine
