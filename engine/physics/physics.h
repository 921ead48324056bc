#pragma once
// Scene queries: rays, segments, sphere overlaps and box checks. Every query sees the transforms
// as they are at the call, filters by layer mask, and reports triggers as the world's
// queriesHitTriggers setting says unless told otherwise. Disabled colliders and colliders on
// inactive objects are never reported.
#include <span>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class World;

enum class QueryTriggers { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    int triangleIndex = -1;  // for mesh colliders

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

namespace Physics {

// Every layer except the one named "Ignore Raycast".
LayerMask DefaultQueryMask(World& world);

// The nearest hit along the ray within maxDistance (which may be kInfinity). A ray that starts
// inside a solid collider does not hit it.
bool Raycast(World& world, Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
             RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::UseGlobal);
bool Raycast(World& world, Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
             RaycastHit* hit = nullptr);
// The nearest hit on the segment from `from` to `to`.
bool Linecast(World& world, Vector3 from, Vector3 to, LayerMask mask, RaycastHit* hit = nullptr,
              QueryTriggers triggers = QueryTriggers::UseGlobal);

// The colliders touching the sphere, in the order they were created. `results` is cleared
// first; keep it between calls and the query allocates nothing.
int OverlapSphere(World& world, Vector3 center, float radius, LayerMask mask,
                  std::vector<Collider*>& results,
                  QueryTriggers triggers = QueryTriggers::UseGlobal);
// The same into a fixed buffer: the first results.size() colliders in creation order.
int OverlapSphere(World& world, Vector3 center, float radius, LayerMask mask,
                  std::span<Collider*> results, QueryTriggers triggers = QueryTriggers::UseGlobal);
bool CheckSphere(World& world, Vector3 center, float radius, LayerMask mask,
                 QueryTriggers triggers = QueryTriggers::UseGlobal);

int OverlapBox(World& world, Vector3 center, Vector3 halfExtents, Quaternion orientation,
               LayerMask mask, std::vector<Collider*>& results,
               QueryTriggers triggers = QueryTriggers::UseGlobal);
bool CheckBox(World& world, Vector3 center, Vector3 halfExtents, Quaternion orientation,
              LayerMask mask, QueryTriggers triggers = QueryTriggers::UseGlobal);

}  // namespace Physics
}  // namespace engine
