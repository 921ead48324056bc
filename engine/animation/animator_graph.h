#pragma once
// One animator's compiled view of its controller: names resolved to indices once, so the frame
// loop compares numbers, plus the animator's own state behaviour instances.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/state_machine_behaviour.h"

namespace engine {

class FieldContext;

struct GraphCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    float threshold = 0;
};

struct GraphTransition {
    int to = -1;
    std::vector<GraphCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
    float duration = 0;
    bool canTransitionToSelf = false;
};

struct GraphMachine {
    std::string_view name;
    std::string fullPath;
    int fullPathHash = 0;
    int parent = -1;  // -1 for the layer's root machine
    std::vector<int> behaviours;
};

struct GraphState {
    const AnimatorState* source = nullptr;
    std::string fullPath;
    int shortNameHash = 0;
    int fullPathHash = 0;
    int machine = 0;
    std::vector<int> behaviours;   // its own, then each enclosing machine's, innermost first
    std::vector<int> transitions;  // its own, then those from enclosing machines
};

struct GraphLayer {
    const AnimatorControllerLayer* source = nullptr;
    int defaultState = -1;
    std::vector<GraphState> states;
    std::vector<GraphMachine> machines;  // [0] is the root
    std::vector<GraphTransition> transitions;
    std::vector<int> anyTransitions;
};

class AnimatorGraph {
public:
    // Bad names in the controller give one error line each, naming `label`, and the offending
    // transition or behaviour is left out.
    static std::unique_ptr<AnimatorGraph> Build(
        std::shared_ptr<const AnimatorController> controller, const std::string& label,
        FieldContext& context);

    const AnimatorController& controller() const { return *controller_; }
    std::vector<GraphLayer> layers;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;

    int FindParameter(std::string_view name) const;
    // By the state's own name or its full path; -1 when absent.
    int FindState(int layer, std::string_view name) const;
    // Whether the state sits inside the machine (at any depth).
    bool Contains(int layer, int state, int machine) const;

private:
    std::shared_ptr<const AnimatorController> controller_;  // the states point into it
};

}  // namespace engine
