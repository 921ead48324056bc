/*
 * Plays named clips on an object: one clip is current, and others may still be fading out beside
 * it. Play, CrossFade, PlayQueued and Stop change the play states, current_ and queue_; Advance
 * then moves time, fades, fires events and writes the current clip's curves to the RectTransform.
 * An index means the same clip in clips and states_, which SyncStates keeps at equal length. Event
 * receivers may command the player while it advances, so Play, CrossFade and Stop raise serial_,
 * and the running loops give up when it has changed.
 */
#include "engine/animation/clip_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_service.h"
#include "engine/core/event_binding.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Passes through a looping clip per frame beyond which its events are skipped (a clip far
// shorter than the frame).
constexpr int kMaxPassesPerFrame = 64;

// Lets currentClipName return a reference when nothing is current; a temporary string would
// dangle.
const std::string& NoName() {
    static const std::string none;
    return none;
}

}  // namespace

void ClipAnimation::OnCreate() {
    world().Service<AnimationService>().Add(*this);
    queue_.reserve(4);
}

void ClipAnimation::OnEnable() {
    // If any clip is still playing it is left alone, since Play would halt the others and empty
    // the queue.
    if (playAutomatically && !clip.empty() && !isPlaying()) Play();
}

// Clips may be edited at run time; the play states follow their count.
void ClipAnimation::SyncStates() {
    // The work below runs on the first call that finds clips and whenever their number changes.
    if (states_.size() == clips.size()) return;
    states_.resize(clips.size());
    // FireEvents stops at the first event past its range, so it needs ascending times. The stable
    // sort keeps events of equal time in their listed order.
    for (AnimationClip& c : clips)
        std::stable_sort(
            c.events.begin(), c.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Drops indices that no longer exist: when three clips become two, a current or queued index 2
    // goes away.
    if (current_ >= static_cast<int>(clips.size())) current_ = -1;
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [&](int i) { return i >= static_cast<int>(clips.size()); }),
                 queue_.end());
}

// The first clip of that name wins, and -1 means none. It neither warns nor syncs, so the const
// queries can use it.
int ClipAnimation::FindQuiet(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

int ClipAnimation::Find(std::string_view name) {
    // Synced first, so that the index returned is valid in states_ too.
    SyncStates();
    const int index = FindQuiet(name);
    if (index >= 0) return index;
    // The list is shared with CallEvent, whose keys carry the prefixes "target:" and "event:".
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        LogWarning("ClipAnimation on '" + object().Path() + "': no clip named '" +
                   std::string(name) + "'");
    }
    return -1;
}

void ClipAnimation::Start(int index, float weight, float fadeSpeed) {
    ClipState& s = states_[index];
    // A clip that is already playing keeps its time, so playing it again does not rewind it. A
    // fresh one is marked as at its cycle start, so an event at time 0 fires.
    if (!s.playing) {
        s.time = 0;
        s.cycleStart = true;
    }
    s.playing = true;
    s.weight = weight;
    s.fadeSpeed = fadeSpeed;
    current_ = index;
}

void ClipAnimation::Halt(int index) {
    // Resets the whole state, not just the playing flag. It does not raise serial_; that is left
    // to the public commands.
    states_[index] = ClipState{};
    if (current_ == index) current_ = -1;
}

bool ClipAnimation::Play() {
    return Play(clip);
}

bool ClipAnimation::Play(std::string_view name) {
    const int index = Find(name);
    if (index < 0) return false;
    // Tells an AdvanceCurrent or FireEvents further up the stack that its work is out of date. An
    // unknown name returns before this and changes nothing.
    ++serial_;
    queue_.clear();
    for (size_t i = 0; i < states_.size(); ++i)
        if (static_cast<int>(i) != index) Halt(static_cast<int>(i));
    Start(index, 1, 0);
    return true;
}

bool ClipAnimation::CrossFade(std::string_view name, float fade) {
    // Also keeps the divisions by fade below from dividing by zero.
    if (fade <= 0) return Play(name);
    const int index = Find(name);
    if (index < 0) return false;
    ++serial_;
    queue_.clear();
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = states_[i];
        if (static_cast<int>(i) == index || !s.playing) continue;
        // The rate depends on the weight it has now: 0.8 over 0.4 seconds is -2 per second.
        s.fadeSpeed = -s.weight / fade;  // reaches 0 after `fade` seconds
    }
    const ClipState& target = states_[index];
    // A target that is already partly faded in goes on from its weight: from 0.25 over 0.5 seconds
    // it rises by 1.5 per second. Copied before Start, which overwrites the same state.
    const float weight = target.playing ? target.weight : 0.0f;
    Start(index, weight, (1.0f - weight) / fade);
    return true;
}

