#pragma once
// The state-machine animator: parameters, per-layer states and transitions, state behaviours and
// an IK pass, evaluated by the AnimationService at frame step 7. Names of parameters, states and
// layers are exact and case-sensitive; an unknown one gives one warning per name and is ignored.
//
// Durations (transitions, CrossFade) are seconds. During a cross-fade the source stays the
// current state and the target is the next state; the target's OnStateEnter runs when the fade
// begins and the source's OnStateExit when it ends. A disabled animator, or scaled time at 0
// (unless updateMode is UnscaledTime), freezes it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_graph.h"
#include "engine/animation/animator_ik.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };
constexpr int EnumCount(AnimatorUpdateMode) {
    return 2;
}

class Animator : public Component {
public:
    static void Describe(TypeBuilder<Animator>& b);

    // Scene fields.
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Without it, re-enabling the animator (or its object) starts it over from the default
    // states and parameter values.
    bool keepAnimatorStateOnDisable = false;

    static int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    // ---- parameters ---------------------------------------------------------------------------
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name);  // also reads whether a trigger is set
    float GetFloat(std::string_view name);
    int GetInteger(std::string_view name);
    bool HasParameter(std::string_view name);

    // ---- states -------------------------------------------------------------------------------
    // Switches at once, without a fade. Layer -1: the first layer that has the state. Playing the
    // current state again keeps its time unless a normalized time is given.
    void Play(std::string_view state, int layer = 0);
    void Play(std::string_view state, int layer, float normalizedTime);
    void CrossFade(std::string_view state, float duration, int layer = 0);

    const std::string& currentStateName(int layer = 0);    // "" when there is none
    const std::string& nextStateName(int layer = 0);       // "" unless cross-fading
    bool IsInState(std::string_view name, int layer = 0);  // own name or full path
    bool IsInTransition(int layer = 0);
    float normalizedTime(int layer = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0);
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0);

    int layerCount();
    std::string_view GetLayerName(int layer);
    int GetLayerIndex(std::string_view name);  // -1 when absent
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);

    // The first of this animator's state behaviours that is a T.
    template <class T>
    T* GetBehaviour();

    // Back to the default states and parameter values (also after the controller changes).
    void Rebind();

    // ---- inverse kinematics (see animator_ik.h) -------------------------------------------------
    void SetIKPosition(AvatarIKGoal goal, Vector3 position) { Goal(goal).position = position; }
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { Goal(goal).rotation = rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) {
        Goal(goal).positionWeight = Clamp01(weight);
    }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) {
        Goal(goal).rotationWeight = Clamp01(weight);
    }
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    void SetIKHintPosition(AvatarIKHint hint, Vector3 position) { Hint(hint).position = position; }
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
        Hint(hint).positionWeight = Clamp01(weight);
    }
    Vector3 GetIKHintPosition(AvatarIKHint hint) const { return Hint(hint).position; }
    float GetIKHintPositionWeight(AvatarIKHint hint) const { return Hint(hint).positionWeight; }
    void SetLookAtPosition(Vector3 position) { ik_.lookAt.position = position; }
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1,
                         float eyesWeight = 0, float clampWeight = 0.5f);
    const AnimatorIKState& ikState() const { return ik_; }

    // One frame of the state machine, its behaviours and the IK pass (the AnimationService).
    void Evaluate(float dt);

    void OnCreate() override;
    void OnDisable() override;

private:
    enum class MomentKind { StateEnter, StateUpdate, StateExit, MachineEnter, MachineExit };
    struct Moment {
        MomentKind kind;
        int layer;
        int index;  // a state, or a machine for the machine moments
        float normalizedTime;
    };
    struct LayerRuntime {
        int current = -1;
        float currentTime = 0;  // normalized
        int next = -1;
        float nextTime = 0;
        float fadeDuration = 0;
        float fadeElapsed = 0;
        float weight = 1;
        bool currentEntered = false;  // entered this frame: no update moment yet
        bool nextEntered = false;
    };
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    std::unique_ptr<AnimatorGraph> graph_;
    std::unique_ptr<AnimatorGraph> retiredGraph_;  // kept while its behaviours may be running
    const AnimatorController* boundController_ = nullptr;
    std::vector<ParameterValue> parameters_;
    std::vector<LayerRuntime> layers_;
    std::vector<Moment> pending_;
    std::vector<std::string> warned_;
    AnimatorIKState ik_;
    unsigned bindSerial_ = 0;
    bool needsRebind_ = false;
    bool dispatching_ = false;

    IKGoal& Goal(AvatarIKGoal g) { return ik_.goals[static_cast<size_t>(g)]; }
    const IKGoal& Goal(AvatarIKGoal g) const { return ik_.goals[static_cast<size_t>(g)]; }
    IKHint& Hint(AvatarIKHint h) { return ik_.hints[static_cast<size_t>(h)]; }
    const IKHint& Hint(AvatarIKHint h) const { return ik_.hints[static_cast<size_t>(h)]; }

    void EnsureBound();
    void WarnOnce(std::string_view what, std::string_view name, std::string_view problem);
    int Parameter(std::string_view name, AnimatorParameterKind kind, bool triggerAsBool = false);
    LayerRuntime* Layer(int layer);
    int ResolveLayer(std::string_view state, int layer, int& stateIndex);
    AnimatorStateInfo StateInfo(int layer, int state, float normalizedTime) const;

    void StepLayer(int layer, float dt);
    int FindTransition(int layer);
    bool Passes(const GraphTransition& transition, const LayerRuntime& runtime) const;
    void BeginTransition(int layer, int target, float duration);
    void FinishFade(int layer);
    void SwitchTo(int layer, int target, float normalizedTime, bool restartSame);
    void PushMachineChanges(int layer, int from, int to);
    void Push(MomentKind kind, int layer, int index, float normalizedTime);
    void DispatchPending();
    void RunIKPass();
};

template <class T>
T* Animator::GetBehaviour() {
    EnsureBound();
    if (!graph_) return nullptr;
    for (auto& b : graph_->behaviours)
        if (auto* typed = dynamic_cast<T*>(b.get())) return typed;
    return nullptr;
}

}  // namespace engine
