/*
 * Adds components for timing, activation and cameras to the shared type registry, preceded by
 * three enumerations. Types are told apart by the template argument and registered under a literal
 * name, so both must be changed together if a class is renamed and its name should follow. Several
 * classes have no header of their own name, such as SmoothLookAt and CustomLookAt, so look for a
 * class by its declaration and not by its file.
 */
#include "scene_components/register_timing_aids.h"

#include "engine/core/registry.h"
#include "scene_components/activation_status.h"
#include "scene_components/auto_active.h"
#include "scene_components/auto_destroy.h"
#include "scene_components/auto_level_complete.h"
#include "scene_components/auto_skinned_mesh.h"
#include "scene_components/auto_time_scale.h"
#include "scene_components/camera_controller.h"
#include "scene_components/camera_index_change.h"
#include "scene_components/invoke.h"
#include "scene_components/level_banner.h"
#include "scene_components/look_at_aids.h"
#include "scene_components/sequence_child_active.h"
#include "scene_components/sequence_child_de_active.h"
#include "scene_components/set_active_status.h"
#include "scene_components/smooth_follow_camera.h"
#include "scene_components/tag_manager.h"

void RegisterTimingAidTypes() {
    auto& r = engine::TypeRegistry();
    // These three enumerations share the same two labels but are distinct C++ types, so each needs
    // its own registration. A label such as "Active" does not tell which of them is meant; the
    // type has to be known as well.
    r.RegisterEnum<Status>({"Active", "DeActive"});
    r.RegisterEnum<ActiveStatus>({"Active", "DeActive"});
    r.RegisterEnum<ObjActiveStatus>({"Active", "DeActive"});
    r.RegisterComponent<AutoActive>("AutoActive");
    r.RegisterComponent<AutoDeActiveObjects>("AutoDeActiveObjects");
    r.RegisterComponent<SetActiveStatus>("SetActiveStatus");
    r.RegisterComponent<SetActiveStatusMultiObj>("SetActiveStatusMultiObj");
    r.RegisterComponent<AutoSkinnedMesh>("AutoSkinnedMesh");
    r.RegisterComponent<AutoLevelComplete>("AutoLevelComplete");
    r.RegisterComponent<AutoTimeScale>("AutoTimeScale");
    r.RegisterComponent<SequenceChildActive>("SequenceChildActive");
    r.RegisterComponent<SequenceChildDeActive>("SequenceChildDeActive");
    r.RegisterComponent<TagManager>("TagManager");
    r.RegisterComponent<AutoDestroy>("AutoDestroy");
    // Destroy and AutoDestroy are separate components with separate names, so one cannot stand in
    // for the other.
    r.RegisterComponent<Destroy>("Destroy");
    r.RegisterComponent<Invoke>("Invoke");
    r.RegisterComponent<LevelBanner>("LevelBanner");

    r.RegisterComponent<CameraController>("CameraController");
    r.RegisterComponent<SmoothFollowCamera>("SmoothFollowCamera");
    r.RegisterComponent<CameraIndexChange>("CameraIndexChange");
    r.RegisterComponent<SmoothLookAt>("SmoothLookAt");
    r.RegisterComponent<CustomLookAt>("CustomLookAt");
}
