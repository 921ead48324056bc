/*
 * Keeps the object tree, the active state and the component list consistent, and tells the host
 * about changes. An object sits either in its parent's child list or in the host's root list, and
 * SetParent moves it between them. Staged or destroyed objects change their own data without an
 * activation report.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/object_host.h"
#include "engine/core/registry.h"

namespace engine {

Object::Object(ObjectHost& host, std::string name)
    : host_(&host), world_(&host.world()), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (staged_ || IsDestroyed()) return;
    // The effective state before the change, which the host needs for comparison; this method does
    // not update it itself.
    const bool was = activeInHierarchy_;
    host_->OnActiveChanged(*this, was);
}

// Passes the result down, so an inactive or staged object makes its whole subtree inactive,
// whatever the children's own flags say.
void Object::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_ && !staged_;
    for (Object* child : children_) child->RefreshActiveInHierarchy(activeInHierarchy_);
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before the links change, because it depends on the old parent.
    const Vector3 pos = transform_.position();
    const Quaternion rot = transform_.rotation();
    const Vector3 scale = transform_.lossyScale();
    const bool was = activeInHierarchy_;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        host_->RemoveRoot(*this);
    }
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        host_->AddRoot(*this);
    // Must follow the relinking and precede the setters, so that they work against the new parent.
    transform_.InvalidateWorldPose();
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        const Vector3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 gives a local 3; under a zero parent scale
        // the 6 is kept, avoiding a division by zero.
        auto safe = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transform_.SetLocalScale({safe(scale.x, parentScale.x), safe(scale.y, parentScale.y),
                                  safe(scale.z, parentScale.z)});
    }
    if (!staged_ && !IsDestroyed()) host_->OnActiveChanged(*this, was);
}

// Position among the parent's children, or among the roots when there is no parent; -1 if the list
// does not hold it.
int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : host_->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Walks up from the parent, so an object is not a child of itself; SetParent therefore tests that
// case separately.
bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

std::string Object::Path() const {
    std::string path = name_;
    for (const Object* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

// An empty path returns this object. A trailing slash is harmless: "A/" finds the same child as
// "A".
Object* Object::FindChild(std::string_view relativePath) const {
    const Object* current = this;
    while (!relativePath.empty()) {
        const size_t slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        const Object* next = nullptr;
        for (Object* child : current->children_) {
            if (!child->IsDestroyed() && child->name_ == part) {
                // The first live child with the name wins and there is no backtracking: with two
                // children "A", "A/B" searches only the first.
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        relativePath.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(current);
}

Component* Object::AddComponent(const TypeInfo& type) {
    if (!type.createComponent) return nullptr;
    return AttachComponent(type.createComponent(), type);
}

Component* Object::AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component* c = component.get();
    // The back links are filled in before the entity table and the host see the component.
    c->object_ = this;
    c->world_ = world_;
    c->type_ = &type;
    host_->entities().Add(*c);
    components_.push_back(std::move(component));
    host_->OnComponentAdded(*c);
    return c;
}

Component* Object::GetComponent(std::string_view typeName) const {
    // Null for an unregistered name, which leaves only the exact name comparison.
    const TypeInfo* wanted = TypeRegistry().Find(typeName);
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (c->type().name == typeName) return c.get();
        // The first match in the order added wins, so an earlier derived component comes before a
        // later exact one.
        if (wanted && c->type().IsA(*wanted)) return c.get();
    }
    return nullptr;
}

}  // namespace engine