bool ClipAnimation::PlayQueued(std::string_view name) {
    const int index = Find(name);
    if (index < 0) return false;
    // With nothing current there is no end to wait for, so the clip starts at once. Otherwise it
    // waits until the current clip ends, which a looping one does not do by itself.
    if (current_ < 0) return Play(name);
    queue_.push_back(index);
    return true;
}

void ClipAnimation::Stop() {
    ++serial_;
    queue_.clear();
    for (size_t i = 0; i < states_.size(); ++i) Halt(static_cast<int>(i));
}

void ClipAnimation::Stop(std::string_view name) {
    SyncStates();
    // The quiet search makes stopping an unknown clip a no-op without a warning. Unlike the Stop
    // above, this one leaves the queue as it is.
    const int index = FindQuiet(name);
    if (index < 0) return;
    ++serial_;
    Halt(index);
}

// Clips that are fading out count as playing too, not just the current one.
bool ClipAnimation::isPlaying() const {
    for (const ClipState& s : states_)
        if (s.playing) return true;
    return false;
}

bool ClipAnimation::IsPlaying(std::string_view name) const {
    const int index = FindQuiet(name);
    // A const query cannot sync, so a clip added since the last sync may have no state yet; the
    // size check answers false for it.
    return index >= 0 && index < static_cast<int>(states_.size()) && states_[index].playing;
}

const std::string& ClipAnimation::currentClipName() const {
    return current_ >= 0 ? clips[current_].name : NoName();
}

float ClipAnimation::ClipTime(std::string_view name) const {
    const int index = FindQuiet(name);
    return index >= 0 && index < static_cast<int>(states_.size()) ? states_[index].time : 0.0f;
}

float ClipAnimation::ClipWeight(std::string_view name) const {
    const int index = FindQuiet(name);
    return index >= 0 && index < static_cast<int>(states_.size()) ? states_[index].weight : 0.0f;
}

// ---- time -------------------------------------------------------------------------------------

void ClipAnimation::Advance(float dt) {
    SyncStates();
    if (dt <= 0) return;
    // Comes before the current clip: an event there may start a cross-fade, and the clip it
    // replaces would then be advanced twice in one frame.
    FadeOthers(dt);
    if (current_ >= 0) AdvanceCurrent(dt);
    // Checked again because the clip may have ended, or a receiver may have destroyed this
    // component, during AdvanceCurrent.
    if (current_ >= 0 && !IsDestroyed()) SampleCurves(clips[current_], states_[current_].time);
}

// Writes the values as they are, without the clip's weight. An object without a RectTransform is
// left alone.
void ClipAnimation::SampleCurves(const AnimationClip& c, float time) {
    if (c.curves.empty()) return;
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    for (const ClipCurve& curve : c.curves) {
        const float value = curve.curve.Evaluate(time);
        if (curve.property == ClipProperty::AnchoredX)
            rect->SetAnchoredX(value);
        else
            rect->SetAnchoredY(value);
    }
}

// Fading clips keep moving in time but fire no events and write no curves.
void ClipAnimation::FadeOthers(float dt) {
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = states_[i];
        if (!s.playing || static_cast<int>(i) == current_) continue;
        const AnimationClip& c = clips[i];
        s.time += dt * c.speed;
        // A looping clip of length 1 at time 2.25 wraps to 0.25; one that does not loop holds at
        // its end until it has faded.
        if (c.length > 0 && s.time >= c.length)
            s.time = c.loop ? std::fmod(s.time, c.length) : c.length;
        s.weight += s.fadeSpeed * dt;
        if (s.weight <= 0) Halt(static_cast<int>(i));
    }
}

