/*
 * Gathers finger events between frames and turns them into one touch list per frame. Down, Move,
 * Up and CancelAll edit fingers_ and raise changed_; NextFrame works out each finger's phase and
 * then removes those whose end it has reported. Until then a lifted finger stays in the list and
 * keeps its engine id.
 */
#include "frontend/touch_tracker.h"

#include <algorithm>

namespace frontend {

TouchTracker::Finger* TouchTracker::Find(int64_t finger) {
    // Skipping ended fingers lets an SDL id that is pressed again before the next frame start a
    // new entry instead of reviving the old one.
    for (Finger& f : fingers_)
        if (f.sdlId == finger && !f.ended) return &f;
    return nullptr;
}

// Tries ids upwards from 0, counting lifted fingers still awaiting their report as taken: with 0
// and 2 in use it gives 1.
int TouchTracker::FreeEngineId() const {
    for (int id = 0;; ++id) {
        const bool taken = std::any_of(fingers_.begin(), fingers_.end(),
                                       [id](const Finger& f) { return f.engineId == id; });
        if (!taken) return id;
    }
}

void TouchTracker::Down(int64_t finger, engine::Vector2 position) {
    Down(finger, position, -1);
}

void TouchTracker::Down(int64_t finger, engine::Vector2 position, int engineId) {
    if (Finger* f = Find(finger)) {
        f->position = position;  // a repeated down: treat it as a move
    } else {
        const int id = engineId >= 0 ? engineId : FreeEngineId();
        fingers_.push_back({finger, id, position, position, true, false, false, false});
    }
    changed_ = true;
}

void TouchTracker::Move(int64_t finger, engine::Vector2 position) {
    Finger* f = Find(finger);
    if (!f) return;
    f->position = position;
    changed_ = true;
}

void TouchTracker::Up(int64_t finger, engine::Vector2 position) {
    Finger* f = Find(finger);
    if (!f) return;
    f->position = position;
    f->ended = true;
    changed_ = true;
}

void TouchTracker::CancelAll() {
    for (Finger& f : fingers_) {
        f.ended = true;
        f.canceled = true;
    }
    if (!fingers_.empty()) changed_ = true;
}

const engine::Vector2* TouchTracker::primary() const {
    for (const Finger& f : fingers_)
        if (!f.ended) return &f.position;
    return nullptr;
}

bool TouchTracker::NextFrame(std::vector<engine::Touch>& touches) {
    if (!changed_) return false;
    touches.clear();
    // Cleared before the loop, because a quick tap raises it again below.
    changed_ = false;
    for (Finger& f : fingers_) {
        f.showEndNext = false;
        engine::Touch t;
        t.fingerId = f.engineId;
        t.position = f.position;
        // Measured from the last reported position, so several moves between frames add up to one
        // delta.
        t.deltaPosition = f.position - f.reported;
        if (f.began) {
            // A finger that also lifted already ends in the next frame.
            t.phase = engine::TouchPhase::Began;
            t.deltaPosition = {0, 0};
            f.began = false;
            if (f.ended) {
                // Spares the finger from the erase below, and changed_ makes the next call run
                // even if no event arrives.
                f.showEndNext = true;
                changed_ = true;
            }
        } else if (f.ended) {
            t.phase = f.canceled ? engine::TouchPhase::Canceled : engine::TouchPhase::Ended;
        } else {
            t.phase = t.deltaPosition == engine::Vector2{0, 0} ? engine::TouchPhase::Stationary
                                                               : engine::TouchPhase::Moved;
        }
        f.reported = f.position;
        touches.push_back(t);
    }
    // Fingers reported as ended are gone; those that began this frame stay for their end.
    std::erase_if(fingers_, [](const Finger& f) { return f.ended && !f.showEndNext; });
    return true;
}

}  // namespace frontend
