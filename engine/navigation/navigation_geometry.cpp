/*
 * Turns the scene's fixed colliders into one flat list of world-space triangles, each with an area
 * number. The gathering function walks the active objects, filters their colliders and hands each
 * to the emitter that fits its shape. Boxes, spheres and capsules are built from their measures,
 * while mesh shapes supply their own triangles. All of them write through one small helper class,
 * which applies the object's transform and fixes the winding, so vertices, triangles and areas
 * stay in step.
 */
#include "engine/navigation/navigation_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/navigation/navigation_area.h"
#include "engine/physics/collider.h"
#include "engine/runtime/world.h"

namespace engine::detail {
namespace {

constexpr int kRings = 8;      // sphere and capsule latitude steps
constexpr int kSegments = 12;  // longitude steps

class Emitter {
public:
    Emitter(NavigationGeometry& out, const Transform& t, uint8_t area)
        : out_(out),
          position_(t.position()),
          rotation_(t.rotation()),
          scale_(t.lossyScale()),
          area_(area) {}

    Vector3 World(Vector3 local) const { return position_ + rotation_ * Scale(scale_, local); }
    float MaxScale() const {
        return std::max({std::abs(scale_.x), std::abs(scale_.y), std::abs(scale_.z)});
    }

    // A triangle wound so that its normal points along `outward` (the mesh builder reads the
    // winding to tell floors from ceilings).
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
        // Tested on points already in world space, so a mirroring (negative) scale, which turns
        // the winding round, is put right as well.
        if (Dot(Cross(b - a, c - a), outward) < 0) std::swap(b, c);
        // Vertices are not shared: each triangle adds nine floats of its own, so with 18 floats
        // stored the next indices are 6, 7 and 8.
        const int first = static_cast<int>(out_.vertices.size() / 3);
        for (Vector3 v : {a, b, c}) {
            out_.vertices.push_back(v.x);
            out_.vertices.push_back(v.y);
            out_.vertices.push_back(v.z);
        }
        out_.triangles.insert(out_.triangles.end(), {first, first + 1, first + 2});
        out_.areas.push_back(area_);
    }

private:
    // Held by reference, so the geometry must outlive the emitter.
    NavigationGeometry& out_;
    Vector3 position_;
    Quaternion rotation_;
    Vector3 scale_;
    uint8_t area_;
};

void EmitBox(Emitter& e, const ShapeDesc& s) {
    const Vector3 h = s.size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            // The two other axes span the face. For a size of (2, 1, 4) and axis 1, the top face
            // lies 0.5 above the centre, with corners at z ±2 (u) and x ±1 (v).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vector3 n, du, dv;
            n[axis] = side * h[axis];
            du[u] = h[u];
            dv[v] = h[v];
            const Vector3 c = s.center + n;
            const Vector3 p0 = e.World(c - du - dv), p1 = e.World(c + du - dv);
            const Vector3 p2 = e.World(c + du + dv), p3 = e.World(c - du + dv);
            // Both points go through the transform, so the translation cancels and the rotated,
            // scaled direction remains.
            const Vector3 outward = e.World(c) - e.World(s.center);
            e.Triangle(p0, p1, p2, outward);
            e.Triangle(p0, p2, p3, outward);
        }
    }
}

