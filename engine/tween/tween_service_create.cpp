/*
 * Claims a pooled slot for a new tween and hands back a builder through which the caller can
 * refine it. The entry points go through Create, which fills the fields shared by all kinds and
 * passes the record out; they then store the values their own kind needs. No target is moved and
 * no getter is called here: the start value is read later, when the tween starts. If the object or
 * guard is already destroyed, no slot is claimed and the builder carries an empty handle, so
 * callers test the record pointer before writing to it.
 */
#include "engine/tween/tween_service.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/object.h"

// The Do... and Tween... entry points: each claims a pooled slot and fills in its kind's fields.
namespace engine {

// Fields not written here keep whatever the slot held, so a slot has to be reset before its index
// goes back to free_. The out pointer spares callers a second lookup by handle.
TweenBuilder TweenService::Create(TweenKind kind, Object& object, const Component* guard,
                                  float duration, TweenRecord*& record) {
    // Cleared before the early return, because callers pass in an uninitialised pointer and take
    // null to mean that nothing was claimed.
    record = nullptr;
    if (object.IsDestroyed() || (guard && guard->IsDestroyed())) return TweenBuilder(*this, {});
    uint32_t index;
    // The slot freed last is reused first; the pool grows when no free slot is left.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // Read before the append, so the old size is the index of the new record: with 3 records
        // the new one gets index 3.
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
        // Room for every slot to come back, so freeing never allocates inside a frame.
        if (free_.capacity() < records_.size()) free_.reserve(records_.size() * 2);
    }
    // Appending to a deque leaves references to its elements valid, so this one and the pointer
    // handed out survive later growth.
    TweenRecord& r = records_[index];
    r.alive = true;
    r.kind = kind;
    // Ids are stored instead of pointers, so the record holds no pointer that dangles once the
    // object or guard is destroyed.
    r.object = object.entityId();
    r.guard = guard ? guard->entityId() : EntityId{};
    // NaN, infinite and negative durations all become 0: -2 is raised to 0 by Max, while NaN fails
    // the finite test.
    r.duration = std::isfinite(duration) ? Max(0.0f, duration) : 0.0f;
    // A duration of 0.25 gives 4. Zero is kept apart to avoid a division by zero, so 0 here marks
    // a tween without length.
    r.inverseDuration = r.duration > 0.0f ? 1.0f / r.duration : 0.0f;
    order_.push_back(index);
    ++aliveCount_;
    // Counts guarded tweens among the alive ones, so it must drop again when such a tween dies.
    if (guard) ++guardedCount_;
    record = &r;
    // The generation ties the handle to this use of the slot; the index alone would also match a
    // later tween there.
    return TweenBuilder(*this, {index, r.generation});
}

// The target's meaning depends on the kind: a position, Euler angles in degrees or a scale. It is
// stored as given.
TweenBuilder TweenService::CreateTransformTween(TweenKind kind, Transform& transform,
                                                Vector3 target, float duration) {
    TweenRecord* r;
    TweenBuilder builder = Create(kind, transform.object(), nullptr, duration, r);
    if (r) r->target = target;
    return builder;
}

TweenBuilder TweenService::DoMove(Transform& transform, Vector3 worldPosition, float duration) {
    return CreateTransformTween(TweenKind::Move, transform, worldPosition, duration);
}

TweenBuilder TweenService::DoLocalMove(Transform& transform, Vector3 localPosition,
                                       float duration) {
    return CreateTransformTween(TweenKind::LocalMove, transform, localPosition, duration);
}

TweenBuilder TweenService::DoRotate(Transform& transform, Vector3 eulerAngles, float duration) {
    return CreateTransformTween(TweenKind::Rotate, transform, eulerAngles, duration);
}

TweenBuilder TweenService::DoLocalRotate(Transform& transform, Vector3 localEulerAngles,
                                         float duration) {
    return CreateTransformTween(TweenKind::LocalRotate, transform, localEulerAngles, duration);
}

