/*
 * Answers overlap and ray questions for single colliders by splitting on the collider kind.
 * Primitive colliders are turned into world-space geometry and go straight to the geometry
 * functions. For a mesh, the query is moved into the mesh's local space instead, Bullet's triangle
 * walk picks the candidates, and a callback object runs the exact test on them and keeps the
 * result. Ray results are then turned back to world space.
 */
#include "engine/physics/shape_tests.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider_shapes.h"

namespace engine::detail {
namespace {

geometry::Triangle ToTriangle(const btVector3* t) {
    return {FromBullet(t[0]), FromBullet(t[1]), FromBullet(t[2])};
}

// Visits the mesh triangles near a primitive given in the mesh's local space; stops at the first
// one that touches.
class TouchingTriangle : public btTriangleCallback {
public:
    TouchingTriangle(const geometry::Shape& shape, float tolerance)
        : shape_(shape), tolerance_(tolerance) {}
    void processTriangle(btVector3* triangle, int, int) override {
        if (!found && geometry::Touch(shape_, ToTriangle(triangle), tolerance_)) found = true;
    }
    bool found = false;

private:
    // Held by reference, so the shape must outlive the callback; MeshTouches keeps both on its
    // stack.
    const geometry::Shape& shape_;
    float tolerance_;
};

class NearestTriangleHit : public btTriangleCallback {
public:
    explicit NearestTriangleHit(const geometry::Ray& ray) : ray_(ray) {}
    void processTriangle(btVector3* triangle, int, int triangleIndex) override {
        geometry::RayHit h;
        // Triangles do not arrive sorted by distance, so a later hit replaces the kept one only
        // when it is strictly nearer. The index test lets the first hit in, before hit.distance
        // means anything.
        if (geometry::Intersect(ray_, ToTriangle(triangle), h) &&
            (index < 0 || h.distance < hit.distance)) {
            hit = h;
            index = triangleIndex;
        }
    }
    geometry::RayHit hit;
    int index = -1;

private:
    const geometry::Ray& ray_;
};

bool MeshTouches(const ColliderProxy& mesh, const btTransform& pose, const geometry::Shape& shape,
                 float tolerance) {
    // Moving one primitive into mesh space is cheaper than moving the triangles out to the world.
    const geometry::Shape local = TransformShape(shape, pose.inverse());
    Vector3 lo;
    Vector3 hi;
    geometry::Aabb(local, lo, hi);
    // Without the pad, a triangle lying just outside the box but within tolerance would not be
    // visited.
    const Vector3 pad{tolerance, tolerance, tolerance};
    TouchingTriangle visit(local, tolerance);
    static_cast<const btConcaveShape*>(mesh.shape.get())
        ->processAllTriangles(&visit, ToBullet(lo - pad), ToBullet(hi + pad));
    return visit.found;
}

}  // namespace

bool Touches(const ColliderProxy& proxy, const btTransform& pose, const geometry::Shape& shape,
             float tolerance) {
    if (!proxy.shape) return false;
    if (proxy.desc.kind == ColliderShapeKind::Mesh)
        return MeshTouches(proxy, pose, shape, tolerance);
    return geometry::Touch(WorldShape(proxy, pose), shape, tolerance);
}

bool Touches(const ColliderProxy& a, const btTransform& poseA, const ColliderProxy& b,
             const btTransform& poseB, float tolerance) {
    if (!a.shape || !b.shape) return false;
    const bool meshA = a.desc.kind == ColliderShapeKind::Mesh;
    const bool meshB = b.desc.kind == ColliderShapeKind::Mesh;
    if (meshA && meshB) return false;
    if (meshA) return Touches(a, poseA, WorldShape(b, poseB), tolerance);
    // Either b is the mesh or neither is, so b can stay the proxy while a becomes a plain world
    // shape.
    return Touches(b, poseB, WorldShape(a, poseA), tolerance);
}

bool Raycast(const ColliderProxy& proxy, const btTransform& pose, const geometry::Ray& ray,
             geometry::RayHit& hit, int& triangle) {
    triangle = -1;
    if (!proxy.shape) return false;
    if (proxy.desc.kind != ColliderShapeKind::Mesh)
        return geometry::Intersect(ray, WorldShape(proxy, pose), hit);
    // In the mesh's own space the ray keeps its length: the pose has no scale.
    const btTransform inverse = pose.inverse();
    geometry::Ray local;
    local.origin = FromBullet(inverse * ToBullet(ray.origin));
    // Only the basis applies here: a direction turns with the pose but must not be shifted by its
    // origin.
    local.direction = FromBullet(inverse.getBasis() * ToBullet(ray.direction));
    local.maxDistance = ray.maxDistance;
    NearestTriangleHit visit(local);
    // performRaycast takes a segment, so the ray is cut off at maxDistance.
    const Vector3 end = local.origin + local.direction * local.maxDistance;
    static_cast<btBvhTriangleMeshShape*>(proxy.shape.get())
        ->performRaycast(&visit, ToBullet(local.origin), ToBullet(end));
    // On a mesh miss, hit keeps what the caller had in it.
    if (visit.index < 0) return false;
    hit.distance = visit.hit.distance;
    hit.normal = FromBullet(pose.getBasis() * ToBullet(visit.hit.normal));
    triangle = visit.index;
    return true;
}

}  // namespace engine::detail
