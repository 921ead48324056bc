/*
 * Runs the tweens of one world from a pool of records. Each frame Tween walks the slots listed in
 * order_, and Advance takes a record through its delay, Start, its loops and Finish. Ending a
 * tween only marks it dead, because callbacks may end tweens in the middle of a walk; Compact
 * later drops dead slots from order_, resets them and hands them to free_.
 */
#include "engine/tween/tween_service.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tween_values.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// Frame times summed in floating point fall a hair short of round durations; a tween this close
// to its end counts as there.
constexpr double kTimeSlack = 1e-5;

// On Yoyo's odd loops the way back retraces the way out: with one loop done and p = 0.3, the ease
// is evaluated at 0.7. A zero duration counts as the end.
float Progress(const TweenRecord& r) {
    const float p =
        r.duration > 0.0f ? Clamp01(static_cast<float>(r.elapsed) * r.inverseDuration) : 1.0f;
    const bool backward = r.loopType == LoopType::Yoyo && r.completedLoops % 2 == 1;
    return Evaluate(r.ease, backward ? 1.0f - p : p);
}

void Reset(TweenRecord& r) {
    // A new generation makes old handles to this slot stop matching; on wrap-around it skips 0.
    const uint32_t generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    // Moved out and back so that its storage survives the fresh record, which drops the stored
    // callbacks.
    std::vector<Quaternion> path = std::move(r.path);
    path.clear();
    r = TweenRecord{};
    r.generation = generation;
    r.path = std::move(path);
}

}  // namespace

// Runs body and turns an exception into the end of this one tween, so a walk over order_ goes on
// with the next. If Finish had already marked the record dead, the second MarkDead does nothing.
template <class Body>
void TweenService::Guarded(TweenRecord& r, Body&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        LogError(std::string("A tween stopped on an error: ") + e.what());
        MarkDead(r);
    } catch (...) {
        LogError("A tween stopped on an unknown error");
        MarkDead(r);
    }
}

TweenService::TweenService(World& world) : world_(world) {}

TweenService& Tweens(World& world) {
    return world.Service<TweenService>();
}

// ---- queries and control ------------------------------------------------------------------------

TweenRecord* TweenService::Find(TweenHandle handle) {
    if (!handle || handle.index >= records_.size()) return nullptr;
    TweenRecord& r = records_[handle.index];
    // The alive check is needed besides the generation, which does not change until Compact resets
    // the slot.
    return r.alive && r.generation == handle.generation ? &r : nullptr;
}

const TweenRecord* TweenService::Find(TweenHandle handle) const {
    return const_cast<TweenService*>(this)->Find(handle);
}

bool TweenService::IsPlaying(TweenHandle handle) const {
    const TweenRecord* r = Find(handle);
    return r && !r->paused;
}

void TweenService::Pause(TweenHandle handle) {
    if (TweenRecord* r = Find(handle)) r->paused = true;
}

void TweenService::Play(TweenHandle handle) {
    if (TweenRecord* r = Find(handle)) r->paused = false;
}

bool TweenService::Kill(TweenHandle handle, bool complete) {
    TweenRecord* r = Find(handle);
    if (!r) return false;
    if (complete)
        Guarded(*r, [&] { CompleteNow(*r); });
    else
        MarkDead(*r);
    return true;
}

int TweenService::KillTweensOf(Object& object, bool complete) {
    const EntityId id = object.entityId();
    int killed = 0;
    // Tweens that completion callbacks start on the object are new and survive.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[order_[i]];
        if (!r.alive || r.object != id) continue;
        ++killed;
        if (complete)
            Guarded(r, [&] { CompleteNow(r); });
        else
            MarkDead(r);
    }
    return killed;
}

void TweenService::KillAll(bool complete) {
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[order_[i]];
        if (!r.alive) continue;
        if (complete)
            Guarded(r, [&] { CompleteNow(r); });
        else
            MarkDead(r);
    }
}

// ---- the frame ----------------------------------------------------------------------------------

void TweenService::Tween(float dt) {
    const float realDt = world_.time().unscaledDeltaTime;
    // Tweens started by callbacks during this pass wait for the next frame.
    const size_t count = order_.size();
    // Goes by index, since a callback that starts a tween may make order_ grow.
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[order_[i]];
        if (r.alive && !r.paused) Guarded(r, [&] { Advance(r, r.unscaled ? realDt : dt); });
    }
    // Must wait until the walk is over, as compacting moves the entries of order_.
    if (deadPending_) Compact();
}

