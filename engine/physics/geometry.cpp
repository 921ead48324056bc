/*
 * Answers exact distance, ray and touch questions for spheres, capsules, oriented boxes and
 * triangles. Touch and the Shape form of Intersect dispatch on the shape's kind. Tests between
 * spheres, capsules and triangles compare a distance between points or segments with the radii
 * plus a tolerance, while box against box or triangle looks for a separating axis. Rays need a
 * unit direction, and `hit` is written only when the result is true. Box axes must be unit length
 * and perpendicular, since coordinates in the box's frame come from plain dot products.
 */
#include "engine/physics/geometry.h"

#include <cmath>
#include <utility>

namespace engine::geometry {
namespace {

// Edges shared by two triangles must not let a ray slip through between them.
constexpr float kBarycentricSlack = 1e-6f;

// Gives coordinates along the box's own axes, measured from its centre, so the box becomes the
// range from -half to half.
Vector3 ToLocal(const Box& box, Vector3 p) {
    const Vector3 d = p - box.center;
    return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}

Vector3 ClampToHalf(Vector3 local, Vector3 half) {
    return {Clamp(local.x, -half.x, half.x), Clamp(local.y, -half.y, half.y),
            Clamp(local.z, -half.z, half.z)};
}

// Clamping leaves a point inside the box where it is, so the distance there is 0 and not negative.
float DistanceToBoxLocal(Vector3 local, Vector3 half) {
    return (local - ClampToHalf(local, half)).Length();
}

// Projection radius of a box onto an axis that need not be unit length.
float BoxRadius(const Box& box, Vector3 axis) {
    return box.half.x * Abs(Dot(box.axis[0], axis)) + box.half.y * Abs(Dot(box.axis[1], axis)) +
           box.half.z * Abs(Dot(box.axis[2], axis));
}

// Compares the distance from the sphere's centre to the other shape's core (point, segment or
// solid box) with the radii. A centre inside a box has distance 0 and so touches.
bool SphereTouches(const Sphere& s, const Shape& other, float tolerance) {
    switch (other.kind) {
        case ShapeKind::Sphere:
            return Distance(s.center, other.sphere.center) <=
                   s.radius + other.sphere.radius + tolerance;
        case ShapeKind::Capsule: {
            const Vector3 p = ClosestPointOnSegment(s.center, other.capsule.a, other.capsule.b);
            return Distance(s.center, p) <= s.radius + other.capsule.radius + tolerance;
        }
        case ShapeKind::Box:
            return DistanceToBoxLocal(ToLocal(other.box, s.center), other.box.half) <=
                   s.radius + tolerance;
        case ShapeKind::None:
            break;
    }
    return false;
}

bool CapsuleTouches(const Capsule& c, const Shape& other, float tolerance) {
    switch (other.kind) {
        case ShapeKind::Sphere:
            // Handed over with the roles changed, so sphere against capsule is worked out in one
            // place.
            return SphereTouches(other.sphere, Shape::Of(c), tolerance);
        case ShapeKind::Capsule:
            return SegmentSegmentDistance(c.a, c.b, other.capsule.a, other.capsule.b) <=
                   c.radius + other.capsule.radius + tolerance;
        case ShapeKind::Box:
            return SegmentBoxDistance(c.a, c.b, other.box) <= c.radius + tolerance;
        case ShapeKind::None:
            break;
    }
    return false;
}

}  // namespace

// `kind` and the matching member are set together, because the tests read just the member that
// `kind` names.
Shape Shape::Of(const Sphere& s) {
    Shape shape;
    shape.kind = ShapeKind::Sphere;
    shape.sphere = s;
    return shape;
}

Shape Shape::Of(const Capsule& c) {
    Shape shape;
    shape.kind = ShapeKind::Capsule;
    shape.capsule = c;
    return shape;
}

Shape Shape::Of(const Box& b) {
    Shape shape;
    shape.kind = ShapeKind::Box;
    shape.box = b;
    return shape;
}

// ---- closest points -----------------------------------------------------------------------------

Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = Dot(ab, ab);
    // A segment shorter than about 1e-6 is treated as the point `a`, which also keeps the division
    // below away from zero.
    if (len2 <= 1e-12f) return a;
    // For a = (0,0,0), b = (4,0,0) and p = (6,1,0) the ratio is 24 / 16 = 1.5, which clamps to 1
    // and gives `b`.
    return a + ab * Clamp01(Dot(p - a, ab) / len2);
}

