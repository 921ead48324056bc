#include "scene_components/register_scene_components.h"

#include "engine/core/registry.h"
#include "scene_components/auto_move_and_rotate.h"
#include "scene_components/moving_pointer.h"
#include "scene_components/register_environment.h"
#include "scene_components/trigger_relay.h"

void RegisterSceneComponentTypes() {
    auto& r = engine::TypeRegistry();
    r.RegisterComponent<MovingPointer>("MovingPointer");
    r.RegisterComponent<AutoMoveAndRotate>("AutoMoveAndRotate");
    r.RegisterComponent<TriggerRelay>("TriggerRelay");
    RegisterEnvironmentTypes();
}