void TweenService::Advance(TweenRecord& r, float dt) {
    Object* object = Target(r);
    if (!object) {
        MarkDead(r);
        return;
    }
    double step = dt;
    if (!r.started) {
        r.delayElapsed += dt;
        if (r.delayElapsed + kTimeSlack < r.delay) return;
        // Time beyond the delay counts towards the tween: with a 0.1 s delay and 0.04 s frames,
        // the third frame reaches 0.12 s and starts it 0.02 s in. The max covers a start that the
        // slack let through early.
        step = std::max(0.0, r.delayElapsed - r.delay);
        if (!Start(r, *object)) return;
    }
    r.elapsed += step;
    if (r.elapsed + kTimeSlack >= r.duration) {
        // Whole loops at once, so a long frame with a short loop costs no more than one.
        const double loopsDone =
            r.duration > 0.0f ? std::floor((r.elapsed + kTimeSlack) / r.duration) : 1.0;
        if (r.loops >= 0 && loopsDone >= static_cast<double>(r.loops - r.completedLoops)) {
            // Adds just the shifts still missing: with 3 loops and 1 done, 3 - 1 - 1 = 1 more
            // reaches the last loop's span.
            if (r.loopType == LoopType::Incremental)
                tween_values::ShiftSpan(r, r.loops - 1 - r.completedLoops);
            r.completedLoops = r.loops;
            Finish(r, *object);
            return;
        }
        // Endless loops keep only the parity of the count, which is all yoyo needs.
        const int whole = static_cast<int>(std::min(loopsDone, 1e6));
        r.completedLoops =
            r.loops >= 0 ? r.completedLoops + whole : (r.completedLoops + whole % 2) % 2;
        // The remainder carries over: 0.25 s into a 0.1 s loop is two loops and 0.05 s of the
        // third.
        r.elapsed = r.duration > 0.0f ? std::max(0.0, r.elapsed - loopsDone * r.duration) : 0.0;
        if (r.loopType == LoopType::Incremental) tween_values::ShiftSpan(r, whole);
    }
    tween_values::Apply(r, *object, Progress(r));
    if (r.onUpdate) r.onUpdate();
}

bool TweenService::Start(TweenRecord& r, Object& object) {
    // Start values are read here, after the delay, so the tween sets out from wherever the object
    // is by then. started is set before onStart, so a callback that completes its own tween does
    // not start it again.
    tween_values::Capture(r, object, world_.random());
    r.started = true;
    if (r.onStart) r.onStart();
    return r.alive;  // the callback may have killed it or destroyed its object
}

void TweenService::Finish(TweenRecord& r, Object& object) {
    // Two yoyo loops end on the start value, (2 - 1) % 2 being 1; three end on the far one.
    const bool endsBackward = r.loopType == LoopType::Yoyo && (r.completedLoops - 1) % 2 == 1;
    tween_values::Apply(r, object, endsBackward ? 0.0f : 1.0f);
    // Dead before its last callbacks, so a kill or completion from inside them cannot finish it
    // a second time.
    MarkDead(r);
    if (r.onUpdate) r.onUpdate();
    if (r.onComplete) r.onComplete();
}

void TweenService::CompleteNow(TweenRecord& r) {
    Object* object = Target(r);
    if (!object) {
        MarkDead(r);
        return;
    }
    // A tween still in its delay is started first, so it has a span to finish and onStart runs
    // before the last callbacks.
    if (!r.started && !Start(r, *object)) return;
    if (r.loops >= 0) {
        if (r.loopType == LoopType::Incremental)
            tween_values::ShiftSpan(r, r.loops - 1 - r.completedLoops);
        r.completedLoops = r.loops;
    } else {
        // An endless yoyo on its way back has a count of 1, which becomes 2, so Finish lands on
        // the start value.
        r.completedLoops = r.completedLoops % 2 + 1;  // the end of the loop under way
    }
    Finish(r, *object);
}

Object* TweenService::Target(const TweenRecord& r) const {
    Entity* object = world_.entities().Lookup(r.object);
    // A tween with a guard also ends when that component is gone, even if the object remains.
    if (!object || (r.guard && !world_.entities().Lookup(r.guard))) return nullptr;
    return static_cast<Object*>(object);
}

void TweenService::MarkDead(TweenRecord& r) {
    // Keeps the counters right when a tween is ended twice. The record's contents stay until
    // Compact, which is how Finish can still run callbacks after this.
    if (!r.alive) return;
    r.alive = false;
    --aliveCount_;
    if (r.guard) --guardedCount_;
    deadPending_ = true;
}

void TweenService::Compact() {
    deadPending_ = false;
    size_t kept = 0;
    for (const uint32_t index : order_) {
        TweenRecord& r = records_[index];
        if (r.alive) {
            // Survivors are written over the front of the array being read; kept never passes the
            // read position, and their order is preserved.
            order_[kept++] = index;
            continue;
        }
        Reset(r);
        free_.push_back(index);
    }
    order_.resize(kept);
}

// ---- notices ------------------------------------------------------------------------------------

void TweenService::OnObjectDestroyed(Object& object) {
    if (aliveCount_ == 0) return;
    const EntityId id = object.entityId();
    for (const uint32_t index : order_) {
        TweenRecord& r = records_[index];
        if (r.alive && r.object == id) MarkDead(r);
    }
}

void TweenService::OnComponentDestroyed(Component& component) {
    // guardedCount_ covers live tweens with a guard, so at zero no record can match and the walk
    // is skipped.
    if (guardedCount_ == 0) return;
    const EntityId id = component.entityId();
    for (const uint32_t index : order_) {
        TweenRecord& r = records_[index];
        if (r.alive && r.guard == id) MarkDead(r);
    }
}

}  // namespace engine