// A point inside the box comes back as itself, apart from rounding; it is not pushed out to the
// surface.
Vector3 ClosestPointOnBox(const Box& box, Vector3 p) {
    const Vector3 local = ClampToHalf(ToLocal(box, p), box.half);
    return box.center + box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}

Vector3 ClosestPointOnTriangle(const Triangle& t, Vector3 p) {
    // Voronoi regions of the vertices, then the edges, then the face.
    const Vector3 ab = t.b - t.a;
    const Vector3 ac = t.c - t.a;
    const Vector3 ap = p - t.a;
    const float d1 = Dot(ab, ap);
    const float d2 = Dot(ac, ap);
    // Both edges lead away from the point here, so the corner itself is nearest.
    if (d1 <= 0 && d2 <= 0) return t.a;
    const Vector3 bp = p - t.b;
    const float d3 = Dot(ab, bp);
    const float d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return t.b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab, so the quotient is the position along that edge.
    // With a = (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-1,0), d1 = 4 and d3 = -12 give 4 /
    // 16, the point (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return t.a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - t.c;
    const float d5 = Dot(ab, cp);
    const float d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return t.c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return t.a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are the unscaled weights of the three corners. Their sum is the squared length
    // of the cross product of ab and ac, so it shrinks to zero as the triangle becomes flat.
    const float sum = va + vb + vc;
    if (Abs(sum) < 1e-20f) {
        // A degenerate (flat) triangle: the nearest of its edges.
        Vector3 best = ClosestPointOnSegment(p, t.a, t.b);
        for (Vector3 q : {ClosestPointOnSegment(p, t.b, t.c), ClosestPointOnSegment(p, t.c, t.a)})
            if ((q - p).SqrLength() < (best - p).SqrLength()) best = q;
        return best;
    }
    const float inv = 1.0f / sum;
    return t.a + ab * (vb * inv) + ac * (vc * inv);
}

// Finds the parameters s and t of the nearest points on the two segments, each from 0 to 1. It
// solves for s on the endless lines, clamps it, derives t, and if t leaves its range clamps that
// and solves s again. For (0,0,0)-(2,0,0) and (3,1,0)-(3,5,0), s comes out as 1.5 and becomes 1, t
// comes out as -0.25 and becomes 0, and the distance is about 1.414.
float SegmentSegmentDistance(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = Dot(d1, d1);
    const float e = Dot(d2, d2);
    const float f = Dot(d2, r);
    constexpr float kTiny = 1e-12f;
    float s = 0;
    float t = 0;
    if (a <= kTiny && e <= kTiny) return r.Length();
    if (a <= kTiny) {
        // The first segment is a point here, and the check above has ruled out that the second is
        // one too, so `e` can be divided by.
        t = Clamp01(f / e);
    } else {
        const float c = Dot(d1, r);
        if (e <= kTiny) {
            s = Clamp01(-c / a);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // For parallel segments the denominator vanishes and s may start anywhere; the
            // correction after t still moves it to a nearest point.
            s = denom > kTiny ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                // With t fixed at 1 this projects the far end q2 onto the first segment, as the
                // branch above does with p2 for t = 0.
                s = Clamp01((b - c) / a);
            }
        }
    }
    return Distance(p1 + d1 * s, p2 + d2 * t);
}

float SegmentBoxDistance(Vector3 a, Vector3 b, const Box& box) {
    // The distance from a point moving along the segment to a convex box is convex in the
    // segment parameter, so a golden-section search finds its minimum.
    const Vector3 la = ToLocal(box, a);
    const Vector3 lb = ToLocal(box, b);
    auto at = [&](float t) { return DistanceToBoxLocal(LerpUnclamped(la, lb, t), box.half); };
    constexpr float kRatio = 0.618034f;
    float lo = 0;
    float hi = 1;
    float x1 = hi - kRatio * (hi - lo);
    float x2 = lo + kRatio * (hi - lo);
    float f1 = at(x1);
    float f2 = at(x2);
    // The search samples only inner points, so both ends are measured here, as the minimum often
    // lies at an end.
    float best = Min(Min(at(0), at(1)), Min(f1, f2));
    // Each round keeps about 0.618 of the interval and reuses one of the two samples, so it costs
    // one new distance. After 40 rounds the interval is about 4e-9 long. A distance of 0 cannot be
    // beaten and ends the search early.
    for (int i = 0; i < 40 && best > 0; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = at(x1);
            best = Min(best, f1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = at(x2);
            best = Min(best, f2);
        }
    }
    // The smallest distance actually sampled, so apart from rounding it can lie slightly above the
    // true minimum but not below it.
    return best;
}

