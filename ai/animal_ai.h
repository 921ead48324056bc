#pragma once
// A wild animal on the navigation mesh. It wanders between random reachable points, leans its
// body to the ground under it, and reacts to the player's range entering its trigger: a harmless
// animal runs to the safe point and calms down after 5 seconds or on reaching it; a dangerous one
// hunts the first object tagged "Animal" for good. An "Attack Collider" touch costs it health.
#include <string>

#include "ai/animal_enums.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class ClipAnimation;
class NavigationAgent;
}  // namespace engine

// At most the stopping distance along its path, give or take the path's rounding.
bool ReachedStop(const engine::NavigationAgent& agent);

class Animal_AI : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Animal_AI>& b);

    static constexpr float kFleeSpeed = 7.0f;
    static constexpr float kCalmSpeed = 3.5f;
    static constexpr float kRelaxDelay = 5.0f;

    ::AIState aiState = ::AIState::Petroling;
    ::AIBehavior aiBehavior = ::AIBehavior::Innocent;
    engine::Ref<engine::Object> Player;
    engine::Ref<engine::Object> SafePoint;
    bool IsInRadar = false;
    ::SlopeAdjustment slopeAdjustment = ::SlopeAdjustment::useSlopeAdjustment;
    engine::Vector3 originOffset;
    float maxRayDist = 100;
    engine::Ref<engine::ClipAnimation> Animation;
    std::string Walk = "Walk";
    std::string Run = "Run";
    std::string Attack = "Attack";
    engine::Ref<engine::NavigationAgent> myNavAgent;
    float RangeRadius = 0;

    // A random reachable point near the animal; the world origin when the mesh has none there.
    engine::Vector3 RandomNavmeshLocation(float radius);

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    enum class Clip { None, Walk, Run, Attack };
    Clip playing_ = Clip::None;
    int groundLayer_ = 0;
    bool warnedNoSafePoint_ = false;

    void GetRelax();
    void AlignToSlope();
    // Plays a clip only when it changes, so a frame never looks a clip up by name.
    void PlayClip(Clip clip);
};
