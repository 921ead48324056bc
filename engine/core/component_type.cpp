/*
 * Passes a class's type, factory and moments to the registry, which returns its one TypeInfo.
 */
#include "engine/core/component_type.h"

#include "engine/core/registry.h"

namespace engine::detail {

const TypeInfo& ComponentTypeOf(std::type_index type, ComponentFactory create,
                                ComponentMoments moments) {
    return TypeRegistry().EnsureComponent(type, create, moments);
}

}  // namespace engine::detail