// Spends dt piece by piece: up to the end of a clip, then into its next cycle or the next queued
// clip, until the time is used up or an event changes what is playing.
void ClipAnimation::AdvanceCurrent(float dt) {
    const unsigned serial = serial_;
    ClipState& faded = states_[current_];
    faded.weight = Clamp01(faded.weight + faded.fadeSpeed * dt);
    if (faded.weight >= 1) faded.fadeSpeed = 0;
    float seconds = dt;  // real seconds still to spend, carried into queued clips
    int passes = 0;
    while (current_ >= 0 && seconds > 0) {
        const int index = current_;
        const AnimationClip& c = clips[index];
        ClipState& s = states_[index];
        // A clip with no forward speed stands still; the division by speed below needs this too.
        if (c.speed <= 0) return;
        const float end = s.time + seconds * c.speed;
        const bool fire = ++passes <= kMaxPassesPerFrame;
        if (end < c.length) {
            // On false the component may be gone or the clips changed, so c and s must not be
            // touched again.
            if (fire && !FireEvents(index, s.time, end, s.cycleStart)) return;
            s.time = end;
            s.cycleStart = false;
            return;
        }
        if (fire && !FireEvents(index, s.time, c.length, s.cycleStart)) return;
        // Turns clip time back into real time: at 0.75 with length 1, speed 2 and 0.25 seconds
        // left, end is 1.25 and 0.125 seconds remain.
        seconds = (end - c.length) / c.speed;
        if (c.loop) {
            // Without this return the loop would gain nothing, as a length of 0 hands back the
            // same seconds on each pass.
            if (c.length <= 0) {  // a looping clip of no length stands still
                s.cycleStart = false;
                return;
            }
            s.time = 0;
            s.cycleStart = true;
            // Past the pass limit the rest is taken in one jump. cycleStart is cleared, so the
            // skipped cycle's event at 0 does not fire late.
            if (!fire) {
                s.time = std::fmod(seconds * c.speed, c.length);
                s.cycleStart = false;
                return;
            }
            continue;
        }
        // Advance samples whichever clip is current afterwards, so the end of this one has to be
        // written here.
        SampleCurves(c, c.length);  // a clip that ends leaves its curves at their end
        // Halted before the next one starts, so the same clip queued again begins from 0. With an
        // empty queue current_ stays -1 and the loop ends.
        Halt(index);
        if (!queue_.empty()) {
            const int next = queue_.front();
            queue_.erase(queue_.begin());
            Start(next, 1, 0);
        }
        // Halt and Start do not raise serial_, so a difference means that a command came from
        // elsewhere.
        if (serial != serial_) return;
    }
}

// Fires events after from and up to and including to, and those at from only with includeFrom.
// Steps 0 to 0.5 and 0.5 to 1 thus fire an event at 0.5 once, in the first. Returns false when the
// caller must stop.
bool ClipAnimation::FireEvents(int index, float from, float to, bool includeFrom) {
    const unsigned serial = serial_;
    const AnimationClip& c = clips[index];
    for (size_t i = 0; i < c.events.size(); ++i) {
        const AnimationEvent& e = c.events[i];
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        CallEvent(c, e);
        // The receiver may have destroyed this component, given it a new command or changed the
        // number of clips.
        if (IsDestroyed() || serial != serial_ || clips.size() != states_.size()) return false;
    }
    return true;
}

void ClipAnimation::CallEvent(const AnimationClip& c, const AnimationEvent& event) {
    // The keys name the operation and not the clip, so the same missing receiver in two clips is
    // reported once.
    auto warnOnce = [&](const std::string& key, const std::string& what) {
        if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
        warned_.push_back(key);
        LogError("'" + object().Path() + "': animation event '" + event.operation + "' of clip '" +
                 c.name + "' " + what);
    };
    // An unset target means this object; one that was set but no longer resolves is reported as
    // lost.
    Object* o = event.target.IsSet() ? event.target.Get() : &object();
    if (!o) return warnOnce("target:" + event.operation, "has lost its target");
    auto call = [&](Component& target) {
        std::string error;
        // Not held back by warned_: each failing call is logged.
        if (!CallOperation(target, event.operation, event.argument, error))
            LogError("'" + o->Path() + "': animation event '" + event.operation + "' of clip '" +
                     c.name + "': " + error);
    };
    if (event.component) {
        Component* target = detail::FindComponentOfType(*o, *event.component);
        if (!target) return warnOnce("event:" + event.operation, "has no receiver");
        call(*target);
        return;
    }
    int receivers = 0;
    // By index: a receiver may add components.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* target = o->components()[i].get();
        // An earlier receiver may have destroyed this one during the same event.
        if (target->IsDestroyed() || !target->type().FindOperation(event.operation)) continue;
        // Counted before the call, so an operation that fails is not also reported as having no
        // receiver.
        ++receivers;
        call(*target);
        if (IsDestroyed()) return;
    }
    if (receivers == 0) warnOnce("event:" + event.operation, "has no receiver");
}

