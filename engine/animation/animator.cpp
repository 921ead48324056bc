/*
 * Runs an animator controller as a set of layers, each with a current state and, during a fade, a
 * next one. Rebind builds the graph and fresh runtime data, and EnsureBound calls it lazily when
 * the graph is needed. Evaluate steps the layers, which only queue enter, update and exit moments
 * in pending_; DispatchPending then calls the state behaviours, and the IK pass comes last.
 * Behaviours may call back into the animator and even rebind it, which bindSerial_ and
 * retiredGraph_ make possible.
 */
#include "engine/animation/animator.h"

#include <string>

#include "engine/animation/animation_service.h"
#include "engine/content/asset_cache.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// A behaviour that keeps switching states from its own moments would never let the frame end.
constexpr size_t kMaxMomentsPerFrame = 256;
// Sub-state machines nest no deeper than this for enter moments.
constexpr int kMaxMachineDepth = 16;

const std::string& NoName() {
    static const std::string none;
    return none;
}

const char* KindName(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Float:
            return "a float";
        case AnimatorParameterKind::Int:
            return "an integer";
        case AnimatorParameterKind::Bool:
            return "a bool";
        case AnimatorParameterKind::Trigger:
            return "a trigger";
    }
    return "a parameter";
}

// Converts seconds into a share of the state's length, so 1 is one full play: 0.5 s at speed 1 in
// a 2 s state adds 0.25. The floor of 1e-4 prevents a division by zero for a state with no length.
float TimeStep(const GraphState& state, float scaledSeconds) {
    const float length = state.source->length > 1e-4f ? state.source->length : 1e-4f;
    return scaledSeconds * state.source->speed / length;
}

}  // namespace

// ---- binding ----------------------------------------------------------------------------------

void Animator::OnCreate() {
    world().Service<AnimationService>().Add(*this);
}

// Only marks the need; the rebind waits for the next call that uses the graph. A parameter set
// while the animator is disabled therefore rebinds first, and its value is kept.
void Animator::OnDisable() {
    if (!keepAnimatorStateOnDisable) needsRebind_ = true;
}

void Animator::EnsureBound() {
    if (needsRebind_ || controller.get() != boundController_) Rebind();
}

// Starts over from the controller: parameters return to their defaults, layers to their default
// states, and queued moments are lost. Without a controller there is no graph and no layer, which
// the other methods check for. The enter moments are only queued here and reach the behaviours
// through DispatchPending.
void Animator::Rebind() {
    boundController_ = controller.get();
    needsRebind_ = false;
    ++bindSerial_;
    pending_.clear();
    // A behaviour of the running graph may be the caller: keep that graph until it returns.
    if (dispatching_ && !retiredGraph_) retiredGraph_ = std::move(graph_);
    // If a graph was already retired in this dispatch, the one dropped here was built since then
    // and none of its behaviours has been called.
    graph_.reset();
    parameters_.clear();
    layers_.clear();
    if (!controller) return;
    std::string label = world().assets().PathOf(controller.get());
    label = label.empty() ? "animator controller of '" + object().Path() + "'"
                          : label + " (on '" + object().Path() + "')";
    graph_ = AnimatorGraph::Build(controller, label, world().runtimeContext());
    for (const AnimatorControllerParameter& p : controller->parameters) {
        // All three forms are filled from the one float default, so the form a parameter's kind
        // reads has its value: 2.5 gives f 2.5, i 2 and b true.
        ParameterValue v;
        v.f = p.defaultValue;
        v.i = static_cast<int>(p.defaultValue);
        v.b = p.defaultValue != 0;
        parameters_.push_back(v);
    }
    pending_.reserve(32);
    layers_.resize(graph_->layers.size());
    for (size_t l = 0; l < layers_.size(); ++l) {
        const GraphLayer& g = graph_->layers[l];
        LayerRuntime& runtime = layers_[l];
        runtime.weight = g.source->weight;
        runtime.current = g.defaultState;
        // A layer without a default state gets no enter moments, and StepLayer skips it while
        // current is negative.
        if (runtime.current < 0) continue;
        PushMachineChanges(static_cast<int>(l), -1, runtime.current);
        Push(MomentKind::StateEnter, static_cast<int>(l), runtime.current, 0);
        runtime.currentEntered = true;
    }
}

