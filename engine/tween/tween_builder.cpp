/*
 * Writes a tween's settings straight into its pooled record, which the setters look up by handle
 * each time. No record pointer is kept between calls, so a builder that outlives its tween cannot
 * change a later one that reuses the slot.
 */
#include "engine/tween/tween_builder.h"

#include "engine/tween/tween_service.h"

namespace engine {

TweenRecord* TweenBuilder::Record() const {
    return service_->Find(handle_);
}

TweenBuilder& TweenBuilder::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

TweenBuilder& TweenBuilder::SetLoops(int count, LoopType type) {
    if (TweenRecord* r = Record()) {
        // -3 becomes -1, the single value for endless; 0 becomes 1, so a finite tween has a loop
        // to finish.
        r->loops = count < 0 ? -1 : Max(1, count);
        r->loopType = type;
    }
    return *this;
}

TweenBuilder& TweenBuilder::SetDelay(float seconds) {
    if (TweenRecord* r = Record()) r->delay = Max(0.0f, seconds);
    return *this;
}

TweenBuilder& TweenBuilder::SetUpdate(bool unscaled) {
    if (TweenRecord* r = Record()) r->unscaled = unscaled;
    return *this;
}

TweenBuilder& TweenBuilder::SetRelative(bool relative) {
    if (TweenRecord* r = Record(); r && !r->started) r->relative = relative;
    return *this;
}

TweenBuilder& TweenBuilder::OnStart(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onStart = std::move(callback);
    return *this;
}

TweenBuilder& TweenBuilder::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
    return *this;
}

TweenBuilder& TweenBuilder::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

}  // namespace engine
