/*
 * Enters the animation enums, records, controller asset and components into the shared type
 * registry, under the names that content uses for them. Enums come first, and records come before
 * the asset or component built from them.
 */
#include "engine/animation/register_animation.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/registry.h"

namespace engine {

void RegisterAnimationTypes() {
    Registry& registry = TypeRegistry();
    // Only names are passed, not enumerators, so each list has to follow the order in which its
    // enum declares its values.
    registry.RegisterEnum<AnimatorParameterKind>({"Float", "Int", "Bool", "Trigger"});
    registry.RegisterEnum<AnimatorConditionMode>(
        {"True", "False", "Greater", "Less", "Equals", "NotEqual"});
    registry.RegisterEnum<AnimatorUpdateMode>({"Normal", "UnscaledTime"});

    registry.RegisterRecord<AnimatorControllerParameter>("AnimatorParameter");
    registry.RegisterRecord<AnimatorCondition>("AnimatorCondition");
    registry.RegisterRecord<AnimatorStateTransition>("AnimatorStateTransition");
    registry.RegisterRecord<AnimatorState>("AnimatorState");
    registry.RegisterRecord<AnimatorStateMachine>("AnimatorStateMachine");
    registry.RegisterRecord<AnimatorControllerLayer>("AnimatorControllerLayer");
    registry.RegisterAsset<AnimatorController>("AnimatorController");
    registry.RegisterComponent<Animator>("Animator");

    // A clip holds lists of events and curves, so those two records are entered before it, and the
    // component that holds the clips comes last.
    registry.RegisterRecord<AnimationEvent>("AnimationEvent");
    registry.RegisterRecord<ClipCurve>("ClipCurve");
    registry.RegisterRecord<AnimationClip>("AnimationClip");
    registry.RegisterComponent<ClipAnimation>("ClipAnimation");
}

}  // namespace engine