// The key joins what and name with a colon, such as "parameter:Jump", and is compared piece by
// piece so that a repeated warning builds no key. The problem is not part of it, so a parameter is
// reported once even if it later fails in another way. Rebind leaves the list alone.
void Animator::WarnOnce(std::string_view what, std::string_view name, std::string_view problem) {
    for (const std::string& w : warned_) {
        if (w.size() == what.size() + 1 + name.size() && w.compare(0, what.size(), what) == 0 &&
            w[what.size()] == ':' && w.compare(what.size() + 1, name.size(), name) == 0)
            return;
    }
    warned_.push_back(std::string(what) + ":" + std::string(name));
    LogWarning("Animator on '" + object().Path() + "': " + std::string(what) + " '" +
               std::string(name) + "' " + std::string(problem));
}

// ---- parameters -------------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimatorParameterKind kind, bool triggerAsBool) {
    EnsureBound();
    const int index = graph_ ? graph_->FindParameter(name) : -1;
    if (index < 0) {
        WarnOnce("parameter", name, "does not exist");
        return -1;
    }
    const AnimatorParameterKind actual = graph_->controller().parameters[index].kind;
    // Only GetBool passes triggerAsBool, so a trigger can be read as a bool, but SetBool on one is
    // refused with a warning.
    if (actual != kind && !(triggerAsBool && actual == AnimatorParameterKind::Trigger)) {
        WarnOnce("parameter", name, std::string("is not ") + KindName(kind));
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int p = Parameter(name, AnimatorParameterKind::Bool);
    if (p >= 0) parameters_[p].b = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int p = Parameter(name, AnimatorParameterKind::Float);
    if (p >= 0) parameters_[p].f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int p = Parameter(name, AnimatorParameterKind::Int);
    if (p >= 0) parameters_[p].i = value;
}

// The flag stays set until a transition that uses it starts, ResetTrigger clears it or a rebind
// restores the default. Setting it twice before then counts once.
void Animator::SetTrigger(std::string_view name) {
    const int p = Parameter(name, AnimatorParameterKind::Trigger);
    if (p >= 0) parameters_[p].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int p = Parameter(name, AnimatorParameterKind::Trigger);
    if (p >= 0) parameters_[p].b = false;
}

bool Animator::GetBool(std::string_view name) {
    const int p = Parameter(name, AnimatorParameterKind::Bool, true);
    return p >= 0 && parameters_[p].b;
}

float Animator::GetFloat(std::string_view name) {
    const int p = Parameter(name, AnimatorParameterKind::Float);
    return p >= 0 ? parameters_[p].f : 0.0f;
}

int Animator::GetInteger(std::string_view name) {
    const int p = Parameter(name, AnimatorParameterKind::Int);
    return p >= 0 ? parameters_[p].i : 0;
}

bool Animator::HasParameter(std::string_view name) {
    EnsureBound();
    return graph_ && graph_->FindParameter(name) >= 0;
}

// ---- states -----------------------------------------------------------------------------------

Animator::LayerRuntime* Animator::Layer(int layer) {
    EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        WarnOnce("layer", std::to_string(layer), "does not exist");
        return nullptr;
    }
    return &layers_[layer];
}

// Turns a state name into a layer and a state index. Layer -1 searches the layers in order and
// takes the first match; another value searches that layer alone. On failure it returns -1, and
// callers must not use stateIndex.
int Animator::ResolveLayer(std::string_view state, int layer, int& stateIndex) {
    EnsureBound();
    stateIndex = -1;
    if (layer == -1) {
        for (size_t l = 0; l < layers_.size() && stateIndex < 0; ++l) {
            stateIndex = graph_->FindState(static_cast<int>(l), state);
            if (stateIndex >= 0) return static_cast<int>(l);
        }
    } else if (Layer(layer)) {
        stateIndex = graph_->FindState(layer, state);
        if (stateIndex >= 0) return layer;
    } else {
        // Layer has already warned about the bad index, so no second warning about the state
        // follows.
        return -1;
    }
    WarnOnce("state", state, "does not exist");
    return -1;
}

void Animator::Play(std::string_view state, int layer) {
    int s;
    const int l = ResolveLayer(state, layer, s);
    if (l < 0) return;
    LayerRuntime& runtime = layers_[l];
    // Asking for the state that already plays alone does not restart it; its time runs on.
    if (s == runtime.current && runtime.next < 0) return;
    SwitchTo(l, s, 0, false);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int s;
    const int l = ResolveLayer(state, layer, s);
    if (l < 0) return;
    LayerRuntime& runtime = layers_[l];
    if (s == runtime.current && runtime.next < 0) {
        runtime.currentTime = normalizedTime;
        return;
    }
    SwitchTo(l, s, normalizedTime, false);
}

