/*
 * Stores local values, turns world-space requests into them and composes world poses back. The
 * pose setters end in Touch, which takes a new stamp and marks the pose and its descendants stale;
 * nothing is recomputed until WorldPose is next read, which refreshes the ancestors first. A pose
 * is therefore fresh only while its ancestors' are, and InvalidateWorldPose relies on that to stop
 * early.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine {
namespace {
uint64_t g_stampCounter = 0;
uint64_t NextStamp() {
    return ++g_stampCounter;
}

Vector3 Divide(Vector3 v, Vector3 s) {
    // An axis scaled to 0 has no inverse, so it yields 0 rather than infinity or NaN: (4, 6, 2) by
    // (2, 3, 0) gives (2, 2, 0).
    auto safe = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
}  // namespace

void Transform::Touch() {
    // Stamped even when the pose is already stale, and before the watcher is called, so that a
    // pose read from TransformMoved carries the new stamp.
    stamp_ = NextStamp();
    InvalidateWorldPose();
}

void Transform::InvalidateWorldPose() {
    if (pose_.stale) return;
    pose_.stale = true;
    if (watcher_) watcher_->TransformMoved(*this);
    for (Object* child : owner_->children()) child->transform().InvalidateWorldPose();
}

// Composed as TransformPoint of the parent would, so cached and fresh values are the same bits.
void Transform::RefreshWorldPose() const {
    const Object* parent = owner_->parent();
    if (!parent) {
        pose_.position = localPosition_;
        pose_.rotation = localRotation_;
        pose_.scale = localScale_;
        pose_.stamp = stamp_;
    } else {
        const Pose& p = parent->transform().WorldPose();
        pose_.position = p.position + p.rotation * Scale(p.scale, localPosition_);
        pose_.rotation = p.rotation * localRotation_;
        pose_.scale = Scale(p.scale, localScale_);
        // With an own stamp of 4 and a parent's of 7 the result is 7.
        pose_.stamp = std::max(stamp_, p.stamp);
    }
    pose_.stale = false;
}

void Transform::SetWatcher(TransformWatcher* watcher) {
    watcher_ = watcher;
    // Clears the stale flag; left set, it would make the next write return early without telling
    // the watcher.
    if (watcher_) WorldPose();
}

uint64_t Transform::LatestStamp() {
    return g_stampCounter;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

void Transform::SetPosition(Vector3 p) {
    Object* parent = owner_->parent();
    SetLocalPosition(parent ? parent->transform().InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    Object* parent = owner_->parent();
    SetLocalRotation(parent ? parent->transform().rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(Vector3 delta, Space space) {
    // Turned but not scaled, so the distance moved is in world units.
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    // Within a millionth of a unit there is no usable direction, so the rotation stays as it is.
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse order: offset, rotation, then scale.
    return Divide(rotation().Inverse() * (world - position()), lossyScale());
}

Vector3 Transform::TransformVector(Vector3 local) const {
    return rotation() * Scale(lossyScale(), local);
}

}  // namespace engine