float SegmentTriangleDistance(Vector3 a, Vector3 b, const Triangle& t) {
    const Vector3 ab = b - a;
    const float len = ab.Length();
    // The ray needs a unit direction, which a segment of almost no length cannot give. Such a
    // segment goes straight to the distance tests.
    if (len > 1e-9f) {
        Ray ray{a, ab / len, len};
        RayHit hit;
        if (Intersect(ray, t, hit)) return 0.0f;
    }
    // When the segment does not pass through the triangle, the nearest pair of points involves an
    // end of the segment or an edge of the triangle, so these five distances cover the cases.
    float best = Distance(a, ClosestPointOnTriangle(t, a));
    best = Min(best, Distance(b, ClosestPointOnTriangle(t, b)));
    best = Min(best, SegmentSegmentDistance(a, b, t.a, t.b));
    best = Min(best, SegmentSegmentDistance(a, b, t.b, t.c));
    best = Min(best, SegmentSegmentDistance(a, b, t.c, t.a));
    return best;
}

// ---- rays ---------------------------------------------------------------------------------------

bool Intersect(const Ray& ray, const Sphere& sphere, RayHit& hit) {
    // With a unit direction the hit solves t*t + 2*b*t + c = 0, and the smaller root is the entry.
    // From (-5,0,0) along +x towards a unit sphere at the origin, b = -5 and c = 24, so disc = 1
    // and t = 4.
    const Vector3 m = ray.origin - sphere.center;
    const float b = Dot(m, ray.direction);
    const float c = Dot(m, m) - sphere.radius * sphere.radius;
    if (c < 0) return false;  // starts inside
    if (b > 0) return false;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0) return false;
    // Rounding can push the root just below zero for a start on the surface, so it is held at 0.
    const float t = Max(0.0f, -b - std::sqrt(disc));
    if (t > ray.maxDistance) return false;
    hit.distance = t;
    hit.normal = (ray.origin + ray.direction * t - sphere.center).Normalized();
    return true;
}

bool Intersect(const Ray& ray, const Capsule& capsule, RayHit& hit) {
    const Vector3 nearest = ClosestPointOnSegment(ray.origin, capsule.a, capsule.b);
    // Checked for the whole capsule first: a start inside it but outside an end sphere would
    // otherwise hit that sphere from within the capsule.
    if (Distance(ray.origin, nearest) < capsule.radius) return false;  // starts inside
    bool found = false;
    RayHit best;
    best.distance = kInfinity;
    RayHit h;
    if (Intersect(ray, Sphere{capsule.a, capsule.radius}, h) && h.distance < best.distance) {
        best = h;
        found = true;
    }
    if (Intersect(ray, Sphere{capsule.b, capsule.radius}, h) && h.distance < best.distance) {
        best = h;
        found = true;
    }
    // The side wall: the ray against the infinite cylinder, kept where it lies between the ends.
    const Vector3 d = capsule.b - capsule.a;
    const float dd = Dot(d, d);
    if (dd > 1e-12f) {
        const Vector3 m = ray.origin - capsule.a;
        const float md = Dot(m, d);
        const float nd = Dot(ray.direction, d);
        const float mn = Dot(m, ray.direction);
        // The quadratic of the side wall, scaled by dd to avoid dividing by the axis length. qa
        // falls to zero when the ray runs along the axis, and then only the end spheres can be
        // hit.
        const float qa = dd - nd * nd;
        const float qb = dd * mn - nd * md;
        const float qc = dd * (Dot(m, m) - capsule.radius * capsule.radius) - md * md;
        if (qa > 1e-12f) {
            const float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                const float t = (-qb - std::sqrt(disc)) / qa;
                // Position along the axis, also scaled by dd, so the wall reaches from 0 to dd.
                // For a = (0,0,0), b = (0,2,0), radius 1 and a ray from (-5,1,0) along +x, t = 4
                // and s = 2 of 4, halfway up.
                const float s = md + t * nd;
                if (t >= 0 && t <= ray.maxDistance && s >= 0 && s <= dd && t < best.distance) {
                    const Vector3 p = ray.origin + ray.direction * t;
                    best.distance = t;
                    best.normal = (p - (capsule.a + d * (s / dd))).Normalized();
                    found = true;
                }
            }
        }
    }
    if (found && best.distance <= ray.maxDistance) {
        hit = best;
        return true;
    }
    return false;
}