void Animator::CrossFade(std::string_view state, float duration, int layer) {
    int s;
    const int l = ResolveLayer(state, layer, s);
    if (l < 0) return;
    LayerRuntime& runtime = layers_[l];
    // Asking again for the fade already under way (or the state already playing) changes nothing.
    if (s == runtime.next || (s == runtime.current && runtime.next < 0)) return;
    if (duration <= 0) {
        SwitchTo(l, s, 0, false);
        return;
    }
    // A layer holds two states at most, so the running fade is ended at once: its target becomes
    // the current state, from which the new fade starts.
    if (runtime.next >= 0) FinishFade(l);
    BeginTransition(l, s, duration);
}

const std::string& Animator::currentStateName(int layer) {
    LayerRuntime* runtime = Layer(layer);
    if (!runtime || runtime->current < 0) return NoName();
    return graph_->layers[layer].states[runtime->current].source->name;
}

const std::string& Animator::nextStateName(int layer) {
    LayerRuntime* runtime = Layer(layer);
    if (!runtime || runtime->next < 0) return NoName();
    return graph_->layers[layer].states[runtime->next].source->name;
}

// During a fade this looks at the state being left, not at the target. Either the short name or
// the full path matches.
bool Animator::IsInState(std::string_view name, int layer) {
    LayerRuntime* runtime = Layer(layer);
    if (!runtime || runtime->current < 0) return false;
    const GraphState& s = graph_->layers[layer].states[runtime->current];
    return name == s.source->name || name == s.fullPath;
}

bool Animator::IsInTransition(int layer) {
    LayerRuntime* runtime = Layer(layer);
    return runtime && runtime->next >= 0;
}

float Animator::normalizedTime(int layer) {
    LayerRuntime* runtime = Layer(layer);
    return runtime ? runtime->currentTime : 0.0f;
}

AnimatorStateInfo Animator::StateInfo(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (!graph_ || state < 0) return info;
    const GraphState& s = graph_->layers[layer].states[state];
    info.name = s.source->name;
    info.fullPath = s.fullPath;
    info.shortNameHash = s.shortNameHash;
    info.fullPathHash = s.fullPathHash;
    info.normalizedTime = time;
    info.length = s.source->length;
    info.speed = s.source->speed;
    info.loop = s.source->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    LayerRuntime* runtime = Layer(layer);
    if (!runtime) return {};
    return StateInfo(layer, runtime->current, runtime->currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    LayerRuntime* runtime = Layer(layer);
    if (!runtime) return {};
    return StateInfo(layer, runtime->next, runtime->nextTime);
}

int Animator::layerCount() {
    EnsureBound();
    return static_cast<int>(layers_.size());
}

std::string_view Animator::GetLayerName(int layer) {
    if (!Layer(layer)) return {};
    return graph_->layers[layer].source->name;
}

int Animator::GetLayerIndex(std::string_view name) {
    EnsureBound();
    for (size_t l = 0; l < layers_.size(); ++l)
        if (graph_->layers[l].source->name == name) return static_cast<int>(l);
    return -1;
}

float Animator::GetLayerWeight(int layer) {
    LayerRuntime* runtime = Layer(layer);
    return runtime ? runtime->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerRuntime* runtime = Layer(layer)) runtime->weight = Clamp01(weight);
}

// RunIKPass calls ClearWeights before the receivers, so weights meant to last are set again in
// each OnAnimatorIK.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    ik_.lookAt.weight = Clamp01(weight);
    ik_.lookAt.bodyWeight = Clamp01(bodyWeight);
    ik_.lookAt.headWeight = Clamp01(headWeight);
    ik_.lookAt.eyesWeight = Clamp01(eyesWeight);
    ik_.lookAt.clampWeight = Clamp01(clampWeight);
}

// ---- evaluation -------------------------------------------------------------------------------