TweenBuilder TweenService::DoScale(Transform& transform, Vector3 localScale, float duration) {
    return CreateTransformTween(TweenKind::Scale, transform, localScale, duration);
}

TweenBuilder TweenService::DoScale(Transform& transform, float uniformScale, float duration) {
    return DoScale(transform, Vector3(uniformScale, uniformScale, uniformScale), duration);
}

TweenBuilder TweenService::DoShakeRotation(Transform& transform, float duration, Vector3 strength,
                                           int vibrato, float randomness, bool fadeOut,
                                           ShakeRandomness mode) {
    TweenRecord* r;
    TweenBuilder builder =
        Create(TweenKind::ShakeRotation, transform.object(), nullptr, duration, r);
    if (r) {
        r->strength = strength;
        // A negative count is raised to 0 swings per second.
        r->vibrato = Max(0, vibrato);
        r->randomness = randomness;
        r->fadeOut = fadeOut;
        r->randomnessMode = mode;
    }
    return builder;
}

TweenBuilder TweenService::DoShakeRotation(Transform& transform, float duration, float strength,
                                           int vibrato, float randomness, bool fadeOut,
                                           ShakeRandomness mode) {
    return DoShakeRotation(transform, duration, Vector3(strength, strength, strength), vibrato,
                           randomness, fadeOut, mode);
}

TweenBuilder TweenService::DoJump(Transform& transform, Vector3 worldPosition, float jumpPower,
                                  int numJumps, float duration) {
    TweenRecord* r;
    TweenBuilder builder = Create(TweenKind::Jump, transform.object(), nullptr, duration, r);
    if (r) {
        r->target = worldPosition;
        r->jumpPower = jumpPower;
        // At least one hop, so 0 or -3 both give a single jump.
        r->numJumps = Max(1, numJumps);
    }
    return builder;
}

TweenBuilder TweenService::TweenFloat(Object& owner, std::function<float()> get,
                                      std::function<void(float)> set, float endValue,
                                      float duration) {
    TweenRecord* r;
    TweenBuilder builder = Create(TweenKind::Float, owner, nullptr, duration, r);
    if (r) {
        // The callables are moved into the record, which then owns their captures. Anything
        // captured by reference must outlive the tween.
        r->getFloat = std::move(get);
        r->setFloat = std::move(set);
        // A float tween uses just the x part of the shared target vector.
        r->target.x = endValue;
    }
    return builder;
}

TweenBuilder TweenService::TweenFloat(Component& owner, std::function<float()> get,
                                      std::function<void(float)> set, float endValue,
                                      float duration) {
    TweenRecord* r;
    // The component's object is the tween's target and the component its guard, so destroying
    // either one ends the tween.
    TweenBuilder builder = Create(TweenKind::Float, owner.object(), &owner, duration, r);
    if (r) {
        r->getFloat = std::move(get);
        r->setFloat = std::move(set);
        r->target.x = endValue;
    }
    return builder;
}

TweenBuilder TweenService::TweenColor(Object& owner, std::function<Color()> get,
                                      std::function<void(Color)> set, Color endValue,
                                      float duration) {
    TweenRecord* r;
    TweenBuilder builder = Create(TweenKind::Color, owner, nullptr, duration, r);
    if (r) {
        r->getColor = std::move(get);
        r->setColor = std::move(set);
        r->targetColor = endValue;
    }
    return builder;
}

TweenBuilder TweenService::TweenColor(Component& owner, std::function<Color()> get,
                                      std::function<void(Color)> set, Color endValue,
                                      float duration) {
    TweenRecord* r;
    TweenBuilder builder = Create(TweenKind::Color, owner.object(), &owner, duration, r);
    if (r) {
        r->getColor = std::move(get);
        r->setColor = std::move(set);
        r->targetColor = endValue;
    }
    return builder;
}

}  // namespace engine
