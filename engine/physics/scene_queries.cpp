/*
 * Answers ray, overlap and capsule-sweep queries against the scene's colliders. The visitor
 * classes adapt lambdas to Bullet's broadphase callbacks, ForEachCollider opens each candidate
 * object into its colliders, and a filter and an exact test settle each one. Raycast trims its ray
 * and then shares Nearest with Probe. Both Overlap forms and Check share Collect, which leaves its
 * answer in found_ until the next of these queries overwrites it. SweepCharacter uses Bullet's
 * convex sweep instead, with CharacterSweep choosing the hit.
 */
#include "engine/physics/scene_queries.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_tests.h"

namespace engine::detail {
namespace {

bool Accepts(const ColliderProxy& proxy, LayerMask mask, bool hitTriggers) {
    if (proxy.isTrigger && !hitTriggers) return false;
    // An interface trigger's transform is not where it is drawn: world queries never meet it.
    if (proxy.onInterface) return false;
    return mask.Contains(proxy.collider->object().layer());
}

template <class F>
class AabbVisitor : public btBroadphaseAabbCallback {
public:
    // Holds the visitor by reference, so the lambda has to outlive this object.
    explicit AabbVisitor(F& visit) : visit_(visit) {}
    bool process(const btBroadphaseProxy* proxy) override {
        return visit_(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

private:
    F& visit_;
};

// Supplies the inverse direction, signs and length that the broadphase reads to test a ray against
// its boxes; the base class does not work them out itself.
template <class F>
class RayVisitor : public btBroadphaseRayCallback {
public:
    RayVisitor(F& visit, Vector3 direction, float length) : visit_(visit) {
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse in place of a division by zero.
            m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        visit_(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // Candidates do not come in order of distance, so a hit must not end the walk: a later one
        // may be nearer.
        return true;
    }

private:
    F& visit_;
};

// Keeps the nearest hit of a character's sweep. Whole objects are turned away in needsCollision,
// single colliders in addSingleResult.
class CharacterSweep : public btCollisionWorld::ConvexResultCallback {
public:
    CharacterSweep(const Object& self, btVector3 direction) : self_(self), direction_(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kColliderObject) {
            const auto* p = static_cast<const ColliderProxy*>(object->getUserPointer());
            return !p->isTrigger && &p->collider->object() != &self_;
        }
        // A body may mix solid and trigger colliders, so it can be refused here only by its
        // object; its triggers are sorted out once the child that was hit is known.
        if (object->getUserIndex() == kBodyObject) {
            const auto* b = static_cast<const BodyProxy*>(object->getUserPointer());
            return &b->rigidbody->object() != &self_;
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        ColliderProxy* proxy = nullptr;
        if (object->getUserIndex() == kColliderObject) {
            proxy = static_cast<ColliderProxy*>(object->getUserPointer());
        } else if (object->getUserIndex() == kBodyObject) {
            const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
            // The index is read as the number of the child within the compound; without shape info
            // the first child is taken.
            const int child =
                result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
            proxy = ChildProxy(*body->compound, child);
        }
        if (!proxy || proxy->isTrigger || &proxy->collider->object() == &self_)
            return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface the capsule slides along or moves away from is not in its way.
        if (normal.dot(direction_) > -1e-4f) return m_closestHitFraction;
        if (result.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = result.m_hitFraction;
            hit.fraction = result.m_hitFraction;
            hit.normal = FromBullet(normal);
            // Despite the member's name, the sweep reports this point in world space, so it needs
            // no transform.
            hit.point = FromBullet(result.m_hitPointLocal);
            hit.proxy = proxy;
        }
        return m_closestHitFraction;
    }

    SweepHit hit;

private:
    const Object& self_;
    btVector3 direction_;
};

}  // namespace

SceneQueries::SceneQueries(PhysicsScene& scene) : scene_(scene) {
    // Collect clears the buffer without releasing it, so it allocates again only when a query
    // finds more than it has ever held.
    found_.reserve(32);
}

bool SceneQueries::ClipToWorld(Vector3 origin, Vector3 direction, float& length) {
    // Ends the ray where it leaves the bounds of every collider, so an endless ray keeps the
    // precision of a short one.
    btDbvtBroadphase& broadphase = scene_.broadphase();
    // Starting inside out lets the first box replace both corners.
    Vector3 lo{kInfinity, kInfinity, kInfinity};
    Vector3 hi{kNegativeInfinity, kNegativeInfinity, kNegativeInfinity};
    bool any = false;
    for (const btDbvt& set : broadphase.m_sets) {
        // The broadphase keeps more than one tree, and an empty one has no root to take bounds
        // from.
        if (!set.m_root) continue;
        lo = engine::Min(lo, FromBullet(set.m_root->volume.Mins()));
        hi = engine::Max(hi, FromBullet(set.m_root->volume.Maxs()));
        any = true;
    }
    if (!any) return false;
    float enter = 0;
    float exit = length;
    // Narrows the stretch of the ray inside the bounds axis by axis. Looking along x from 0 at
    // bounds from 5 to 7 gives enter 5 and exit 7, so even an infinite length ends up as 8. Bounds
    // behind the origin give a negative exit and no hit.
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this axis's faces never crosses them: it is either between them all
        // the way or misses.
        if (Abs(direction[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - origin[i]) / direction[i];
        float t2 = (hi[i] - origin[i]) / direction[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = Max(enter, t1);
        exit = Min(exit, t2);
        if (enter > exit) return false;
    }
    // The extra unit keeps a surface lying right on the bounds from being lost to rounding.
    length = Min(length, exit + 1.0f);
    return true;
}

// Tests the accepted colliders near the ray and returns the one hit first, or null. The outputs
// are written only when there is a hit.
template <class Accept>
ColliderProxy* SceneQueries::Nearest(const geometry::Ray& ray, Accept&& accept,
                                     geometry::RayHit& hit, int& triangle) {
    ColliderProxy* best = nullptr;
    auto test = [&](ColliderProxy& proxy, const btTransform& pose) {
        if (!accept(proxy)) return;
        geometry::RayHit h;
        int t = -1;
        if (!detail::Raycast(proxy, pose, ray, h, t)) return;
        // Equal distances go to the collider with the lower order, so the answer does not depend
        // on how the tree is walked.
        const bool nearer = !best || h.distance < hit.distance ||
                            (h.distance == hit.distance && proxy.order < best->order);
        if (!nearer) return;
        best = &proxy;
        hit = h;
        triangle = t;
    };
    auto visit = [&](const btCollisionObject& object) { ForEachCollider(object, test); };
    RayVisitor<decltype(visit)> visitor(visit, ray.direction, ray.maxDistance);
    // The end point needs a finite length, since infinity times a zero component is not a number.
    // Raycast ensures this through ClipToWorld; Probe passes on the length it is given.
    scene_.broadphase().rayTest(ToBullet(ray.origin),
                                ToBullet(ray.origin + ray.direction * ray.maxDistance), visitor);
    return best;
}

bool SceneQueries::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                           bool hitTriggers, RaycastHit* hit) {
    const Vector3 dir = direction.Normalized();
    // Written as a negation so that a distance that is not a number is refused too.
    if (dir == Vector3::Zero() || !(maxDistance >= 0)) return false;
    float length = maxDistance;
    if (!ClipToWorld(origin, dir, length)) return false;
    geometry::RayHit nearest;
    int triangle = -1;
    ColliderProxy* best = Nearest(
        geometry::Ray{origin, dir, length},
        [&](const ColliderProxy& proxy) { return Accepts(proxy, mask, hitTriggers); }, nearest,
        triangle);
    if (!best) return false;
    // Callers that only need a yes or no pass null.
    if (hit) {
        hit->point = origin + dir * nearest.distance;
        hit->normal = nearest.normal;
        hit->distance = nearest.distance;
        hit->collider = best->collider;
        hit->triangleIndex = triangle;
    }
    return true;
}

bool SceneQueries::Probe(Vector3 origin, Vector3 direction, float length, const Object& ignore,
                         geometry::RayHit& hit) {
    int triangle = -1;
    return Nearest(
               geometry::Ray{origin, direction, length},
               [&](const ColliderProxy& proxy) {
                   return !proxy.isTrigger && &proxy.collider->object() != &ignore;
               },
               hit, triangle) != nullptr;
}

void SceneQueries::Collect(const geometry::Shape& shape, LayerMask mask, bool hitTriggers,
                           bool firstOnly) {
    found_.clear();
    Vector3 lo;
    Vector3 hi;
    geometry::Aabb(shape, lo, hi);
    // The search box is widened a little so that colliders just beyond the shape's own box still
    // reach the exact test.
    const Vector3 pad{kTouchTolerance, kTouchTolerance, kTouchTolerance};
    auto test = [&](ColliderProxy& proxy, const btTransform& pose) {
        // ForEachCollider goes through every child of a compound, so this check is what stops the
        // testing once a first hit is stored.
        if (firstOnly && !found_.empty()) return;
        if (!Accepts(proxy, mask, hitTriggers)) return;
        if (Touches(proxy, pose, shape)) found_.push_back(&proxy);
    };
    auto visit = [&](const btCollisionObject& object) {
        ForEachCollider(object, test);
        return !(firstOnly && !found_.empty());
    };
    AabbVisitor<decltype(visit)> visitor(visit);
    scene_.broadphase().aabbTest(ToBullet(lo - pad), ToBullet(hi + pad), visitor);
    if (!firstOnly) {
        // The tree yields candidates in its own order; sorting restores a stable one. A check for
        // the first hit does not need it.
        std::sort(found_.begin(), found_.end(), [](const ColliderProxy* a, const ColliderProxy* b) {
            return a->order < b->order;
        });
    }
}

int SceneQueries::Overlap(const geometry::Shape& shape, LayerMask mask, bool hitTriggers,
                          std::vector<Collider*>& results) {
    Collect(shape, mask, hitTriggers, false);
    results.clear();
    for (ColliderProxy* proxy : found_) results.push_back(proxy->collider);
    return static_cast<int>(results.size());
}

int SceneQueries::Overlap(const geometry::Shape& shape, LayerMask mask, bool hitTriggers,
                          std::span<Collider*> results) {
    Collect(shape, mask, hitTriggers, false);
    // Hits that do not fit are dropped from the end of the order, and the return value counts
    // those written: six hits and four slots return 4.
    const size_t count = Min(results.size(), found_.size());
    for (size_t i = 0; i < count; ++i) results[i] = found_[i]->collider;
    return static_cast<int>(count);
}

bool SceneQueries::Check(const geometry::Shape& shape, LayerMask mask, bool hitTriggers) {
    Collect(shape, mask, hitTriggers, true);
    return !found_.empty();
}

bool SceneQueries::SweepCharacter(const ColliderProxy& character, Vector3 from, Vector3 to,
                                  SweepHit& hit) {
    if (!character.sweepShape) return false;
    const btVector3 start = ToBullet(from);
    const btVector3 end = ToBullet(to);
    btVector3 direction = end - start;
    // Below about 1e-7 in length there is no usable direction, and normalizing would divide by
    // almost nothing.
    if (direction.length2() < 1e-14f) return false;
    direction.normalize();
    CharacterSweep sweep(character.collider->object(), direction);
    // Both poses have no rotation, so the shape slides from start to end without turning.
    const btTransform fromPose(btQuaternion::getIdentity(), start);
    const btTransform toPose(btQuaternion::getIdentity(), end);
    scene_.dynamics().convexSweepTest(character.sweepShape.get(), fromPose, toPose, sweep);
    // On a miss the caller's hit is left untouched.
    if (!sweep.hit.proxy) return false;
    hit = sweep.hit;
    return true;
}

}  // namespace engine::detail
