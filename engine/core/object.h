#pragma once
// A scene object: name, tag, layer, active flag, transform, parent, ordered children and
// components. Objects are owned by their host (the world); game code holds them through
// Ref<Object>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class ObjectHost;
class World;
struct TypeInfo;

class Object final : public Entity {
public:
    Object(ObjectHost& host, std::string name);
    ~Object() override;

    World& world() const { return *world_; }
    ObjectHost& host() const { return *host_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer & 31; }

    // The object's own flag, and whether it and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Object* newParent, bool worldPositionStays = true);
    const std::vector<Object*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Object* GetChild(size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    int siblingIndex() const;
    bool IsChildOf(const Object& ancestor) const;
    // "Canvas/Dialogs/Pause" from the root.
    std::string Path() const;
    // A descendant by a relative path of child names ("Dialogs/Pause"); null when absent.
    Object* FindChild(std::string_view relativePath) const;

    // Components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // By registered type name (or a base type's registered name).
    Component* GetComponent(std::string_view typeName) const;
    // This object first, then descendants depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Objects marked so are kept when another scene loads.
    bool survivesSceneLoad() const { return survives_; }
    // Built by the scene reader and not yet part of the running scene.
    bool IsStaged() const { return staged_; }

private:
    friend class World;
    friend class Component;
    ObjectHost* host_;
    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the world when the object joins the scene
    bool survives_ = false;
    bool staged_ = false;          // built by the scene reader, no lifecycle moment yet
    bool previousActive_ = false;  // the world's scratch flag while an activation change runs
    uint32_t hostIndex_ = 0;       // where the host keeps it, so freeing it needs no search
    Transform transform_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Component* AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type);
    void RefreshActiveInHierarchy(bool parentActive);
    template <class T>
    static void CollectInChildren(const Object& o, std::vector<T*>& out, bool includeInactive);
};

}  // namespace engine

#include "engine/core/object_inl.h"
