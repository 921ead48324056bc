#pragma once
// The clip player: named clips with a length, a loop flag and timed events. One clip plays at a
// time (others may still be fading out after a cross-fade); a non-looping clip stops at its end
// and hands over to the next queued clip. Events call an operation by name, as scaled time passes
// them, on every component of this object that has it, or on the component a target names (an
// object, a component type, or both, as a scene event's binding); a fading clip fires none.
// A clip's curves move its object's rect transform (anchored position x or y) as it plays; a
// stopped clip leaves them where they were.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/curve.h"

namespace engine {

struct TypeInfo;

struct AnimationEvent {
    static void Describe(TypeBuilder<AnimationEvent>& b);

    float time = 0;  // seconds into the clip
    std::string operation;
    nlohmann::json argument;  // null: no argument
    // Optional: the object called in place of the clip's own, and the one component type on it
    // that receives the call (every component with the operation when none is named).
    Ref<Object> target;
    const TypeInfo* component = nullptr;
};

// What a clip curve drives. Scene files name them "anchoredPosition.x" and "anchoredPosition.y".
enum class ClipProperty { AnchoredX, AnchoredY };

struct ClipCurve {
    static void Describe(TypeBuilder<ClipCurve>& b);

    ClipProperty property = ClipProperty::AnchoredX;
    AnimationCurve curve;  // value by seconds into the clip
};

struct AnimationClip {
    static void Describe(TypeBuilder<AnimationClip>& b);

    std::string name;
    float length = 1;  // seconds at speed 1
    float speed = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<ClipCurve> curves{};  // {}: a clip written up to its events need not name it
};

class ClipAnimation : public Component {
public:
    static void Describe(TypeBuilder<ClipAnimation>& b);

    static constexpr float kDefaultFade = 0.3f;

    // Scene fields.
    std::vector<AnimationClip> clips;
    std::string clip;  // the default clip
    bool playAutomatically = true;

    // Playing a clip that already plays keeps its time. False (with a warning once per name)
    // when there is no such clip.
    bool Play();  // the default clip
    bool Play(std::string_view name);
    bool CrossFade(std::string_view name, float fade = kDefaultFade);
    // Plays after the clip that plays now (and the ones queued before it) have ended; at once
    // when nothing plays. A looping clip never ends, so what is queued behind it waits.
    bool PlayQueued(std::string_view name);
    void Stop();
    void Stop(std::string_view name);

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    const std::string& currentClipName() const;   // "" when none
    float ClipTime(std::string_view name) const;  // seconds into the clip; 0 when stopped
    float ClipWeight(std::string_view name) const;
    int queuedCount() const { return static_cast<int>(queue_.size()); }

    // Advances by scaled seconds (the AnimationService).
    void Advance(float dt);

    void OnCreate() override;
    void OnEnable() override;

private:
    struct ClipState {
        float time = 0;
        float weight = 0;
        float fadeSpeed = 0;  // weight per second: > 0 fading in, < 0 fading out
        bool playing = false;
        bool cycleStart = false;  // at 0 of a pass: events at time 0 are still due
    };
    std::vector<ClipState> states_;  // by clip index
    std::vector<int> queue_;
    std::vector<std::string> warned_;
    int current_ = -1;
    unsigned serial_ = 0;  // bumped by every Play, CrossFade and Stop so events notice them

    void SyncStates();
    int Find(std::string_view name);
    int FindQuiet(std::string_view name) const;
    void Start(int index, float weight, float fadeSpeed);
    void Halt(int index);
    void FadeOthers(float dt);
    void AdvanceCurrent(float dt);
    // Fires the events in (from, to], or [from, to] at the start of a pass; false when an event
    // changed what plays (the rest of the frame's advance is then void).
    bool FireEvents(int index, float from, float to, bool includeFrom);
    void CallEvent(const AnimationClip& clip, const AnimationEvent& event);
    void SampleCurves(const AnimationClip& clip, float time);
};

}  // namespace engine
