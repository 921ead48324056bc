/*
 * Compiles a shared controller asset into one animator's own graph, where states, machines,
 * transitions, parameters and behaviours refer to each other by index. AnimatorGraph::Build runs a
 * LayerBuilder per layer, which first adds the whole machine tree and only then resolves
 * transitions and the entry state, since those may name something declared anywhere in the layer.
 * Names that fail to resolve are logged and left out. The graph keeps the controller alive because
 * its layers, states and machine names point into it.
 */
#include "engine/animation/animator_graph.h"

#include <map>

#include "engine/animation/state_behaviour_registry.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::string_view kAnyState = "Any";

// Builds one layer; names are looked up in maps here and never again.
class LayerBuilder {
public:
    // Holds references to the graph and layer, so both must stay in place until Build returns.
    LayerBuilder(AnimatorGraph& graph, GraphLayer& layer, std::string where, FieldContext& context)
        : graph_(graph), layer_(layer), where_(std::move(where)), context_(context) {}

    // The steps depend on each other: AddMachine fills the name maps that AddTransitions and
    // EntryOf search, and the per-state transition lists can be joined only once every machine's
    // transitions are sorted by source.
    void Build(const AnimatorControllerLayer& source) {
        layer_.source = &source;
        AddMachine(source.stateMachine, -1, source.name);
        for (GraphState& state : layer_.states) {
            // Climbs from the state's machine to the root, whose parent is -1. A state in "Throw"
            // under the root gets its own behaviours, then Throw's, then the root's. Only indices
            // are copied, so all states in a machine share that machine's instances.
            for (int m = state.machine; m >= 0; m = layer_.machines[m].parent) {
                const auto& inherited = layer_.machines[m].behaviours;
                state.behaviours.insert(state.behaviours.end(), inherited.begin(), inherited.end());
            }
        }
        for (const AnimatorStateMachine* m : machineSources_) AddTransitions(*m);
        // Machine-level transitions come after each state's own, innermost machine first.
        for (size_t s = 0; s < layer_.states.size(); ++s) {
            GraphState& state = layer_.states[s];
            state.transitions = ownTransitions_[s];
            for (int m = state.machine; m >= 0; m = layer_.machines[m].parent) {
                const auto& fromMachine = machineTransitions_[m];
                state.transitions.insert(state.transitions.end(), fromMachine.begin(),
                                         fromMachine.end());
            }
        }
        // The root is machine 0 because AddMachine appends it first. The result is -1 when no
        // entry state is found.
        layer_.defaultState = EntryOf(0, 0);
    }

private:
    AnimatorGraph& graph_;
    GraphLayer& layer_;
    std::string where_;
    FieldContext& context_;
    std::map<std::string, int, std::less<>> stateByName_;
    std::map<std::string, int, std::less<>> machineByName_;
    // Runs parallel to layer_.machines, as machineTransitions_ does; ownTransitions_ runs parallel
    // to layer_.states. Each pair must grow together or the indices drift apart.
    std::vector<const AnimatorStateMachine*> machineSources_;
    std::vector<std::vector<int>> ownTransitions_;      // by state
    std::vector<std::vector<int>> machineTransitions_;  // by machine

    void Error(const std::string& what) const { LogError(where_ + ": " + what); }

    // Returns positions in the graph-wide behaviour list, which stay valid as that list grows. A
    // behaviour that cannot be created is logged and skipped, and the rest are still made.
    std::vector<int> MakeBehaviours(const std::vector<AttachedBehaviour>& attached,
                                    const std::string& owner) {
        std::vector<int> made;
        for (const AttachedBehaviour& entry : attached) {
            std::string error;
            auto behaviour =
                StateBehaviourRegistry().Create(entry.type, entry.fields, context_, error);
            if (!behaviour) {
                Error(owner + ": " + error);
                continue;
            }
            made.push_back(static_cast<int>(graph_.behaviours.size()));
            graph_.behaviours.push_back(std::move(behaviour));
        }
        return made;
    }

    // Adds a machine, its states, then its sub-machines recursively, so a parent's index is lower
    // than its children's. Paths build up on the way down, for example "Base Layer", "Base
    // Layer.Throw", "Base Layer.Throw.Windup".
    void AddMachine(const AnimatorStateMachine& source, int parent, const std::string& path) {
        const int index = static_cast<int>(layer_.machines.size());
        layer_.machines.emplace_back();
        machineSources_.push_back(&source);
        machineTransitions_.emplace_back();
        {
            GraphMachine& m = layer_.machines.back();
            m.name = source.name;
            m.fullPath = path;
            m.fullPathHash = AnimatorNameHash(path);
            m.parent = parent;
        }
        layer_.machines[index].behaviours =
            MakeBehaviours(source.behaviours, "state machine '" + path + "'");
        // The root is left out of the map, so transitions cannot name it. With a repeated name the
        // first machine keeps the lookup, while the second is still added along with its states.
        if (parent >= 0 && !machineByName_.emplace(source.name, index).second)
            Error("two sub-state machines are named '" + source.name + "'");
        for (const AnimatorState& s : source.states) {
            // State names share one map for the whole layer, so a repeat in another sub-machine is
            // refused too. Skipping before anything is appended keeps the state indices aligned.
            if (s.name == kAnyState || stateByName_.count(s.name)) {
                Error("state name '" + s.name + "' is used twice or reserved");
                continue;
            }
            GraphState state;
            state.source = &s;
            state.fullPath = path + "." + s.name;
            state.shortNameHash = AnimatorNameHash(s.name);
            state.fullPathHash = AnimatorNameHash(state.fullPath);
            state.machine = index;
            state.behaviours = MakeBehaviours(s.behaviours, "state '" + state.fullPath + "'");
            stateByName_.emplace(s.name, static_cast<int>(layer_.states.size()));
            layer_.states.push_back(std::move(state));
            ownTransitions_.emplace_back();
        }
        for (const AnimatorStateMachine& sub : source.subStateMachines)
            AddMachine(sub, index, path + "." + sub.name);
    }