void Animator::Evaluate(float dt) {
    EnsureBound();
    if (!graph_) return;
    // With dt at zero or less no time passes, but moments queued by Play or a rebind are still
    // delivered. The entered flags then stay set until the next advancing frame.
    const bool advancing = dt > 0;
    if (advancing) {
        for (size_t l = 0; l < layers_.size(); ++l) StepLayer(static_cast<int>(l), dt);
        // Updates are queued after every layer has stepped, so they follow the enter and exit
        // moments of this step. A state entered since the last advancing frame gets no update yet.
        for (size_t l = 0; l < layers_.size(); ++l) {
            const LayerRuntime& r = layers_[l];
            const int layer = static_cast<int>(l);
            if (r.current >= 0 && !r.currentEntered)
                Push(MomentKind::StateUpdate, layer, r.current, r.currentTime);
            if (r.next >= 0 && !r.nextEntered)
                Push(MomentKind::StateUpdate, layer, r.next, r.nextTime);
        }
    }
    DispatchPending();
    if (IsDestroyed() || !graph_ || !advancing) return;
    for (LayerRuntime& r : layers_) r.currentEntered = r.nextEntered = false;
    RunIKPass();
}

void Animator::StepLayer(int layer, float dt) {
    LayerRuntime& r = layers_[layer];
    const GraphLayer& g = graph_->layers[layer];
    if (r.current < 0) return;
    // Scales both the state times and the fade, so at speed 2 a 0.5 s fade takes 0.25 s.
    const float scaled = dt * speed;
    r.currentTime += TimeStep(g.states[r.current], scaled);
    if (r.next >= 0) {
        // No other transition starts while a fade runs.
        r.nextTime += TimeStep(g.states[r.next], scaled);
        r.fadeElapsed += scaled;
        // The small margin lets a fade end on time when many rounded steps sum to slightly less
        // than its duration.
        if (r.fadeElapsed + 1e-6f >= r.fadeDuration) FinishFade(layer);
        return;
    }
    const int t = FindTransition(layer);
    if (t < 0) return;
    const GraphTransition& transition = g.transitions[t];
    // A trigger is used up by the transition that starts on it. Layers step in order, so when
    // layers 0 and 1 could both go on the same trigger, layer 0 takes it and layer 1 no longer
    // sees it.
    for (const GraphCondition& c : transition.conditions) {
        if (graph_->controller().parameters[c.parameter].kind == AnimatorParameterKind::Trigger)
            parameters_[c.parameter].b = false;
    }
    BeginTransition(layer, transition.to, transition.duration);
}

// The first passing transition wins, with those from any state tried before the current state's
// own. The layer must have a current state, as its index is used unchecked.
int Animator::FindTransition(int layer) {
    const LayerRuntime& r = layers_[layer];
    const GraphLayer& g = graph_->layers[layer];
    for (int index : g.anyTransitions) {
        const GraphTransition& t = g.transitions[index];
        if (t.to == r.current && !t.canTransitionToSelf) continue;
        if (Passes(t, r)) return index;
    }
    for (int index : g.states[r.current].transitions)
        if (Passes(g.transitions[index], r)) return index;
    return -1;
}

// Every condition must hold, so a transition without conditions needs only its exit time, if it
// has one. That is compared with a time that keeps growing past 1: an exit time of 0.75 passes at
// 0.8 and also at 1.2, in a loop's second play.
bool Animator::Passes(const GraphTransition& t, const LayerRuntime& r) const {
    if (t.hasExitTime && r.currentTime < t.exitTime) return false;
    const auto& kinds = graph_->controller().parameters;
    for (const GraphCondition& c : t.conditions) {
        const ParameterValue& v = parameters_[c.parameter];
        const AnimatorParameterKind kind = kinds[c.parameter].kind;
        const bool isInt = kind == AnimatorParameterKind::Int;
        const float value = isInt ? static_cast<float>(v.i) : v.f;
        bool truth = false;
        switch (kind) {
            case AnimatorParameterKind::Bool:
            case AnimatorParameterKind::Trigger:
                truth = v.b;
                break;
            case AnimatorParameterKind::Float:
                truth = v.f != 0;
                break;
            case AnimatorParameterKind::Int:
                truth = v.i != 0;
                break;
        }
        bool pass = false;
        switch (c.mode) {
            case AnimatorConditionMode::True:
                pass = truth;
                break;
            case AnimatorConditionMode::False:
                pass = !truth;
                break;
            case AnimatorConditionMode::Greater:
                pass = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                pass = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is rounded for integers, so 1.9 equals 2, while floats need an
                // exact match.
                pass = isInt ? v.i == RoundToInt(c.threshold) : v.f == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                pass = isInt ? v.i != RoundToInt(c.threshold) : v.f != c.threshold;
                break;
        }
        if (!pass) return false;
    }
    return true;
}

