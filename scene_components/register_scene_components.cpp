#include "scene_components/register_scene_components.h"

#include "engine/core/registry.h"
#include "scene_components/moving_pointer.h"

void RegisterSceneComponentTypes() {
    engine::TypeRegistry().RegisterComponent<MovingPointer>("MovingPointer");
}
