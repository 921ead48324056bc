#pragma once
// The base of every collider. A collider takes part in queries, contacts and the simulation while
// it is enabled and its object is active; it follows its object's transform, scale included.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/physics/bounds.h"
#include "engine/physics/shape_desc.h"

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderProxy;
class PhysicsScene;
}  // namespace detail

class Collider : public Component {
public:
    static void Describe(TypeBuilder<Collider>& b);

    // A trigger reports overlaps (OnTriggerEnter / OnTriggerExit) and never blocks anything.
    bool isTrigger = false;

    // The world-aligned box around the collider as its object stands now.
    Bounds bounds() const;
    // The rigid body this collider moves with: one on its object or the nearest ancestor.
    Rigidbody* attachedRigidbody() const;

    // Field changes made from code are picked up at the next physics step; these apply at once.
    void SetIsTrigger(bool trigger);

    // The shape this collider stands for; a plain Collider has none.
    virtual void DescribeShape(ShapeDesc& out) const;

    void OnEnable() final;
    void OnDisable() final;

    // The physics world's record of this collider; null while it takes no part.
    detail::ColliderProxy* physicsProxy() const { return proxy_; }

protected:
    // Subclasses call this after changing their shape fields outside a step.
    void ShapeChanged();

private:
    friend class detail::PhysicsScene;
    detail::ColliderProxy* proxy_ = nullptr;  // owned by the physics world while registered
};

}  // namespace engine
