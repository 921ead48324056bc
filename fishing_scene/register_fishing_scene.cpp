/*
 * Enters the scene's component types, enums and nested records into the engine's type registry
 * under string names. Those strings are the link to scene data: a component's "type" in a scene
 * file is matched against them, so renaming one here breaks the scenes that use it. State
 * behaviours and bait types are added by their own functions, called from the same place so that
 * one call covers the whole scene.
 */
#include "fishing_scene/register_fishing_scene.h"

#include "engine/core/registry.h"
#include "fishing_scene/axis_movement_and_rotation_controller.h"
#include "fishing_scene/bait.h"
#include "fishing_scene/bite_cue.h"
#include "fishing_scene/camera_look_at_fish.h"
#include "fishing_scene/camera_look_at_target.h"
#include "fishing_scene/catch_report.h"
#include "fishing_scene/countdown_timer.h"
#include "fishing_scene/cs_fsih_ref.h"
#include "fishing_scene/fishing_line.h"
#include "fishing_scene/fov_camera_controller.h"
#include "fishing_scene/hud_bars.h"
#include "fishing_scene/image_fill_controller.h"
#include "fishing_scene/object_ping_pong_rotation.h"
#include "fishing_scene/play_hint.h"
#include "fishing_scene/reel_state_behaviours.h"
#include "fishing_scene/reset_ui_fish.h"
#include "fishing_scene/sequential_activator.h"
#include "fishing_scene/simple_ui_manager.h"
#include "fishing_scene/ui_rotation_controller.h"

// Has to run before a scene that holds these types is loaded, since the loader finds them by name.
void RegisterFishingSceneTypes() {
    engine::Registry& r = engine::TypeRegistry();
    r.RegisterComponent<FovCameraController>("FovCameraController");
    // ---- HUD bars ----
    r.RegisterEnum<FillDirection>({"Vertical", "Horizontal"});
    // The two bars are records, not components: they have no object of their own and are read as
    // nested values inside SimpleUIManager's fields.
    r.RegisterRecord<FishingLineLoadBar>("FishingLineLoadBar");
    r.RegisterRecord<CastForceBar>("CastForceBar");
    r.RegisterComponent<SimpleUIManager>("SimpleUIManager");
    // ---- tension meter and needle ----
    r.RegisterComponent<ImageFillController>("ImageFillController");
    r.RegisterComponent<UIRotationController>("UIRotationController");
    // ---- catch sequencer and its presentation markers ----
    r.RegisterComponent<SequentialActivator>("SequentialActivator");
    r.RegisterComponent<CsFsihRef>("CsFsihRef");
    // ResetUiFish declares no fields, so a scene attaches it by its type name alone.
    r.RegisterComponent<ResetUiFish>("ResetUiFish");
    // ---- countdown and idle time-out ----
    r.RegisterComponent<CountdownTimer>("CountdownTimer");
    // ---- what explains play to a newcomer: the hint, the bite, the outcome ----
    r.RegisterComponent<PlayHint>("PlayHint");
    r.RegisterComponent<BiteCue>("BiteCue");
    r.RegisterComponent<CatchReport>("CatchReport");
    // ---- rod, reel, bait and camera props ----
    r.RegisterEnum<RotationDirection>({"Increment", "Decrement", "Stop"});
    r.RegisterComponent<AxisMovementAndRotationController>("AxisMovementAndRotationController");
    // These are looked up by the names an animator state lists for its behaviours, not as
    // components, hence the separate registration call.
    RegisterReelStateBehaviours();
    RegisterBaitTypes();
    r.RegisterComponent<FishingLine>("FishingLine");
    r.RegisterComponent<ObjectPingPongRotation>("ObjectPingPongRotation");
    r.RegisterComponent<CameraLookAtTarget>("CameraLookAtTarget");
    r.RegisterComponent<CameraLookAtFish>("CameraLookAtFish");
}
