#pragma once
// A scare creature: it idles until the player enters its trigger, then screams, shakes the phone
// (whatever the vibration setting says), walks to where the main camera stood and vanishes on
// arrival.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Animator;
class AudioSource;
class NavigationAgent;
class Transform;
}  // namespace engine

class StagAI : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<StagAI>& b);

    engine::Ref<engine::NavigationAgent> Agent;
    engine::Ref<engine::Animator> AnimObj;  // its object is the visible stag
    engine::Ref<engine::AudioSource> ScaryScrem;

private:
    bool HasTarget = false;

public:
    bool hasTarget() const { return HasTarget; }

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnPhysicsStep() override;

private:
    void SetTarget(const engine::Transform& target);
};
