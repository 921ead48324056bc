/*
 * Gathers the registration of the scene components behind one call. It adds two components itself,
 * then runs the four group functions, which fill the same registry; a new group has to be called
 * from here to be covered by that call.
 */
#include "scene_components/register_scene_components.h"

#include "engine/core/registry.h"
#include "scene_components/auto_move_and_rotate.h"
#include "scene_components/register_environment.h"
#include "scene_components/register_props.h"
#include "scene_components/register_timing_aids.h"
#include "scene_components/register_ui_aids.h"
#include "scene_components/trigger_relay.h"

void RegisterSceneComponentTypes() {
    auto& r = engine::TypeRegistry();
    r.RegisterComponent<AutoMoveAndRotate>("AutoMoveAndRotate");
    r.RegisterComponent<TriggerRelay>("TriggerRelay");
    RegisterTimingAidTypes();
    RegisterUiAidTypes();
    RegisterPropTypes();
    RegisterEnvironmentTypes();
}
