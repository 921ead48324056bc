#pragma once
// Runs every tween of a world once per frame (frame step 8), in scaled time unless a tween asks
// for real time, so a time scale of 0 freezes them. Tweens live in a pool: once the pool has grown
// to the game's working size, a frame allocates nothing.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/math/math.h"
#include "engine/tween/tween_builder.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_types.h"
#include "engine/core/world_service.h"

namespace engine {

class Component;
class Object;
class Transform;
class World;

class TweenService final : public WorldService {
public:
    explicit TweenService(World& world);

    // Start values are read when a tween starts (its first update after any delay). A tween
    // dies silently, without callbacks, once its object (or guarding component) is destroyed.
    TweenBuilder DoMove(Transform& transform, Vector3 worldPosition, float duration);
    TweenBuilder DoLocalMove(Transform& transform, Vector3 localPosition, float duration);
    // Absolute targets take the shortest turn; relative ones turn by exactly the given angles.
    TweenBuilder DoRotate(Transform& transform, Vector3 eulerAngles, float duration);
    TweenBuilder DoLocalRotate(Transform& transform, Vector3 localEulerAngles, float duration);
    TweenBuilder DoScale(Transform& transform, Vector3 localScale, float duration);
    TweenBuilder DoScale(Transform& transform, float uniformScale, float duration);
    // Swings the local rotation about its start and comes back to it exactly; strength is the
    // largest swing per axis in degrees, vibrato the swings per second.
    TweenBuilder DoShakeRotation(Transform& transform, float duration, Vector3 strength,
                                 int vibrato = 10, float randomness = 90, bool fadeOut = true,
                                 ShakeRandomness mode = ShakeRandomness::Full);
    TweenBuilder DoShakeRotation(Transform& transform, float duration, float strength,
                                 int vibrato = 10, float randomness = 90, bool fadeOut = true,
                                 ShakeRandomness mode = ShakeRandomness::Full);
    // Moves to worldPosition in numJumps parabolic hops that rise jumpPower above the straight
    // line.
    TweenBuilder DoJump(Transform& transform, Vector3 worldPosition, float jumpPower, int numJumps,
                        float duration);

    // Generic tweens over a getter (read when the tween starts) and a setter (every frame). The
    // owner bounds their lifetime: pass the component the setter reaches into when there is one.
    TweenBuilder TweenFloat(Object& owner, std::function<float()> get,
                            std::function<void(float)> set, float endValue, float duration);
    TweenBuilder TweenFloat(Component& owner, std::function<float()> get,
                            std::function<void(float)> set, float endValue, float duration);
    TweenBuilder TweenColor(Object& owner, std::function<Color()> get,
                            std::function<void(Color)> set, Color endValue, float duration);
    TweenBuilder TweenColor(Component& owner, std::function<Color()> get,
                            std::function<void(Color)> set, Color endValue, float duration);

    // Set-up access to a running tween (setters do nothing once it has ended).
    TweenBuilder Edit(TweenHandle handle) { return TweenBuilder(*this, handle); }

    // complete = false: no callback runs. complete = true: the tween jumps to its end (the end of
    // its current loop when endless; one still in its delay starts first) and its update and
    // completion callbacks run. False when the handle names no active tween.
    bool Kill(TweenHandle handle, bool complete = false);
    // Kills every tween on the object (not its children); returns how many.
    int KillTweensOf(Object& object, bool complete = false);
    void KillAll(bool complete = false);

    void Pause(TweenHandle handle);
    void Play(TweenHandle handle);
    bool IsActive(TweenHandle handle) const { return Find(handle) != nullptr; }
    // Active and not paused (waiting out its delay counts as playing).
    bool IsPlaying(TweenHandle handle) const;
    size_t activeCount() const { return aliveCount_; }

    void Tween(float dt) override;
    void OnObjectDestroyed(Object& object) override;
    void OnComponentDestroyed(Component& component) override;

private:
    friend class TweenBuilder;

    World& world_;
    // A deque keeps every record in place while callbacks add tweens, so a running callback is
    // never moved. Slots are only freed between passes, so a kill never frees a running callback.
    std::deque<TweenRecord> records_;
    std::vector<uint32_t> order_;  // live slots in creation order: the update order
    std::vector<uint32_t> free_;
    size_t aliveCount_ = 0;
    size_t guardedCount_ = 0;  // alive tweens bound to a component
    bool deadPending_ = false;

    TweenRecord* Find(TweenHandle handle);
    const TweenRecord* Find(TweenHandle handle) const;
    TweenBuilder Create(TweenKind kind, Object& object, const Component* guard, float duration,
                        TweenRecord*& record);
    TweenBuilder CreateTransformTween(TweenKind kind, Transform& transform, Vector3 target,
                                      float duration);
    Object* Target(const TweenRecord& record) const;
    void Advance(TweenRecord& record, float dt);
    bool Start(TweenRecord& record, Object& object);
    void Finish(TweenRecord& record, Object& object);
    void CompleteNow(TweenRecord& record);
    void MarkDead(TweenRecord& record);
    void Compact();
    // Runs part of a tween's life; an exception from game code logs an error and ends the tween.
    template <class Body>
    void Guarded(TweenRecord& record, Body&& body);
};

// The world's tween service.
TweenService& Tweens(World& world);

}  // namespace engine