void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& b) {
    REELCRAFT_FIELD(b, time);
    REELCRAFT_FIELD(b, operation);
    b.FieldWith(
        "argument",
        [](AnimationEvent& e, const Json& v, FieldContext&, std::string&) {
            e.argument = v;
            return true;
        },
        [](const AnimationEvent& e) { return e.argument; });
    // An object id as a scene event's binding names it, or a reference.
    b.FieldWith(
        "target",
        [](AnimationEvent& e, const Json& v, FieldContext& context, std::string& error) {
            // Cleared first, so null and an id that does not resolve both leave the target unset.
            e.target = Ref<Object>();
            if (v.is_null()) return true;
            // A plain string is short for a reference: "rod" is resolved as {"ref": "rod"}.
            Entity* entity = context.ResolveEntity(v.is_string() ? Json{{"ref", v}} : v, error);
            if (!entity) return false;
            e.target = Ref<Object>::FromId(detail::ObjectIdOf(entity));
            return true;
        },
        [](const AnimationEvent& e) {
            return e.target.IsSet() ? detail::WriteEntity(e.target.Get()) : Json();
        });
    b.FieldWith(
        "component",
        [](AnimationEvent& e, const Json& v, FieldContext&, std::string& error) {
            e.component = nullptr;
            if (v.is_null()) return true;
            const TypeInfo* type =
                v.is_string() ? TypeRegistry().Find(v.get<std::string>()) : nullptr;
            if (!type || !type->isComponent) {
                error = "unknown component type " + v.dump();
                return false;
            }
            e.component = type;
            return true;
        },
        [](const AnimationEvent& e) { return e.component ? Json(e.component->name) : Json(); });
    // With a component named, the operation can be checked against its type up front. Without one,
    // receivers are looked up when the event fires.
    b.Check([](const AnimationEvent& e, std::string& error) {
        if (!e.component || e.component->FindOperation(e.operation)) return true;
        error = e.component->name + " has no operation \"" + e.operation + "\"";
        return false;
    });
}

void ClipCurve::Describe(TypeBuilder<ClipCurve>& b) {
    b.FieldWith(
        "property",
        [](ClipCurve& c, const Json& v, FieldContext&, std::string& error) {
            // A value that is not a string becomes an empty name and ends in the error below,
            // which shows what was found.
            const std::string name = v.is_string() ? v.get<std::string>() : "";
            if (name == "anchoredPosition.x") {
                c.property = ClipProperty::AnchoredX;
            } else if (name == "anchoredPosition.y") {
                c.property = ClipProperty::AnchoredY;
            } else {
                error =
                    "expected \"anchoredPosition.x\" or \"anchoredPosition.y\", found " + v.dump();
                return false;
            }
            return true;
        },
        [](const ClipCurve& c) {
            return Json(c.property == ClipProperty::AnchoredX ? "anchoredPosition.x"
                                                              : "anchoredPosition.y");
        });
    REELCRAFT_FIELD(b, curve);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& b) {
    REELCRAFT_FIELD(b, name);
    REELCRAFT_FIELD(b, length);
    REELCRAFT_FIELD(b, speed);
    REELCRAFT_FIELD(b, loop);
    REELCRAFT_FIELD(b, events);
    REELCRAFT_FIELD(b, curves);
}

void ClipAnimation::Describe(TypeBuilder<ClipAnimation>& b) {
    REELCRAFT_FIELD(b, clips);
    REELCRAFT_FIELD(b, clip);
    REELCRAFT_FIELD(b, playAutomatically);
    // The bool result is dropped, so an unknown name shows up only as Find's warning. An event can
    // reach these operations on its own player, which is one way serial_ changes in mid-frame.
    b.OperationWith<std::string>("Play", [](ClipAnimation& c, const std::string& n) { c.Play(n); });
    b.OperationWith<std::string, float>(
        "CrossFade", [](ClipAnimation& c, const std::string& n, float f) { c.CrossFade(n, f); });
    b.OperationWith<std::string>("PlayQueued",
                                 [](ClipAnimation& c, const std::string& n) { c.PlayQueued(n); });
    b.OperationWith("Stop", [](ClipAnimation& c) { c.Stop(); });
}

}  // namespace engine