    // The state a machine starts in: its default, a sub-machine's entry, or its first state.
    int EntryOf(int machine, int depth) {
        // Defaults are looked up across the layer, so two machines can name each other as default;
        // the depth limit ends that loop with -1.
        if (depth > 32) return -1;
        const AnimatorStateMachine& source = *machineSources_[machine];
        if (!source.defaultState.empty()) {
            if (auto s = stateByName_.find(source.defaultState); s != stateByName_.end())
                return s->second;
            if (auto m = machineByName_.find(source.defaultState); m != machineByName_.end())
                return EntryOf(m->second, depth + 1);
            Error("default state '" + source.defaultState + "' does not exist");
        }
        // Reached with no default or an unknown one. The machine's own states come first, in
        // content order, and its first sub-machine is tried only if it has none.
        for (size_t s = 0; s < layer_.states.size(); ++s)
            if (layer_.states[s].machine == machine) return static_cast<int>(s);
        for (size_t m = 0; m < layer_.machines.size(); ++m)
            if (layer_.machines[m].parent == machine)
                return EntryOf(static_cast<int>(m), depth + 1);
        return -1;
    }

    void AddTransitions(const AnimatorStateMachine& source) {
        for (const AnimatorStateTransition& t : source.transitions) {
            const std::string what = "transition from '" + t.from + "' to '" + t.to + "'";
            GraphTransition g;
            // A state wins over a sub-state machine of the same name. A machine target is turned
            // into its entry state here, so the compiled transition points at a state.
            if (auto s = stateByName_.find(t.to); s != stateByName_.end()) {
                g.to = s->second;
            } else if (auto m = machineByName_.find(t.to); m != machineByName_.end()) {
                g.to = EntryOf(m->second, 0);
            }
            if (g.to < 0) {
                Error(what + ": no state or sub-state machine named '" + t.to + "'");
                continue;
            }
            // One unknown parameter drops the whole transition; dropping just the condition would
            // let it fire more easily than the content asks.
            bool ok = true;
            for (const AnimatorCondition& c : t.conditions) {
                const int p = graph_.FindParameter(c.parameter);
                if (p < 0) {
                    Error(what + ": parameter '" + c.parameter + "' does not exist");
                    ok = false;
                    break;
                }
                g.conditions.push_back({p, c.mode, c.threshold});
            }
            if (!ok) continue;
            g.hasExitTime = t.hasExitTime;
            g.exitTime = t.exitTime;
            g.duration = t.duration;
            g.canTransitionToSelf = t.canTransitionToSelf;
            // The index the transition will have once pushed: with three already stored, it is 3.
            // An unknown source skips the push without having recorded the index, so no list
            // refers to a missing entry.
            const int index = static_cast<int>(layer_.transitions.size());
            if (t.from == kAnyState) {
                // "Any" covers the whole layer, even when the transition is listed inside a
                // sub-state machine.
                layer_.anyTransitions.push_back(index);
            } else if (auto s = stateByName_.find(t.from); s != stateByName_.end()) {
                ownTransitions_[s->second].push_back(index);
            } else if (auto m = machineByName_.find(t.from); m != machineByName_.end()) {
                machineTransitions_[m->second].push_back(index);
            } else {
                Error(what + ": no state or sub-state machine named '" + t.from + "'");
                continue;
            }
            layer_.transitions.push_back(std::move(g));
        }
    }
};

}  // namespace

std::unique_ptr<AnimatorGraph> AnimatorGraph::Build(
    std::shared_ptr<const AnimatorController> controller, const std::string& label,
    FieldContext& context) {
    auto graph = std::make_unique<AnimatorGraph>();
    // Set before the layers are built, because FindParameter reads it and the layers keep pointers
    // into it. The controller must not be null, as the next line dereferences it.
    graph->controller_ = std::move(controller);
    const AnimatorController& source = *graph->controller_;
    for (size_t i = 0; i < source.parameters.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (source.parameters[j].name == source.parameters[i].name)
                LogError(label + ": parameter '" + source.parameters[i].name + "' is listed twice");
        }
    }
    // Sized up front so that the layer reference each builder holds is not moved by later growth,
    // and so that layer indices match the controller's.
    graph->layers.resize(source.layers.size());
    for (size_t i = 0; i < source.layers.size(); ++i) {
        LayerBuilder builder(*graph, graph->layers[i],
                             label + ": layer '" + source.layers[i].name + "'", context);
        builder.Build(source.layers[i]);
    }
    return graph;
}

// The index is the parameter's position in the controller's list; for a name listed twice, the
// first one is found.
int AnimatorGraph::FindParameter(std::string_view name) const {
    const auto& parameters = controller_->parameters;
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorGraph::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].source->name == name || states[i].fullPath == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Walks up the parent chain: a state in Throw is inside Throw and also inside the root, but not
// inside a sibling machine. State -1 gives false; the layer is not range-checked, unlike in
// FindState.
bool AnimatorGraph::Contains(int layer, int state, int machine) const {
    if (state < 0) return false;
    const GraphLayer& l = layers[layer];
    for (int m = l.states[state].machine; m >= 0; m = l.machines[m].parent)
        if (m == machine) return true;
    return false;
}

}  // namespace engine