// Starts a fade or, when the duration is not positive or the target is the current state, switches
// at once; a state that leads to itself thus exits and enters again at time 0. No fade may be
// running, since next would be overwritten without an exit moment; StepLayer and CrossFade see to
// that.
void Animator::BeginTransition(int layer, int target, float duration) {
    LayerRuntime& r = layers_[layer];
    if (duration <= 0 || target == r.current) {
        SwitchTo(layer, target, 0, true);
        return;
    }
    PushMachineChanges(layer, r.current, target);
    r.next = target;
    r.nextTime = 0;
    r.fadeDuration = duration;
    r.fadeElapsed = 0;
    r.nextEntered = true;
    Push(MomentKind::StateEnter, layer, target, 0);
}

// BeginTransition already queued the target's enter moment and the machine changes, so only the
// old state's exit is left. The target keeps the time it reached during the fade.
void Animator::FinishFade(int layer) {
    LayerRuntime& r = layers_[layer];
    Push(MomentKind::StateExit, layer, r.current, r.currentTime);
    r.current = r.next;
    r.currentTime = r.nextTime;
    r.currentEntered = r.nextEntered;
    r.next = -1;
    r.nextEntered = false;
}

// Ends a running fade and leaves target playing alone. States that stop get their exits, next
// before current; then the machines change and target is entered. A target that was already
// current or fading in gets no second enter, unless restartSame asks for a fresh start.
void Animator::SwitchTo(int layer, int target, float normalizedTime, bool restartSame) {
    LayerRuntime& r = layers_[layer];
    // During a fade the machines already entered are the target's.
    const int from = r.next >= 0 ? r.next : r.current;
    const bool alreadyEntered = (target == r.current || target == r.next) && !restartSame;
    // Has to be read before current and next are overwritten below.
    const bool enteredThisFrame = target == r.next ? r.nextEntered : r.currentEntered;
    if (r.next >= 0 && r.next != target) Push(MomentKind::StateExit, layer, r.next, r.nextTime);
    if (r.current >= 0 && (r.current != target || restartSame))
        Push(MomentKind::StateExit, layer, r.current, r.currentTime);
    PushMachineChanges(layer, from, target);
    r.current = target;
    r.currentTime = normalizedTime;
    r.next = -1;
    r.nextEntered = false;
    if (alreadyEntered) {
        r.currentEntered = enteredThisFrame;
    } else {
        r.currentEntered = true;
        Push(MomentKind::StateEnter, layer, target, normalizedTime);
    }
}

// Queues exits for machines left behind, innermost first, then enters for new ones, outermost
// first; machines that hold both states get neither. The walk stops at index 0, which gets no
// moments. from may be -1 for no earlier state, but to must be valid.
void Animator::PushMachineChanges(int layer, int from, int to) {
    const GraphLayer& g = graph_->layers[layer];
    if (from >= 0) {
        for (int m = g.states[from].machine; m > 0; m = g.machines[m].parent)
            if (!graph_->Contains(layer, to, m)) Push(MomentKind::MachineExit, layer, m, 0);
    }
    // The walk runs from the inside out, so it is stored and replayed backwards: for machine 3
    // inside machine 1 the chain is 3, 1 and the enters are 1, 3.
    int chain[kMaxMachineDepth];
    int depth = 0;
    for (int m = g.states[to].machine; m > 0 && depth < kMaxMachineDepth; m = g.machines[m].parent)
        chain[depth++] = m;
    for (int i = depth - 1; i >= 0; --i)
        if (!graph_->Contains(layer, from, chain[i]))
            Push(MomentKind::MachineEnter, layer, chain[i], 0);
}

void Animator::Push(MomentKind kind, int layer, int index, float normalizedTime) {
    pending_.push_back({kind, layer, index, normalizedTime});
}

