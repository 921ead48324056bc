#pragma once
// The registered type of a component class, found without the registry's header (which carries
// the JSON library), so that object.h stays light. A class that was never registered (tests use
// ad-hoc components) gets an anonymous type on first use.
#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/core/component.h"

namespace engine {

struct TypeInfo;

// Which frame moments a class declares (itself or a base between it and Component).
struct ComponentMoments {
    bool update = false;
    bool physicsStep = false;
    bool lateUpdate = false;
};

template <class T>
constexpr ComponentMoments MomentsOf() {
    return {!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>,
            !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>,
            !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>};
}

namespace detail {
using ComponentFactory = std::unique_ptr<Component> (*)();
const TypeInfo& ComponentTypeOf(std::type_index type, ComponentFactory create,
                                ComponentMoments moments);
}  // namespace detail

template <class T>
const TypeInfo& ComponentTypeOf() {
    static_assert(std::is_base_of_v<Component, T>);
    return detail::ComponentTypeOf(
        typeid(T), [] { return std::unique_ptr<Component>(new T()); }, MomentsOf<T>());
}

}  // namespace engine
