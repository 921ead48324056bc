#include "engine/core/component_type.h"

#include <map>
#include <string>

#include "engine/core/registry.h"

namespace engine::detail {

const TypeInfo& ComponentTypeOf(std::type_index type, ComponentFactory create,
                                ComponentMoments moments) {
    if (const TypeInfo* found = TypeRegistry().Find(type)) return *found;
    // Kept apart from the registry: an anonymous type has no name scenes could use.
    static std::map<std::type_index, std::unique_ptr<TypeInfo>> anonymous;
    std::unique_ptr<TypeInfo>& info = anonymous[type];
    if (!info) {
        info = std::make_unique<TypeInfo>();
        info->name = std::string("<") + type.name() + ">";
        info->type = type;
        info->isComponent = true;
        info->createComponent = create;
        info->hasUpdate = moments.update;
        info->hasPhysicsStep = moments.physicsStep;
        info->hasLateUpdate = moments.lateUpdate;
    }
    return *info;
}

}  // namespace engine::detail
