#pragma once
// Fluent set-up of one tween, returned by every Do... call:
//   tweens.DoMove(transform, target, 0.4f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
// Every setter quietly does nothing once the tween has ended. Converts to its TweenHandle.
#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class TweenService;
struct TweenRecord;

class TweenBuilder {
public:
    TweenBuilder(TweenService& service, TweenHandle handle) : service_(&service), handle_(handle) {}

    TweenBuilder& SetEase(Ease ease);
    // count -1 (or below) loops until killed; 0 and 1 both play once.
    TweenBuilder& SetLoops(int count, LoopType type = LoopType::Restart);
    // Seconds before the tween starts, counted once, in the tween's own time (scaled or not).
    TweenBuilder& SetDelay(float seconds);
    // True: real time, running on while the time scale is 0.
    TweenBuilder& SetUpdate(bool unscaled);
    // The end value becomes an offset from the value at start. Only before the tween starts.
    TweenBuilder& SetRelative(bool relative = true);
    // Callbacks are stored once here; they may start or kill tweens, this one included, but not
    // replace the callback that is running.
    TweenBuilder& OnStart(std::function<void()> callback);
    TweenBuilder& OnUpdate(std::function<void()> callback);
    TweenBuilder& OnComplete(std::function<void()> callback);

    TweenHandle handle() const { return handle_; }
    operator TweenHandle() const { return handle_; }

private:
    TweenService* service_;
    TweenHandle handle_;

    TweenRecord* Record() const;
};

}  // namespace engine
