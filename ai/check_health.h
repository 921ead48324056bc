#pragma once
// An animal's hit points: each hit costs 10, and at exactly 0 the animal dies once: its brain
// stops, it falls into the "Death" clip with its death sound, and its death either completes the
// level or counts towards the scene's multi-kill goal.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
struct AudioClip;
}

class CheckHealth : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CheckHealth>& b);

    static constexpr float kHitCost = 10.0f;

    float health = 0;

private:
    bool isOnce = false;

public:
    bool DoMultipleKill = false;
    std::shared_ptr<engine::AudioClip> deathSound;

    // One hit.
    void onHealhtCheck();
    bool dead() const { return isOnce; }
};
