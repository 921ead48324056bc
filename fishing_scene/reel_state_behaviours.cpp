/*
 * Turns entering and leaving two animation states into direction commands for the scene's one reel
 * rotator. A command is sent only at the switch, so the direction holds until something else
 * changes it. The stop on exit is unconditional: when one state gives way directly to the other,
 * the old state's exit has to come before the new state's enter, or the reel would be left
 * stopped.
 */
#include "fishing_scene/reel_state_behaviours.h"

#include "engine/animation/state_behaviour_registry.h"
#include "fishing_scene/axis_movement_and_rotation_controller.h"

namespace {
// The instance is looked up on every command, so a reel may be created or destroyed between
// states.
void Command(RotationDirection direction) {
    if (AxisMovementAndRotationController* reel = AxisMovementAndRotationController::instance.Get())
        reel->ControlRotation(direction);
}
}  // namespace

void castRotation::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    Command(RotationDirection::Decrement);
}

void castRotation::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    Command(RotationDirection::Stop);
}

void wireRoration::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    Command(RotationDirection::Increment);
}

void wireRoration::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    Command(RotationDirection::Stop);
}

void RegisterReelStateBehaviours() {
    engine::RegisterStateBehaviour<castRotation>("castRotation");
    engine::RegisterStateBehaviour<wireRoration>("wireRoration");
}