// Cuts the ray with the three pairs of parallel faces. It is inside the box from the latest entry
// to the earliest exit, and misses when that range is empty.
bool Intersect(const Ray& ray, const Box& box, RayHit& hit) {
    const Vector3 o = ToLocal(box, ray.origin);
    const Vector3 d{Dot(ray.direction, box.axis[0]), Dot(ray.direction, box.axis[1]),
                    Dot(ray.direction, box.axis[2])};
    float enter = kNegativeInfinity;
    float exit = kInfinity;
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them: it either misses the box or gets no
        // limit from this axis.
        if (Abs(d[i]) < 1e-12f) {
            if (Abs(o[i]) > box.half[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-box.half[i] - o[i]) * inv;
        float t2 = (box.half[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
            // The entry face looks against the ray: moving along +x enters through the -x face.
            enterSign = d[i] > 0 ? -1.0f : 1.0f;
        }
        exit = Min(exit, t2);
        if (enter > exit) return false;
    }
    if (enterAxis < 0 || enter < 0 || enter > ray.maxDistance) return false;  // inside or beyond
    hit.distance = enter;
    hit.normal = box.axis[enterAxis] * enterSign;
    return true;
}

bool Intersect(const Ray& ray, const Triangle& triangle, RayHit& hit) {
    const Vector3 e1 = triangle.b - triangle.a;
    const Vector3 e2 = triangle.c - triangle.a;
    const Vector3 p = Cross(ray.direction, e2);
    const float det = Dot(e1, p);
    // The ray lies parallel to the plane or the triangle has no area. The sign of det is not
    // tested, so both faces can be hit.
    if (Abs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    const Vector3 s = ray.origin - triangle.a;
    const float u = Dot(s, p) * inv;
    if (u < -kBarycentricSlack || u > 1 + kBarycentricSlack) return false;
    const Vector3 q = Cross(s, e1);
    const float v = Dot(ray.direction, q) * inv;
    if (v < -kBarycentricSlack || u + v > 1 + kBarycentricSlack) return false;
    const float t = Dot(e2, q) * inv;
    if (t < 0 || t > ray.maxDistance) return false;
    Vector3 n = Cross(e1, e2).Normalized();
    // Turned to face the ray, so the normal does not depend on the order of the corners.
    if (Dot(n, ray.direction) > 0) n = -n;
    hit.distance = t;
    hit.normal = n;
    return true;
}

bool Intersect(const Ray& ray, const Shape& shape, RayHit& hit) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return Intersect(ray, shape.sphere, hit);
        case ShapeKind::Capsule:
            return Intersect(ray, shape.capsule, hit);
        case ShapeKind::Box:
            return Intersect(ray, shape.box, hit);
        case ShapeKind::None:
            break;
    }
    return false;
}

// ---- touching -----------------------------------------------------------------------------------

bool BoxesTouch(const Box& a, const Box& b, float tolerance) {
    // Separating axes: the six face normals and the nine edge-pair directions.
    const Vector3 t = b.center - a.center;
    auto separated = [&](Vector3 axis) {
        const float len = axis.Length();
        if (len < 1e-6f) return false;  // parallel edges; covered by the face axes
        // Cross products are not unit length, which scales both sides by `len`, so the tolerance
        // is scaled too. Aligned boxes of half size 1 with centres 2.05 apart touch at tolerance
        // 0.1, since 2.05 is not above 2.1.
        return Abs(Dot(t, axis)) > BoxRadius(a, axis) + BoxRadius(b, axis) + tolerance * len;
    };
    for (int i = 0; i < 3; ++i) {
        if (separated(a.axis[i]) || separated(b.axis[i])) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (separated(Cross(a.axis[i], b.axis[j]))) return false;
        }
    }
    return true;
}

