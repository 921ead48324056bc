#pragma once
// Turns a collider's shape description and its object's scale into the simulation shape and into
// the world-space primitive that queries and trigger contacts test exactly.
#include <string>

#include "engine/physics/physics_proxies.h"

namespace engine {
class Transform;
}

namespace engine::detail {

// Builds proxy.shape (with the mesh data or sweep capsule it needs) from proxy.desc and
// proxy.scale. False when there is nothing to build; `error` says why for a bad mesh.
bool BuildShape(ColliderProxy& proxy, std::string& error);

// The world pose of the collider's shape: its object's pose moved to the (scaled) centre.
btTransform ColliderPose(const ShapeDesc& desc, const Transform& transform);

// The collider's primitive at `pose`; ShapeKind::None for a mesh.
geometry::Shape WorldShape(const ColliderProxy& proxy, const btTransform& pose);

// A primitive moved by a rigid transform.
geometry::Shape TransformShape(const geometry::Shape& shape, const btTransform& transform);

// The world-aligned bounds of the collider's shape at `pose`.
void WorldAabb(const ColliderProxy& proxy, const btTransform& pose, Vector3& min, Vector3& max);

}  // namespace engine::detail
