// The exact shape tests behind queries and trigger contacts.
#include "engine/physics/geometry.h"

#include <gtest/gtest.h>

namespace engine::geometry {
namespace {

// The axes stay at the struct's defaults, right, up and forward, so `half` is measured along the
// world axes.
Box AxisBox(Vector3 center, Vector3 half) {
    Box b;
    b.center = center;
    b.half = half;
    return b;
}

// Only the axes are rotated; the centre and half sizes are unchanged. A unit quaternion keeps the
// three axes unit length and at right angles, as Box requires.
Box TurnedBox(Vector3 center, Vector3 half, Quaternion q) {
    Box b = AxisBox(center, half);
    b.axis[0] = q * Vector3::Right();
    b.axis[1] = q * Vector3::Up();
    b.axis[2] = q * Vector3::Forward();
    return b;
}

// Expected distances run from the ray's origin to the surface. The cap case starts at y = 4 above
// a capsule whose top is 1 + 0.5 = 1.5, giving 2.5; the wall case goes from x = 2 to the side at
// 0.5, giving 1.5. The inside case at y = 1.2 lies past the segment's end but still within the
// rounded cap.
TEST(PhysicsGeometry, RaysHitSurfacesFromOutsideOnly) {
    const Box box = AxisBox({0, 0, 0}, {1, 1, 1});
    const Sphere sphere{{0, 0, 0}, 1};
    const Capsule capsule{{0, -1, 0}, {0, 1, 0}, 0.5f};
    const Triangle tri{{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}};
    struct Case {
        const char* name;
        Shape shape;
        Ray ray;
        bool hits;
        float distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {"box from above", Shape::Of(box), {{0, 3, 0}, {0, -1, 0}, 5}, true, 2, {0, 1, 0}},
        {"box out of reach", Shape::Of(box), {{0, 3, 0}, {0, -1, 0}, 1.9f}, false, 0, {}},
        {"box from inside", Shape::Of(box), {{0, 0, 0}, {1, 0, 0}, 5}, false, 0, {}},
        {"box pointing away", Shape::Of(box), {{3, 0, 0}, {1, 0, 0}, 5}, false, 0, {}},
        {"sphere side", Shape::Of(sphere), {{-3, 0, 0}, {1, 0, 0}, 5}, true, 2, {-1, 0, 0}},
        {"sphere from inside", Shape::Of(sphere), {{0, 0.5f, 0}, {0, 1, 0}, 5}, false, 0, {}},
        {"capsule cap", Shape::Of(capsule), {{0, 4, 0}, {0, -1, 0}, 5}, true, 2.5f, {0, 1, 0}},
        {"capsule wall", Shape::Of(capsule), {{2, 0.3f, 0}, {-1, 0, 0}, 5}, true, 1.5f, {1, 0, 0}},
        {"capsule from inside", Shape::Of(capsule), {{0, 1.2f, 0}, {1, 0, 0}, 5}, false, 0, {}},
    };
    for (const Case& c : cases) {
        RayHit hit;
        EXPECT_EQ(Intersect(c.ray, c.shape, hit), c.hits) << c.name;
        // For a miss the distance and normal in the table are only placeholders, so they are not
        // compared.
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f) << c.name;
        EXPECT_TRUE(ApproxEqual(hit.normal, c.normal, 1e-5f)) << c.name << " " << hit.normal;
    }
    // Triangles are hit from either side, with the normal facing the ray.
    RayHit hit;
    ASSERT_TRUE(Intersect(Ray{{0, -2, 0}, {0, 1, 0}, 5}, tri, hit));
    EXPECT_NEAR(hit.distance, 2, 1e-6f);
    EXPECT_TRUE(ApproxEqual(hit.normal, {0, -1, 0}));
    // At x = 3 the ray still crosses the triangle's plane within its reach, so only the test
    // against the edges can reject it.
    EXPECT_FALSE(Intersect(Ray{{3, 2, 0}, {0, -1, 0}, 5}, tri, hit));
}

// With a tolerance of 0.001, a gap of 0.002 must already fail. The ground's top is at y = 0, so
// the sphere at 0.052 with radius 0.05 misses. Turned by 45 degrees, the unit box reaches sqrt(2),
// about 1.414, along x: a neighbour whose face is at 2.4 - 1 = 1.4 touches it, and one at 1.5 does
// not.
TEST(PhysicsGeometry, TouchAcceptsContactWithinToleranceAndRejectsGaps) {
    const Shape ground = Shape::Of(AxisBox({0, -0.5f, 0}, {10, 0.5f, 10}));
    const Shape turned = Shape::Of(TurnedBox({0, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 45, 0)));
    struct Case {
        const char* name;
        Shape a;
        Shape b;
        bool touch;
    };
    const Case cases[] = {
        {"sphere resting on top", Shape::Of(Sphere{{0.3f, 0.05f, 0}, 0.05f}), ground, true},
        {"sphere 2 mm above", Shape::Of(Sphere{{0.3f, 0.052f, 0}, 0.05f}), ground, false},
        {"sphere beside turned box corner", Shape::Of(Sphere{{1.46f, 0, 0}, 0.05f}), turned, true},
        {"sphere clear of turned box", Shape::Of(Sphere{{1.5f, 0, 1.5f}, 0.05f}), turned, false},
        {"capsule lying on ground", Shape::Of(Capsule{{-1, 0.3f, 0}, {1, 0.3f, 0}, 0.3f}), ground,
         true},
        {"capsule above ground", Shape::Of(Capsule{{-1, 0.5f, 0}, {1, 0.6f, 0}, 0.3f}), ground,
         false},
        {"capsules crossing", Shape::Of(Capsule{{-1, 0, 0}, {1, 0, 0}, 0.2f}),
         Shape::Of(Capsule{{0, 0.35f, -1}, {0, 0.35f, 1}, 0.2f}), true},
        {"boxes edge to edge", turned, Shape::Of(AxisBox({2.4f, 0, 0}, {1, 1, 1})), true},
        {"boxes apart", turned, Shape::Of(AxisBox({2.5f, 0, 0}, {1, 1, 1})), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Touch(c.a, c.b, 1e-3f), c.touch) << c.name;
        // Each pair runs in both orders, because the answer must not depend on which kind of shape
        // comes first.
        EXPECT_EQ(Touch(c.b, c.a, 1e-3f), c.touch) << c.name << " (swapped)";
    }
}

TEST(PhysicsGeometry, ShapesAgainstTriangles) {
    const Triangle tri{{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}};
    EXPECT_TRUE(Touch(Shape::Of(Sphere{{0, 0.1f, 0}, 0.1f}), tri, 1e-3f));
    EXPECT_FALSE(Touch(Shape::Of(Sphere{{0, 0.12f, 0}, 0.1f}), tri, 1e-3f));
    // The centre lies in the triangle's own plane but about 1.34 from its nearest edge, so
    // distance to the plane alone would wrongly report contact.
    EXPECT_FALSE(Touch(Shape::Of(Sphere{{2, 0, 0}, 0.5f}), tri, 1e-3f));
    // A capsule piercing the face, and one passing beside its edge.
    EXPECT_TRUE(Touch(Shape::Of(Capsule{{0, -1, 0}, {0, 1, 0}, 0.01f}), tri, 1e-3f));
    // The capsule crosses the plane 0.5 beyond the edge at z = -1, which leaves a gap of 0.1
    // around its 0.4 radius.
    EXPECT_FALSE(Touch(Shape::Of(Capsule{{0, -1, -1.5f}, {0, 1, -1.5f}, 0.4f}), tri, 1e-3f));
    // A box resting on the face, a turned box dipping a corner through it, and one clear of it.
    EXPECT_TRUE(Touch(Shape::Of(AxisBox({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f})), tri, 1e-3f));
    // Unturned, a box at this height ends at y = 0.1 and misses, as the last case shows. Turned,
    // its lowest corner reaches about 0.85 below the centre, to roughly y = -0.25.
    EXPECT_TRUE(
        Touch(Shape::Of(TurnedBox({0, 0.6f, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(45, 0, 45))),
              tri, 1e-3f));
    EXPECT_FALSE(Touch(Shape::Of(AxisBox({0, 0.6f, 0}, {0.5f, 0.5f, 0.5f})), tri, 1e-3f));
}

TEST(PhysicsGeometry, DistancesBetweenSegmentsAndSolids) {
    EXPECT_NEAR(SegmentSegmentDistance({-1, 0, 0}, {1, 0, 0}, {0, 1, -1}, {0, 1, 1}), 1, 1e-6f);
    // These segments lie on one line, so the closest points are the ends at x = 1 and x = 3.
    EXPECT_NEAR(SegmentSegmentDistance({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}), 2, 1e-6f);
    const Box box = AxisBox({0, 0, 0}, {1, 1, 1});
    EXPECT_NEAR(SegmentBoxDistance({-3, 2, 0}, {3, 2, 0}, box), 1, 1e-4f);
    // The nearest box edge passes through (1, 1) and the segment follows x + y = 5, so the
    // distance is 3 / sqrt(2), met at the segment's midpoint.
    EXPECT_NEAR(SegmentBoxDistance({2, 3, 0}, {3, 2, 0}, box), std::sqrt(2.0f) * 1.5f, 1e-3f);
    EXPECT_EQ(SegmentBoxDistance({-3, 0, 0}, {3, 0, 0}, box), 0);
    const Triangle tri{{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}};
    EXPECT_NEAR(SegmentTriangleDistance({-2, 1, 0}, {2, 1, 0}, tri), 1, 1e-6f);
    // The segment passes through the face while its ends are 1 away and the nearest edges about
    // 0.45, so zero can only come from detecting the crossing itself.
    EXPECT_EQ(SegmentTriangleDistance({0, 1, 0}, {0, -1, 0}, tri), 0);
}

}  // namespace
}  // namespace engine::geometry
