/*
 * Answers ray and overlap queries against a world's physics scene. Each query gets the scene
 * through SyncedScene, so that moved transforms are seen, settles whether triggers count, and
 * passes a ray or shape to the scene's queries. In a world without physics the answer is false or
 * 0. Linecast and the shorter Raycast both end in the full Raycast.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/scene_queries.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// The scene, synced with the transforms; null in a world without physics.
detail::PhysicsScene* SyncedScene(World& world) {
    auto* physics = world.FindService<PhysicsWorld>();
    if (!physics) return nullptr;
    physics->scene().SyncIfStale();
    return &physics->scene();
}

// Only UseGlobal consults the scene's setting; Collide and Ignore override it for this one query.
bool HitTriggers(const detail::PhysicsScene& scene, QueryTriggers triggers) {
    if (triggers == QueryTriggers::UseGlobal) return scene.queriesHitTriggers();
    return triggers == QueryTriggers::Collide;
}

geometry::Shape BoxShape(Vector3 center, Vector3 halfExtents, Quaternion orientation) {
    geometry::Box box;
    box.center = center;
    // Rotating by a quaternion that is not unit length could stretch the axes, and Box needs them
    // to be unit length.
    const Quaternion q = orientation.Normalized();
    box.axis[0] = q * Vector3::Right();
    box.axis[1] = q * Vector3::Up();
    box.axis[2] = q * Vector3::Forward();
    // A negative half extent is mirrored rather than rejected: -2 acts as 2.
    box.half = {Abs(halfExtents.x), Abs(halfExtents.y), Abs(halfExtents.z)};
    return geometry::Shape::Of(box);
}

// A negative radius becomes 0, which leaves a single point to test.
geometry::Shape SphereShape(Vector3 center, float radius) {
    return geometry::Shape::Of(geometry::Sphere{center, Max(0.0f, radius)});
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

namespace Physics {

// LayerByName gives a negative index when the project has no such layer; no layer is then
// excluded.
LayerMask DefaultQueryMask(World& world) {
    const int ignored = world.buildList().LayerByName("Ignore Raycast");
    return ignored < 0 ? LayerMask::All() : ~LayerMask::FromLayer(ignored);
}

bool Raycast(World& world, Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
             RaycastHit* hit, QueryTriggers triggers) {
    // Reset before the scene is looked up, so the caller never keeps an old hit, even in a world
    // without physics.
    if (hit) *hit = RaycastHit{};
    detail::PhysicsScene* scene = SyncedScene(world);
    if (!scene) return false;
    return scene->queries().Raycast(origin, direction, maxDistance, mask,
                                    HitTriggers(*scene, triggers), hit);
}

bool Raycast(World& world, Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit) {
    return Raycast(world, origin, direction, maxDistance, DefaultQueryMask(world), hit);
}

bool Linecast(World& world, Vector3 from, Vector3 to, LayerMask mask, RaycastHit* hit,
              QueryTriggers triggers) {
    const Vector3 along = to - from;
    const float length = along.Length();
    // A segment this short has no usable direction, and dividing by its length could give infinite
    // or undefined values. The hit is reset here because the Raycast that would do so is skipped.
    if (length < 1e-6f) {
        if (hit) *hit = RaycastHit{};
        return false;
    }
    // From (0, 0, 0) to (0, 0, 4) this casts along (0, 0, 1) with a reach of 4, so nothing beyond
    // `to` is reported.
    return Raycast(world, from, along / length, length, mask, hit, triggers);
}

int OverlapSphere(World& world, Vector3 center, float radius, LayerMask mask,
                  std::vector<Collider*>& results, QueryTriggers triggers) {
    results.clear();
    detail::PhysicsScene* scene = SyncedScene(world);
    if (!scene) return 0;
    return scene->queries().Overlap(SphereShape(center, radius), mask,
                                    HitTriggers(*scene, triggers), results);
}

// Unlike the vector form, this does not clear the buffer first: without physics it returns 0 and
// leaves the old entries, so read only as many as the returned count.
int OverlapSphere(World& world, Vector3 center, float radius, LayerMask mask,
                  std::span<Collider*> results, QueryTriggers triggers) {
    detail::PhysicsScene* scene = SyncedScene(world);
    if (!scene) return 0;
    return scene->queries().Overlap(SphereShape(center, radius), mask,
                                    HitTriggers(*scene, triggers), results);
}

bool CheckSphere(World& world, Vector3 center, float radius, LayerMask mask,
                 QueryTriggers triggers) {
    detail::PhysicsScene* scene = SyncedScene(world);
    if (!scene) return false;
    return scene->queries().Check(SphereShape(center, radius), mask, HitTriggers(*scene, triggers));
}

int OverlapBox(World& world, Vector3 center, Vector3 halfExtents, Quaternion orientation,
               LayerMask mask, std::vector<Collider*>& results, QueryTriggers triggers) {
    // Cleared before the scene check, so a world without physics also leaves the list empty.
    results.clear();
    detail::PhysicsScene* scene = SyncedScene(world);
    if (!scene) return 0;
    return scene->queries().Overlap(BoxShape(center, halfExtents, orientation), mask,
                                    HitTriggers(*scene, triggers), results);
}

bool CheckBox(World& world, Vector3 center, Vector3 halfExtents, Quaternion orientation,
              LayerMask mask, QueryTriggers triggers) {
    detail::PhysicsScene* scene = SyncedScene(world);
    if (!scene) return false;
    return scene->queries().Check(BoxShape(center, halfExtents, orientation), mask,
                                  HitTriggers(*scene, triggers));
}

}  // namespace Physics
}  // namespace engine
