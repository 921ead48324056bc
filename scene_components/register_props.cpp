/*
 * Adds the prop components to the shared type registry, after one enumeration and one record. A
 * component enters with nothing but its type and a name; its fields are listed in its own
 * Describe, as PushRigidbodies does with pushPower. A new field therefore needs no change here,
 * while a new component needs both its include and a line in this function.
 */
#include "scene_components/register_props.h"

#include "engine/core/registry.h"
#include "scene_components/adjust_slope.h"
#include "scene_components/animation_script.h"
#include "scene_components/ball_collision_handler.h"
#include "scene_components/boat_floating.h"
#include "scene_components/broom.h"
#include "scene_components/check_points.h"
#include "scene_components/check_triggers.h"
#include "scene_components/child_collision.h"
#include "scene_components/custom_input_for_atv.h"
#include "scene_components/hinge_joint_connection.h"
#include "scene_components/horizontal_input_rotate.h"
#include "scene_components/ik_control.h"
#include "scene_components/motion_position.h"
#include "scene_components/motion_scale_on_start.h"
#include "scene_components/path_drawer.h"
#include "scene_components/push_rigidbodies.h"
#include "scene_components/random_position_from_list.h"
#include "scene_components/serial_size_motion.h"
#include "scene_components/touch_control.h"

void RegisterPropTypes() {
    auto& r = engine::TypeRegistry();
    // The labels carry no numbers, so their order has to follow that of the enumerators.
    r.RegisterEnum<PlayerState>({"Locomotion", "Aiming"});
    r.RegisterRecord<IKPointsClass>("IKPointsClass");
    r.RegisterComponent<BallCollisionHandler>("BallCollisionHandler");
    r.RegisterComponent<ChildCollision>("ChildCollision");
    r.RegisterComponent<HingeJointConnection>("HingeJointConnection");
    r.RegisterComponent<BoatFloating>("BoatFloating");
    r.RegisterComponent<AnimationScript>("AnimationScript");
    // Registered names follow the class spelling exactly, lower-case start and underscores
    // included, as with Motion_Position further down.
    r.RegisterComponent<adjustSlope>("adjustSlope");
    // Only targetObject and objectsList are described for this type; the shared previousIndex
    // stays out of its description and is plain process-wide state.
    r.RegisterComponent<RandomPositionFromList>("RandomPositionFromList");
    r.RegisterComponent<TouchControl>("TouchControl");
    r.RegisterComponent<HorizontalInputRotate>("HorizontalInputRotate");
    r.RegisterComponent<CustomInputForATV>("CustomInputForATV");
    r.RegisterComponent<IKControl>("IKControl");
    r.RegisterComponent<CheckPoints>("CheckPoints");
    r.RegisterComponent<CheckTriggers>("CheckTriggers");
    r.RegisterComponent<Broom>("Broom");
    r.RegisterComponent<Motion_ScaleOnStart>("Motion_ScaleOnStart");
    r.RegisterComponent<Motion_Position>("Motion_Position");
    r.RegisterComponent<SerialSize_Motion>("SerialSize_Motion");
    r.RegisterComponent<PathDrawer>("PathDrawer");
    r.RegisterComponent<PushRigidbodies>("PushRigidbodies");
}