// A sphere (halfLength 0) or a capsule: two hemispheres `halfLength` apart along `axis`.
void EmitRound(Emitter& e, Vector3 center, float radius, float halfLength, int axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    auto point = [&](int ring, int segment) {
        // Latitude runs from -90 degrees at ring 0 to 90 at ring 8 in steps of 22.5; segments are
        // 30 degrees apart.
        const float lat = kPi * (static_cast<float>(ring) / kRings - 0.5f);
        const float lon = 2 * kPi * static_cast<float>(segment) / kSegments;
        Vector3 p;
        // Rings 0 to 3 shift down the axis and rings 4 to 8 up, which stretches the band between
        // rings 3 and 4 by twice halfLength. With halfLength 0 this is a plain sphere.
        p[axis] = radius * std::sin(lat) + (ring * 2 < kRings ? -halfLength : halfLength);
        p[u] = radius * std::cos(lat) * std::cos(lon);
        p[v] = radius * std::cos(lat) * std::sin(lon);
        return center + p;
    };
    // Rings below the middle belong to the lower cap; the band across the middle is the body.
    for (int ring = 0; ring < kRings; ++ring) {
        for (int segment = 0; segment < kSegments; ++segment) {
            const Vector3 a = point(ring, segment), b = point(ring, segment + 1);
            const Vector3 c = point(ring + 1, segment + 1), d = point(ring + 1, segment);
            Vector3 mid = (a + c) * 0.5f - center;
            mid[axis] = 0;  // outward from the long axis
            const Vector3 outward = e.World(center + mid) - e.World(center);
            // At the poles a ring shrinks to a point: a and b meet at ring 0, c and d at the last
            // ring. The triangle holding both would have no area, so each end band gives one
            // triangle per segment instead of two, 168 in all.
            if (ring > 0) e.Triangle(e.World(a), e.World(b), e.World(c), outward);
            if (ring < kRings - 1) e.Triangle(e.World(a), e.World(c), e.World(d), outward);
        }
    }
}

void EmitMesh(Emitter& e, const ShapeDesc& s) {
    if (!s.vertices || !s.triangles) return;
    const std::vector<Vector3>& v = *s.vertices;
    const std::vector<int>& t = *s.triangles;
    // One or two leftover indices at the end are ignored.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        // A triangle with an index out of range is dropped alone and the rest of the mesh still
        // bakes. Negatives are caught before the cast to an unsigned type.
        if (t[i] < 0 || t[i + 1] < 0 || t[i + 2] < 0) continue;
        const size_t a = static_cast<size_t>(t[i]), b = static_cast<size_t>(t[i + 1]),
                     c = static_cast<size_t>(t[i + 2]);
        if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
        // Walkable from above whichever way the triangle is wound.
        e.Triangle(e.World(v[a]), e.World(v[b]), e.World(v[c]), Vector3::Up());
    }
}

void EmitCollider(NavigationGeometry& out, const Collider& collider, uint8_t area) {
    ShapeDesc shape;
    collider.DescribeShape(shape);
    if (shape.character) return;
    Emitter e(out, collider.object().transform(), area);
    switch (shape.kind) {
        case ColliderShapeKind::Box:
            EmitBox(e, shape);
            break;
        case ColliderShapeKind::Sphere:
            EmitRound(e, shape.center, shape.radius, 0, 1);
            break;
        case ColliderShapeKind::Capsule: {
            // The height includes both caps: height 2 and radius 0.5 leave half a straight length
            // of 0.5. A height under twice the radius gives 0, a sphere.
            const float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
            // EmitRound indexes vectors with the axis, so it has to be 0, 1 or 2.
            EmitRound(e, shape.center, shape.radius, half, std::clamp(shape.direction, 0, 2));
            break;
        }
        case ColliderShapeKind::Mesh:
            EmitMesh(e, shape);
            break;
        case ColliderShapeKind::None:
            break;
    }
}

}  // namespace

void GatherNavigationGeometry(World& world, LayerMask layers, NavigationGeometry& out) {
    // Starts from empty, so geometry from an earlier gathering does not mix in.
    out = NavigationGeometry{};
    world.ForEachActive([&](Object& o) {
        if (!layers.Contains(o.layer())) return;
        const NavigationArea* areaTag = o.GetComponent<NavigationArea>();
        // One number serves all the object's colliders, 0 without a tag. The clamp holds even if
        // code set the field past its range (20 becomes 15), because the mesh has just one flag
        // bit for each area from 0 to 15.
        const uint8_t area = static_cast<uint8_t>(
            std::clamp(areaTag ? areaTag->area : 0, 0, NavigationArea::kMaxArea));
        for (const auto& c : o.components()) {
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            // The baked triangles do not follow later movement, so colliders attached to a
            // rigidbody are left out, as are triggers, which block nothing.
            if (!collider || collider->IsDestroyed() || !collider->enabled() ||
                collider->isTrigger || collider->attachedRigidbody())
                continue;
            EmitCollider(out, *collider, area);
        }
    });
}

}  // namespace engine::detail
