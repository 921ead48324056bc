#pragma once
// A ball that sparks against walls ("Wall": an effect left under the wall for its particle
// system's duration) and kicks loose bodies ("Rbs": an impulse from the ball towards the contact).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class AudioSource;
}

class BallCollisionHandler : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<BallCollisionHandler>& b);

    engine::Ref<engine::AudioSource> BallHitSFX;
    engine::Template particleSystemTemplate;
    float forceMultiplier = 10;

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void PlayHit();
};