// Calls behaviours for the queued moments in order. Moments they cause join the end of the same
// queue and are handled in this run, while a nested call returns at once, so the order holds.
void Animator::DispatchPending() {
    if (pending_.empty() || dispatching_) return;
    dispatching_ = true;
    unsigned serial = bindSerial_;
    size_t dispatched = 0;
    size_t i = 0;
    while (i < pending_.size() && graph_) {
        // The count goes on across rebinds, so a behaviour that rebinds every time is stopped too.
        // Moment 257 is the first one dropped.
        if (++dispatched > kMaxMomentsPerFrame) {
            LogError("Animator on '" + object().Path() +
                     "': state behaviours keep switching states; the rest of this frame's "
                     "state moments are dropped");
            break;
        }
        // Copied, because a behaviour may queue more moments and make the vector move its storage.
        const Moment m = pending_[i++];
        const GraphLayer& g = graph_->layers[m.layer];
        const bool machineMoment =
            m.kind == MomentKind::MachineEnter || m.kind == MomentKind::MachineExit;
        // The list belongs to the graph; if a behaviour rebinds, retiredGraph_ keeps it valid
        // until the call returns.
        const std::vector<int>& list =
            machineMoment ? g.machines[m.index].behaviours : g.states[m.index].behaviours;
        const AnimatorStateInfo info =
            machineMoment ? AnimatorStateInfo{} : StateInfo(m.layer, m.index, m.normalizedTime);
        const int machineHash = machineMoment ? g.machines[m.index].fullPathHash : 0;
        for (size_t b = 0; b < list.size(); ++b) {
            StateMachineBehaviour& behaviour = *graph_->behaviours[list[b]];
            switch (m.kind) {
                case MomentKind::StateEnter:
                    behaviour.OnStateEnter(*this, info, m.layer);
                    break;
                case MomentKind::StateUpdate:
                    behaviour.OnStateUpdate(*this, info, m.layer);
                    break;
                case MomentKind::StateExit:
                    behaviour.OnStateExit(*this, info, m.layer);
                    break;
                case MomentKind::MachineEnter:
                    behaviour.OnStateMachineEnter(*this, machineHash);
                    break;
                case MomentKind::MachineExit:
                    behaviour.OnStateMachineExit(*this, machineHash);
                    break;
            }
            if (IsDestroyed() || bindSerial_ != serial) break;
        }
        if (IsDestroyed()) break;
        if (bindSerial_ != serial) {
            // A behaviour rebound the animator: the old moments are void, the new ones follow.
            retiredGraph_.reset();
            serial = bindSerial_;
            i = 0;
        }
    }
    // Also reached after a break, so leftover moments are dropped instead of carried into the next
    // frame.
    pending_.clear();
    retiredGraph_.reset();
    dispatching_ = false;
}

// Calls the object's enabled IK receivers once for each layer with an IK pass, in layer order. The
// weights are cleared once before the first layer, not between layers, and not at all when no
// layer has a pass.
void Animator::RunIKPass() {
    bool any = false;
    for (const GraphLayer& g : graph_->layers) any = any || g.source->ikPass;
    if (!any) return;
    ik_.ClearWeights();
    for (size_t l = 0; l < graph_->layers.size(); ++l) {
        if (!graph_->layers[l].source->ikPass) continue;
        Object& o = object();
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            if (c->IsDestroyed() || !c->enabled()) continue;
            if (auto* receiver = dynamic_cast<AnimatorIKReceiver*>(c)) {
                receiver->OnAnimatorIK(static_cast<int>(l));
                // A receiver may destroy this animator or take away its graph, and the loops need
                // both to go on.
                if (IsDestroyed() || !graph_) return;
            }
        }
    }
}

// The lambdas take std::string arguments and pass them on as views. The Play operation uses the
// overload without a start time, so it does not restart a state that already plays alone.
void Animator::Describe(TypeBuilder<Animator>& b) {
    REELCRAFT_FIELD(b, controller);
    REELCRAFT_FIELD(b, speed);
    REELCRAFT_FIELD(b, updateMode);
    REELCRAFT_FIELD(b, keepAnimatorStateOnDisable);
    b.Operation("Rebind", &Animator::Rebind);
    b.OperationWith<std::string>("SetTrigger",
                                 [](Animator& a, const std::string& n) { a.SetTrigger(n); });
    b.OperationWith<std::string>("ResetTrigger",
                                 [](Animator& a, const std::string& n) { a.ResetTrigger(n); });
    b.OperationWith<std::string, bool>(
        "SetBool", [](Animator& a, const std::string& n, bool v) { a.SetBool(n, v); });
    b.OperationWith<std::string, float>(
        "SetFloat", [](Animator& a, const std::string& n, float v) { a.SetFloat(n, v); });
    b.OperationWith<std::string, int>(
        "SetInteger", [](Animator& a, const std::string& n, int v) { a.SetInteger(n, v); });
    b.OperationWith<std::string>("Play", [](Animator& a, const std::string& n) { a.Play(n); });
    b.OperationWith<std::string, float>(
        "CrossFade", [](Animator& a, const std::string& n, float d) { a.CrossFade(n, d); });
}

}  // namespace engine
