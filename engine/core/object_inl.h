/*
 * Finds, adds and gathers components by C++ type, using dynamic_cast so that asking for a base
 * class also finds derived ones. Lookups on one object walk components_ in order and skip
 * destroyed entries. The subtree search recurses through children_, and the parent search climbs
 * parent_.
 */
#pragma once
// Template members of Object and Component.
#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace engine {

template <class T>
T* Object::AddComponent() {
    const TypeInfo& type = ComponentTypeOf<T>();
    return static_cast<T*>(AttachComponent(std::unique_ptr<Component>(new T()), type));
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
void Object::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
}

template <class T>
void Object::CollectInChildren(const Object& o, std::vector<T*>& out, bool includeInactive) {
    // Returning here cuts off the whole subtree, so nothing below an inactive object is visited.
    if (!includeInactive && !o.activeInHierarchy()) return;
    o.GetComponents<T>(out);
    for (Object* child : o.children_) {
        if (!child->IsDestroyed()) CollectInChildren(*child, out, includeInactive);
    }
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(*this, found, includeInactive);
    // An object is gathered before its children, so a match on this object beats one further down.
    return found.empty() ? nullptr : found.front();
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    CollectInChildren(*this, out, includeInactive);
}

template <class T>
T* Object::GetComponentInParent() const {
    // The walk starts at this object and does not test whether a parent is active.
    for (const Object* o = this; o; o = o->parent_) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
