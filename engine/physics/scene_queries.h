#pragma once
// Rays, overlaps and character sweeps against the registered colliders. The broadphase picks the
// candidates; the exact tests in geometry.h decide. Results are reused buffers: steady-state
// queries allocate nothing.
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/physics_proxies.h"

namespace engine {
class Collider;
class Object;
struct RaycastHit;
}  // namespace engine

namespace engine::detail {

class PhysicsScene;

struct SweepHit {
    float fraction = 1;  // of the swept distance
    Vector3 point;
    Vector3 normal;  // from the surface towards the swept capsule
    ColliderProxy* proxy = nullptr;
};

class SceneQueries {
public:
    explicit SceneQueries(PhysicsScene& scene);

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                 bool hitTriggers, RaycastHit* hit);
    // Colliders touching the shape, in creation order.
    int Overlap(const geometry::Shape& shape, LayerMask mask, bool hitTriggers,
                std::vector<Collider*>& results);
    int Overlap(const geometry::Shape& shape, LayerMask mask, bool hitTriggers,
                std::span<Collider*> results);
    bool Check(const geometry::Shape& shape, LayerMask mask, bool hitTriggers);

    // Sweeps a character's capsule from `from` to `to` (capsule centres) against solid colliders
    // not on the character's own object; the nearest hit that is in the way.
    bool SweepCharacter(const ColliderProxy& character, Vector3 from, Vector3 to, SweepHit& hit);
    // The nearest solid surface along a short ray, ignoring colliders on `ignore`.
    bool Probe(Vector3 origin, Vector3 direction, float length, const Object& ignore,
               geometry::RayHit& hit);

    // Calls visit(proxy, pose) for every collider behind a broadphase object.
    template <class F>
    static void ForEachCollider(const btCollisionObject& object, F&& visit);

private:
    PhysicsScene& scene_;
    std::vector<ColliderProxy*> found_;

    void Collect(const geometry::Shape& shape, LayerMask mask, bool hitTriggers, bool firstOnly);
    template <class Accept>
    ColliderProxy* Nearest(const geometry::Ray& ray, Accept&& accept, geometry::RayHit& hit,
                           int& triangle);
    bool ClipToWorld(Vector3 origin, Vector3 direction, float& length);
};

template <class F>
void SceneQueries::ForEachCollider(const btCollisionObject& object, F&& visit) {
    if (object.getUserIndex() == kColliderObject) {
        auto* proxy = static_cast<ColliderProxy*>(object.getUserPointer());
        visit(*proxy, proxy->pose);
    } else if (object.getUserIndex() == kBodyObject) {
        const auto* body = static_cast<const BodyProxy*>(object.getUserPointer());
        const btCompoundShape& compound = *body->compound;
        const btTransform& pose = object.getWorldTransform();
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            ColliderProxy* child = ChildProxy(compound, i);
            if (child) visit(*child, pose * compound.getChildTransform(i));
        }
    }
}

}  // namespace engine::detail
