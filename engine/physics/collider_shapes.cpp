/*
 * Turns a ShapeDesc and a scale into the Bullet shape used for simulation and into plain geometry
 * for measuring. Measure applies scale and minimum sizes for both, so BuildShape and WorldShape
 * agree on dimensions. Scale goes into the sizes, while the pose from ColliderPose carries only
 * position and rotation. Meshes take a separate path: BuildMesh scales a copy of the vertices, and
 * WorldShape returns an empty shape for them.
 */
#include "engine/physics/collider_shapes.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/physics/bullet_convert.h"
#include "engine/core/transform.h"

namespace engine::detail {
namespace {

// Shapes thinner than this would make the simulation unstable.
constexpr float kMinExtent = 1e-4f;
// The simulation keeps a margin inside box shapes; small boxes get a smaller one.
constexpr float kBoxMargin = 0.04f;

struct Dimensions {
    Vector3 half;
    float radius = 0;
    float halfSegment = 0;  // capsule: half the distance between the cap centres
    int axis = 1;
};

Vector3 AbsScale(Vector3 s) {
    return {Abs(s.x), Abs(s.y), Abs(s.z)};
}

// Fields that a kind does not use keep their defaults. Sizes and scale are taken as absolute
// values, so a mirrored object still gets positive dimensions.
Dimensions Measure(const ShapeDesc& desc, Vector3 scale) {
    const Vector3 s = AbsScale(scale);
    Dimensions d;
    switch (desc.kind) {
        case ColliderShapeKind::Box: {
            const Vector3 size = engine::Scale(AbsScale(desc.size), s);
            d.half = {Max(size.x * 0.5f, kMinExtent), Max(size.y * 0.5f, kMinExtent),
                      Max(size.z * 0.5f, kMinExtent)};
            break;
        }
        case ColliderShapeKind::Sphere:
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, 2, 3)
            // becomes 1.5.
            d.radius = Max(Abs(desc.radius) * Max(s.x, Max(s.y, s.z)), kMinExtent);
            break;
        case ColliderShapeKind::Capsule: {
            d.axis = desc.character ? 1 : desc.direction;
            // The two axes across the capsule; for axis 1 they are 2 and 0.
            const int u = (d.axis + 1) % 3;
            const int v = (d.axis + 2) % 3;
            const float across = desc.character ? Max(s.x, s.z) : Max(s[u], s[v]);
            d.radius = Max(Abs(desc.radius) * across, kMinExtent);
            // The height never drops below the two caps, which keeps halfSegment from going
            // negative. Radius 0.5 and height 2 under scale (1, 2, 1) give height 4 and
            // halfSegment 1.5; an unscaled height of 0.6 is raised to 1 and leaves a sphere.
            const float height = Max(Abs(desc.height) * s[d.axis], 2.0f * d.radius);
            d.halfSegment = height * 0.5f - d.radius;
            break;
        }
        case ColliderShapeKind::Mesh:
        case ColliderShapeKind::None:
            break;
    }
    return d;
}

// Bullet takes the distance between the cap centres as a capsule's height, not the end-to-end
// length.
std::unique_ptr<btConvexShape> MakeCapsule(int axis, float radius, float halfSegment) {
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, 2.0f * halfSegment);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, 2.0f * halfSegment);
        default:
            return std::make_unique<btCapsuleShape>(radius, 2.0f * halfSegment);
    }
}

bool BuildMesh(ColliderProxy& proxy, std::string& error) {
    const ShapeDesc& desc = proxy.desc;
    // Missing or empty lists fail with no message; only malformed indices fill in error.
    if (!desc.vertices || !desc.triangles) return false;
    const auto& vertices = *desc.vertices;
    const auto& triangles = *desc.triangles;
    if (triangles.empty()) return false;
    if (triangles.size() % 3 != 0) {
        error = "the triangle list holds " + std::to_string(triangles.size()) +
                " indices, not a multiple of 3";
        return false;
    }
    // Bullet follows these indices without a range check, so a bad one has to be caught here.
    for (size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size()) {
            error = "triangle index " + std::to_string(triangles[i]) + " at " + std::to_string(i) +
                    " is outside the " + std::to_string(vertices.size()) + " vertices";
            return false;
        }
    }
    auto mesh = std::make_unique<MeshData>();
    mesh->vertices.reserve(vertices.size() * 3);
    for (Vector3 v : vertices) {
        // The signed scale is used here, so a mirrored object gets mirrored vertices.
        const Vector3 scaled = engine::Scale(v, proxy.scale);
        mesh->vertices.push_back(scaled.x);
        mesh->vertices.push_back(scaled.y);
        mesh->vertices.push_back(scaled.z);
    }
    mesh->indices = triangles;
    // The array stores pointers into both vectors and copies nothing, so they must not be resized
    // from here on.
    mesh->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles.size() / 3), mesh->indices.data(), 3 * sizeof(int),
        static_cast<int>(vertices.size()), mesh->vertices.data(), 3 * sizeof(btScalar));
    proxy.shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true, true);
    // The shape refers to the array by pointer, so the proxy keeps the mesh data alive. Moving the
    // unique_ptr does not change its address.
    proxy.mesh = std::move(mesh);
    return true;
}

}  // namespace

