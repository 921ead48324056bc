#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are
// composed through the parent chain when first read and cached until this transform or an
// ancestor is written (or the parent changes), so reading an unmoved pose costs a flag test.
#include <cstdint>

#include "engine/math/math.h"

namespace engine {

class Object;
class Transform;

enum class Space { Self, World };

// Hears when a watched transform's world pose goes stale: a write to it or to an ancestor, or
// a new parent. It hears once per staleness, so it reads the pose before it can hear again.
class TransformWatcher {
public:
    virtual void TransformMoved(Transform& moved) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Object& object() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const { return WorldPose().position; }
    Quaternion rotation() const { return WorldPose().rotation; }
    Vector3 lossyScale() const { return WorldPose().scale; }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }
    Vector3 TransformVector(Vector3 local) const;

    // Bumped by every write to this transform or to any ancestor's (physics uses it to notice
    // teleports made by game code).
    uint64_t changeStamp() const { return WorldPose().stamp; }
    // The stamp of the most recent write to any transform in the process: unchanged means that
    // no transform has moved since it was read.
    static uint64_t LatestStamp();

    // One facility at a time may watch a transform (physics does, for its colliders and
    // bodies); watching reads the pose, so the first move is heard.
    void SetWatcher(TransformWatcher* watcher);
    TransformWatcher* watcher() const { return watcher_; }

private:
    friend class Object;
    friend class World;
    // The world values, composed from the parent's; valid while `stale` is false. A stale
    // transform's descendants are all stale too, so marking can stop at one already marked.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        uint64_t stamp = 0;  // the latest write to this transform or an ancestor
        bool stale = true;
    };
    Object* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    uint64_t stamp_ = 0;
    mutable Pose pose_;
    TransformWatcher* watcher_ = nullptr;

    void Touch();
    // After a write here or a change of parent: this pose and every descendant's are stale.
    void InvalidateWorldPose();
    const Pose& WorldPose() const {
        if (pose_.stale) RefreshWorldPose();
        return pose_;
    }
    void RefreshWorldPose() const;
};

}  // namespace engine
