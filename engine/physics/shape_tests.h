#pragma once
// Exact tests of one collider's shape, meshes included, against a query primitive, another
// collider or a ray.
#include "engine/physics/physics_proxies.h"

namespace engine::detail {

// Shapes this close count as touching, so a sphere resting on a surface reports it.
inline constexpr float kTouchTolerance = 1e-3f;

// `shape` is in world space; `pose` is the collider's world pose.
bool Touches(const ColliderProxy& proxy, const btTransform& pose, const geometry::Shape& shape,
             float tolerance = kTouchTolerance);
// Two colliders; a mesh against a mesh never touches.
bool Touches(const ColliderProxy& a, const btTransform& poseA, const ColliderProxy& b,
             const btTransform& poseB, float tolerance = kTouchTolerance);
// The nearest hit of a world ray; `triangle` is the mesh triangle hit, or -1.
bool Raycast(const ColliderProxy& proxy, const btTransform& pose, const geometry::Ray& ray,
             geometry::RayHit& hit, int& triangle);

}  // namespace engine::detail
