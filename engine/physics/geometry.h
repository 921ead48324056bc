#pragma once
// World-space primitive shapes and the exact tests the physics queries and trigger contacts run
// on them: rays against shapes and "do these two shapes touch" within a small tolerance. Plain
// math on engine types, independent of the simulation library.
#include "engine/math/math.h"

namespace engine::geometry {

struct Sphere {
    Vector3 center;
    float radius = 0;
};

// The points within `radius` of the segment a-b.
struct Capsule {
    Vector3 a;
    Vector3 b;
    float radius = 0;
};

// An oriented box: unit axes and the half size along each.
struct Box {
    Vector3 center;
    Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 half;
};

struct Triangle {
    Vector3 a;
    Vector3 b;
    Vector3 c;
};

enum class ShapeKind : uint8_t { None, Sphere, Capsule, Box };

// One of the primitives above.
struct Shape {
    ShapeKind kind = ShapeKind::None;
    Sphere sphere;
    Capsule capsule;
    Box box;

    static Shape Of(const Sphere& s);
    static Shape Of(const Capsule& c);
    static Shape Of(const Box& b);
};

// `direction` is unit length; hits lie within [0, maxDistance].
struct Ray {
    Vector3 origin;
    Vector3 direction;
    float maxDistance = 0;
};

struct RayHit {
    float distance = 0;
    Vector3 normal;
};

// A ray that starts inside a solid shape does not hit it; triangles are hit from either side.
bool Intersect(const Ray& ray, const Sphere& sphere, RayHit& hit);
bool Intersect(const Ray& ray, const Capsule& capsule, RayHit& hit);
bool Intersect(const Ray& ray, const Box& box, RayHit& hit);
bool Intersect(const Ray& ray, const Triangle& triangle, RayHit& hit);
bool Intersect(const Ray& ray, const Shape& shape, RayHit& hit);

Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b);
Vector3 ClosestPointOnBox(const Box& box, Vector3 p);
Vector3 ClosestPointOnTriangle(const Triangle& t, Vector3 p);
float SegmentSegmentDistance(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2);
float SegmentBoxDistance(Vector3 a, Vector3 b, const Box& box);
float SegmentTriangleDistance(Vector3 a, Vector3 b, const Triangle& t);

// True when the shapes overlap or lie within `tolerance` of each other.
bool Touch(const Shape& a, const Shape& b, float tolerance);
bool Touch(const Shape& shape, const Triangle& triangle, float tolerance);
bool BoxesTouch(const Box& a, const Box& b, float tolerance);
bool BoxTouchesTriangle(const Box& box, const Triangle& triangle, float tolerance);

// World-aligned bounds of a shape.
void Aabb(const Shape& shape, Vector3& min, Vector3& max);

}  // namespace engine::geometry