// Needs desc and scale set on the proxy. On false the proxy is left with no shape, because the old
// ones are dropped first.
bool BuildShape(ColliderProxy& proxy, std::string& error) {
    // The shape is released before the mesh data it points into.
    proxy.shape.reset();
    proxy.sweepShape.reset();
    proxy.mesh.reset();
    const ShapeDesc& desc = proxy.desc;
    const Dimensions d = Measure(desc, proxy.scale);
    switch (desc.kind) {
        case ColliderShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBullet(d.half));
            // A smallest half extent of 0.05 gives a margin of 0.0125; from 0.16 up it is the full
            // 0.04.
            box->setMargin(Min(kBoxMargin, 0.25f * Min(d.half.x, Min(d.half.y, d.half.z))));
            proxy.shape = std::move(box);
            break;
        }
        case ColliderShapeKind::Sphere:
            proxy.shape = std::make_unique<btSphereShape>(d.radius);
            break;
        case ColliderShapeKind::Capsule:
            proxy.shape = MakeCapsule(d.axis, d.radius, d.halfSegment);
            if (desc.character) {
                // Capping the skin at half the radius leaves the sweep capsule some thickness.
                // Radius 0.5 and skin 0.08 sweep with radius 0.42; a skin of 0.4 is cut to 0.25.
                // The segment is unchanged, so the gap is the same all round.
                proxy.sweepSkin = Clamp(desc.skinWidth, 0.0f, d.radius * 0.5f);
                proxy.sweepShape = MakeCapsule(1, d.radius - proxy.sweepSkin, d.halfSegment);
            }
            break;
        case ColliderShapeKind::Mesh:
            if (!BuildMesh(proxy, error)) return false;
            break;
        case ColliderShapeKind::None:
            return false;
    }
    // Leads from a Bullet shape back to its proxy, which must therefore stay at this address while
    // the shape lives.
    proxy.shape->setUserPointer(&proxy);
    return true;
}

btTransform ColliderPose(const ShapeDesc& desc, const Transform& transform) {
    // The centre offset follows the object's rotation and scale even for a character, whose
    // capsule itself stays upright.
    const Vector3 position = transform.TransformPoint(desc.center);
    const Quaternion rotation = desc.character ? Quaternion::Identity() : transform.rotation();
    return MakePose(position, rotation);
}

// The basis must be a pure rotation: its columns serve as unit axes, and scale is already in the
// dimensions.
geometry::Shape WorldShape(const ColliderProxy& proxy, const btTransform& pose) {
    const Dimensions d = Measure(proxy.desc, proxy.scale);
    const Vector3 center = FromBullet(pose.getOrigin());
    const btMatrix3x3& basis = pose.getBasis();
    switch (proxy.desc.kind) {
        case ColliderShapeKind::Box: {
            geometry::Box box;
            box.center = center;
            for (int i = 0; i < 3; ++i) box.axis[i] = FromBullet(basis.getColumn(i));
            box.half = d.half;
            return geometry::Shape::Of(box);
        }
        case ColliderShapeKind::Sphere:
            return geometry::Shape::Of(geometry::Sphere{center, d.radius});
        case ColliderShapeKind::Capsule: {
            const Vector3 along = FromBullet(basis.getColumn(d.axis)) * d.halfSegment;
            return geometry::Shape::Of(geometry::Capsule{center - along, center + along, d.radius});
        }
        case ColliderShapeKind::Mesh:
        case ColliderShapeKind::None:
            break;
    }
    return {};
}

// Points take the whole transform, box axes only its basis. Radii and half extents are copied as
// they are, so the transform must not scale.
geometry::Shape TransformShape(const geometry::Shape& shape, const btTransform& transform) {
    auto point = [&](Vector3 p) { return FromBullet(transform * ToBullet(p)); };
    auto direction = [&](Vector3 v) { return FromBullet(transform.getBasis() * ToBullet(v)); };
    geometry::Shape out = shape;
    switch (shape.kind) {
        case geometry::ShapeKind::Sphere:
            out.sphere.center = point(shape.sphere.center);
            break;
        case geometry::ShapeKind::Capsule:
            out.capsule.a = point(shape.capsule.a);
            out.capsule.b = point(shape.capsule.b);
            break;
        case geometry::ShapeKind::Box:
            out.box.center = point(shape.box.center);
            for (int i = 0; i < 3; ++i) out.box.axis[i] = direction(shape.box.axis[i]);
            break;
        case geometry::ShapeKind::None:
            break;
    }
    return out;
}

void WorldAabb(const ColliderProxy& proxy, const btTransform& pose, Vector3& min, Vector3& max) {
    // Bullet's box for a rotated mesh encloses its rotated local box and can be looser than the
    // vertices. A mesh without a built shape falls through to an empty shape.
    if (proxy.desc.kind == ColliderShapeKind::Mesh && proxy.shape) {
        btVector3 lo;
        btVector3 hi;
        proxy.shape->getAabb(pose, lo, hi);
        min = FromBullet(lo);
        max = FromBullet(hi);
        return;
    }
    geometry::Aabb(WorldShape(proxy, pose), min, max);
}

}  // namespace engine::detail
