#include "engine/physics/character_motor.h"

#include <algorithm>

#include "engine/physics/collider_shapes.h"

namespace engine::detail {

CharacterMotor::CharacterMotor(SceneQueries& queries, const ColliderProxy& proxy,
                               const CharacterController& controller)
    : queries_(queries),
      proxy_(proxy),
      cosSlopeLimit_(Cos(Clamp(controller.slopeLimit, 0.0f, 90.0f) * kDeg2Rad)),
      skin_(proxy.sweepSkin),
      stepOffset_(Max(0.0f, controller.stepOffset)) {
    const geometry::Shape shape = WorldShape(proxy, proxy.pose);
    footBelowCenter_ = shape.kind == geometry::ShapeKind::Capsule
                           ? proxy.pose.getOrigin().y() -
                                 Min(shape.capsule.a.y, shape.capsule.b.y) + shape.capsule.radius
                           : 0.0f;
}

Vector3 CharacterMotor::Run(Vector3 start, Vector3 displacement) {
    footAtStart_ = start.y - footBelowCenter_;
    const Vector3 plain = Attempt(start, displacement, false);
    if (!sideHit_ || stepOffset_ <= 0) return plain;
    // Something is in the way: lifted by the step offset, the move may pass over it. The lifted
    // move counts when it climbs or gets further; it may then end up to a skin width inside
    // the obstacle's side, which the lifted capsule met only at its top edge.
    const CollisionFlags plainFlags = flags;
    const int plainHitCount = hitCount;
    Hit plainHits[kMaxHits];
    std::copy(hits, hits + hitCount, plainHits);
    flags = CollisionFlags::None;
    hitCount = 0;
    const Vector3 stepped = Attempt(start, displacement, true);
    const Vector3 along{displacement.x, 0, displacement.z};
    if (stepped.y > plain.y + 1e-3f || Dot(stepped - plain, along) > 1e-4f * along.Length())
        return stepped;
    flags = plainFlags;
    hitCount = plainHitCount;
    std::copy(plainHits, plainHits + plainHitCount, hits);
    return plain;
}

Vector3 CharacterMotor::Attempt(Vector3 start, Vector3 displacement, bool step) {
    sideHit_ = false;
    const Vector3 horizontal{displacement.x, 0, displacement.z};
    const float rise = Max(0.0f, displacement.y);
    const float fall = Max(0.0f, -displacement.y);
    Vector3 position = start;
    if (rise > 0) position = Sweep(position, Vector3::Up() * rise, Phase::Up, true);
    // What the step lifted comes off again when the move settles.
    const float beforeStep = position.y;
    if (step) position = Sweep(position, Vector3::Up() * stepOffset_, Phase::Up, false);
    const float stepped = position.y - beforeStep;
    if (horizontal.SqrLength() > 1e-12f) position = Sweep(position, horizontal, Phase::Side, true);
    const float down = stepped + fall;
    if (down > 0) position = Sweep(position, Vector3::Down() * down, Phase::Down, true);
    return position;
}

Vector3 CharacterMotor::Sweep(Vector3 position, Vector3 motion, Phase phase, bool record) {
    Vector3 remaining = motion;
    for (int iteration = 0; iteration < 4; ++iteration) {
        const float length = remaining.Length();
        if (length < 1e-6f) break;
        const Vector3 direction = remaining / length;
        SweepHit hit;
        if (!queries_.SweepCharacter(proxy_, position, position + direction * (length + skin_),
                                     hit)) {
            position += remaining;
            break;
        }
        // Back off so that the gap along the surface normal is one skin width, whatever the
        // angle of approach.
        const float approach = Max(-Dot(direction, hit.normal), 0.1f);
        const float travel = hit.fraction * (length + skin_);
        float moved = travel - skin_ / approach;
        // Settling stops on ground and on the edge of a step within reach, and rises back out
        // of the skin width when it sank into it; it slides off slopes too steep to stand on.
        const bool lands =
            phase == Phase::Down && (Walkable(hit.normal) || StepEdge(hit, position));
        moved = Min(Max(moved, lands ? -skin_ : 0.0f), length);
        position += direction * moved;
        if (phase == Phase::Side) sideHit_ = true;
        if (record) Record(hit, phase);
        if (phase == Phase::Up || lands) break;
        Vector3 normal = hit.normal;
        if (phase == Phase::Side && !Ground(hit) && normal.y > 0) {
            // Too steep, or too high above the feet to step onto: slide along it as along a wall.
            normal = Vector3{normal.x, 0, normal.z}.Normalized();
            if (normal == Vector3::Zero()) break;
        }
        Vector3 rest = direction * (length - moved);
        const float into = Dot(rest, normal);
        if (into < 0) rest -= normal * into;
        if (Dot(rest, motion) <= 1e-9f) break;
        remaining = rest;
    }
    return position;
}

bool CharacterMotor::StepEdge(const SweepHit& hit, Vector3 center) {
    if (hit.point.y > footAtStart_ + stepOffset_ + 1e-3f) return false;
    // The rounded capsule meets an edge at a slant; the surface just past the edge tells a step
    // (flat on top) from a steep slope.
    Vector3 inward{hit.point.x - center.x, 0, hit.point.z - center.z};
    inward = inward.Normalized();
    const Vector3 origin = hit.point + inward * 0.01f + Vector3::Up() * 0.05f;
    geometry::RayHit below;
    if (!queries_.Probe(origin, Vector3::Down(), 0.1f, proxy_.collider->object(), below))
        return false;
    return Walkable(below.normal);
}

void CharacterMotor::Record(const SweepHit& hit, Phase phase) {
    const Vector3 n = hit.normal;
    CollisionFlags flag;
    switch (phase) {
        case Phase::Up:
            flag = CollisionFlags::Above;
            break;
        case Phase::Down:
            flag = n.y > 0 ? CollisionFlags::Below : CollisionFlags::Sides;
            break;
        default:
            flag = Ground(hit) ? CollisionFlags::Below
                               : (n.y < -0.1f ? CollisionFlags::Above : CollisionFlags::Sides);
            break;
    }
    flags = flags | flag;
    Collider* collider = hit.proxy->collider;
    for (int i = 0; i < hitCount; ++i) {
        if (hits[i].collider == collider) return;
    }
    if (hitCount < kMaxHits) hits[hitCount++] = {collider, hit.point, n};
}

}  // namespace engine::detail
