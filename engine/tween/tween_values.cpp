/*
 * Gives each kind of tween its way to read a start value, write an eased value and step on for
 * incremental loops, all kept in the TweenRecord. Capture has to run first, because Apply and
 * ShiftSpan work only from the span it stored. Most kinds use the from and to vectors, and a float
 * tween uses just their x. Absolute rotations use a quaternion pair and relative ones Euler
 * angles, so r.relative must not change after Capture. A shake keeps a prepared path instead of a
 * span.
 */
#include "engine/tween/tween_values.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/tween/shake_path.h"

namespace engine::tween_values {
namespace {

Quaternion ReadRotation(const TweenRecord& r, const Transform& t) {
    return r.kind == TweenKind::Rotate ? t.rotation() : t.localRotation();
}

void WriteRotation(const TweenRecord& r, Transform& t, Quaternion q) {
    if (r.kind == TweenKind::Rotate)
        t.SetRotation(q);
    else
        t.SetLocalRotation(q);
}

// With a start of 5 and a target of 3, a relative tween ends at 8 and an absolute one at 3.
Vector3 SpanEnd(const TweenRecord& r, Vector3 start) {
    return r.relative ? start + r.target : r.target;
}

// Quaternion::Euler in float, one sine and cosine per axis: relative turns need it every frame.
Quaternion EulerInFloat(Vector3 degrees) {
    auto half = [](float angle, float& s, float& c) {
        if (angle == 0.0f) {  // most turns are about one axis
            s = 0.0f;
            c = 1.0f;
            return;
        }
        // Taking off the nearest whole turns first keeps the angle within 180 degrees either way,
        // where float sine and cosine are precise: 450 becomes 90, so the half angle is 45
        // degrees. A dropped turn can only flip the quaternion's sign, which is the same rotation.
        const float radians = (angle - 360.0f * std::nearbyint(angle / 360.0f)) * (0.5f * kDeg2Rad);
        s = std::sin(radians);
        c = std::cos(radians);
    };
    float sx, cx, sy, cy, sz, cz;
    half(degrees.x, sx, cx);
    half(degrees.y, sy, cy);
    half(degrees.z, sz, cz);
    // The order of the factors matters: z turns first, then x, then y.
    return Quaternion(0, sy, 0, cy) * Quaternion(sx, 0, 0, cx) * Quaternion(0, 0, sz, cz);
}

// Whole turns taken off both ends keep the angles of an endless spin small and precise.
void DropWholeTurns(Vector3& from, Vector3& to) {
    for (int i = 0; i < 3; ++i) {
        // Both ends lose the same amount, so the sweep is unchanged: 450 to 540 becomes 90 to 180.
        // Floor also brings a negative start into range, -90 to 0 becoming 270 to 360.
        const float turns = 360.0f * Floor(from[i] / 360.0f);
        from[i] -= turns;
        to[i] -= turns;
    }
}

// One parabolic hop per jump: 0 at both ends of a hop, 1 halfway.
float HopHeight(float s, int jumps) {
    // Clamping means an overshooting ease adds no extra hop. With 2 jumps, s = 0.25 gives along
    // 0.5 and height 1, while s = 0.5 gives along 1, within 0 and a landing.
    const float along = Clamp01(s) * static_cast<float>(jumps);
    const float within = along - Floor(along);
    return 4.0f * within * (1.0f - within);
}

}  // namespace

void Capture(TweenRecord& r, Object& object, Random& random) {
    Transform& t = object.transform();
    switch (r.kind) {
        case TweenKind::Move:
        case TweenKind::Jump:
            r.from = t.position();
            r.to = SpanEnd(r, r.from);
            break;
        case TweenKind::LocalMove:
            r.from = t.localPosition();
            r.to = SpanEnd(r, r.from);
            break;
        case TweenKind::Scale:
            r.from = t.localScale();
            r.to = SpanEnd(r, r.from);
            break;
        case TweenKind::Rotate:
        case TweenKind::LocalRotate:
            r.fromRotation = ReadRotation(r, t);
            if (r.relative) {
                // Relative turns go through Euler angles so that 360 means a whole turn.
                r.from = r.fromRotation.EulerAngles();
                r.to = r.from + r.target;
            } else {
                // As a quaternion, a target of 360 is the same orientation as 0, so absolute turns
                // never count whole turns.
                r.toRotation = Quaternion::Euler(r.target);
            }
            break;
        case TweenKind::ShakeRotation:
            r.fromRotation = t.localRotation();
            // The path is built around the starting rotation, so Apply needs nothing but the path
            // and s.
            BuildShakePath(
                {r.duration, r.strength, r.vibrato, r.randomness, r.fadeOut, r.randomnessMode},
                r.fromRotation, random, r.path);
            break;
        case TweenKind::Float:
            // Without a getter the tween starts from 0.
            r.from.x = r.getFloat ? r.getFloat() : 0.0f;
            r.to.x = r.relative ? r.from.x + r.target.x : r.target.x;
            break;
        case TweenKind::Color:
            r.fromColor = r.getColor ? r.getColor() : engine::Color{};
            r.toColor = r.relative ? r.fromColor + r.targetColor : r.targetColor;
            break;
    }
}

// Each value is computed afresh from the stored span and never from the object's current one, so
// rounding does not build up and skipped frames do no harm.
void Apply(TweenRecord& r, Object& object, float s) {
    Transform& t = object.transform();
    switch (r.kind) {
        case TweenKind::Move:
            t.SetPosition(LerpUnclamped(r.from, r.to, s));
            break;
        case TweenKind::LocalMove:
            t.SetLocalPosition(LerpUnclamped(r.from, r.to, s));
            break;
        case TweenKind::Scale:
            t.SetLocalScale(LerpUnclamped(r.from, r.to, s));
            break;
        case TweenKind::Rotate:
        case TweenKind::LocalRotate:
            // Relative turns blend angles, so a sweep of 720 degrees really spins twice. Absolute
            // turns write the stored rotations at exactly 0 and 1, which keeps slerp rounding out
            // of the end poses.
            if (r.relative)
                WriteRotation(r, t, EulerInFloat(LerpUnclamped(r.from, r.to, s)));
            else if (s == 1.0f)
                WriteRotation(r, t, r.toRotation);
            else if (s == 0.0f)
                WriteRotation(r, t, r.fromRotation);
            else
                WriteRotation(r, t, SlerpUnclamped(r.fromRotation, r.toRotation, s));
            break;
        case TweenKind::ShakeRotation:
            t.SetLocalRotation(ShakeRotationAt(r.path, s));
            break;
        case TweenKind::Jump: {
            Vector3 p = LerpUnclamped(r.from, r.to, s);
            // The hop is added on top of the straight line from start to end, so a jump may also
            // land higher or lower than it began.
            p.y += r.jumpPower * HopHeight(s, r.numJumps);
            t.SetPosition(p);
            break;
        }
        case TweenKind::Float:
            if (r.setFloat) r.setFloat(LerpUnclamped(r.from.x, r.to.x, s));
            break;
        case TweenKind::Color:
            if (r.setColor) r.setColor(LerpUnclamped(r.fromColor, r.toColor, s));
            break;
    }
}

// Zero or negative counts leave the span alone.
void ShiftSpan(TweenRecord& r, int loops) {
    if (loops <= 0) return;
    const float n = static_cast<float>(loops);
    switch (r.kind) {
        case TweenKind::ShakeRotation:
            break;  // a shake always comes back to where it started
        case TweenKind::Rotate:
        case TweenKind::LocalRotate:
            if (!r.relative) {
                // turn carries fromRotation onto toRotation. Applying it once per loop takes a
                // span of 0 to 90 degrees to 90 to 180, then 180 to 270; normalizing each time
                // stops rounding from denaturing the quaternion over many loops.
                const Quaternion turn = r.toRotation * r.fromRotation.Inverse();
                for (int i = 0; i < loops; ++i) {
                    r.fromRotation = r.toRotation;
                    r.toRotation = (turn * r.toRotation).Normalized();
                }
                break;
            }
            [[fallthrough]];
        case TweenKind::Move:
        case TweenKind::LocalMove:
        case TweenKind::Scale:
        case TweenKind::Jump:
        case TweenKind::Float: {
            // The change is taken before either end moves, so the span keeps its length: 0 to 10
            // moved on by 3 loops becomes 30 to 40.
            const Vector3 change = (r.to - r.from) * n;
            r.from += change;
            r.to += change;
            if (r.kind == TweenKind::Rotate || r.kind == TweenKind::LocalRotate)
                DropWholeTurns(r.from, r.to);
            break;
        }
        case TweenKind::Color: {
            const engine::Color change = (r.toColor - r.fromColor) * n;
            r.fromColor += change;
            r.toColor += change;
            break;
        }
    }
}

}  // namespace engine::tween_values