// Tries up to 13 axes: the three box axes, the triangle's normal and the nine cross products of
// box axes and edges. One gap is enough to say no.
bool BoxTouchesTriangle(const Box& box, const Triangle& triangle, float tolerance) {
    const Vector3 v0 = triangle.a - box.center;
    const Vector3 v1 = triangle.b - box.center;
    const Vector3 v2 = triangle.c - box.center;
    auto separated = [&](Vector3 axis) {
        const float len = axis.Length();
        // An axis of almost no length, from a flat triangle or an edge parallel to a box axis, can
        // prove no gap and is passed over.
        if (len < 1e-9f) return false;
        const float p0 = Dot(v0, axis);
        const float p1 = Dot(v1, axis);
        const float p2 = Dot(v2, axis);
        const float r = BoxRadius(box, axis) + tolerance * len;
        // Corners are measured from the box's centre, so the box covers -r to r on the axis, and a
        // gap means all three corners lie beyond one end.
        return Min(p0, Min(p1, p2)) > r || Max(p0, Max(p1, p2)) < -r;
    };
    const Vector3 edges[3] = {v1 - v0, v2 - v1, v0 - v2};
    for (const Vector3& axis : box.axis)
        if (separated(axis)) return false;
    if (separated(Cross(edges[0], edges[1]))) return false;
    for (const Vector3& axis : box.axis) {
        for (const Vector3& edge : edges)
            if (separated(Cross(axis, edge))) return false;
    }
    return true;
}

// A box against a sphere or capsule is passed on with the arguments exchanged, so the order of the
// two shapes does not matter. ShapeKind::None touches nothing.
bool Touch(const Shape& a, const Shape& b, float tolerance) {
    switch (a.kind) {
        case ShapeKind::Sphere:
            return SphereTouches(a.sphere, b, tolerance);
        case ShapeKind::Capsule:
            return CapsuleTouches(a.capsule, b, tolerance);
        case ShapeKind::Box:
            if (b.kind == ShapeKind::Box) return BoxesTouch(a.box, b.box, tolerance);
            if (b.kind == ShapeKind::Sphere) return SphereTouches(b.sphere, a, tolerance);
            if (b.kind == ShapeKind::Capsule) return CapsuleTouches(b.capsule, a, tolerance);
            return false;
        case ShapeKind::None:
            break;
    }
    return false;
}

bool Touch(const Shape& shape, const Triangle& triangle, float tolerance) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return Distance(shape.sphere.center,
                            ClosestPointOnTriangle(triangle, shape.sphere.center)) <=
                   shape.sphere.radius + tolerance;
        case ShapeKind::Capsule:
            return SegmentTriangleDistance(shape.capsule.a, shape.capsule.b, triangle) <=
                   shape.capsule.radius + tolerance;
        case ShapeKind::Box:
            return BoxTouchesTriangle(shape.box, triangle, tolerance);
        case ShapeKind::None:
            break;
    }
    return false;
}

// Gives the smallest world-aligned box around the shape. ShapeKind::None gives a box of no size at
// the origin, so callers cannot tell it from a point there.
void Aabb(const Shape& shape, Vector3& min, Vector3& max) {
    switch (shape.kind) {
        case ShapeKind::Sphere: {
            const Vector3 r{shape.sphere.radius, shape.sphere.radius, shape.sphere.radius};
            min = shape.sphere.center - r;
            max = shape.sphere.center + r;
            return;
        }
        case ShapeKind::Capsule: {
            const float r = shape.capsule.radius;
            // Taken component by component, because the capsule's ends may lie in either order on
            // an axis.
            min = engine::Min(shape.capsule.a, shape.capsule.b) - Vector3{r, r, r};
            max = engine::Max(shape.capsule.a, shape.capsule.b) + Vector3{r, r, r};
            return;
        }
        case ShapeKind::Box: {
            const Box& b = shape.box;
            Vector3 extent;
            for (int i = 0; i < 3; ++i) {
                // Adds up how far each half axis reaches along world axis i. A box of half size 1
                // turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
                extent[i] = Abs(b.axis[0][i]) * b.half.x + Abs(b.axis[1][i]) * b.half.y +
                            Abs(b.axis[2][i]) * b.half.z;
            }
            min = b.center - extent;
            max = b.center + extent;
            return;
        }
        case ShapeKind::None:
            break;
    }
    min = max = Vector3::Zero();
}

}  // namespace engine::geometry
