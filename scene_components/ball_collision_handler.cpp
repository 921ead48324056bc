/*
 * Reacts to the start of a collision according to the other object's tag. Both branches work from
 * the first contact point and share one sound helper.
 */
#include "scene_components/ball_collision_handler.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/world.h"

void BallCollisionHandler::PlayHit() {
    if (engine::AudioSource* sfx = BallHitSFX.Get()) sfx->Play();
}

void BallCollisionHandler::OnCollisionEnter(const engine::Collision& collision) {
    // The code below reads contact 0 and dereferences the collider, so both must exist.
    if (collision.contactCount == 0 || !collision.collider) return;
    engine::Object& other = collision.object();
    const engine::Vector3 contact = collision.GetContact(0).point;
    if (other.CompareTag("Wall")) {
        if (particleSystemTemplate.IsSet()) {
            // The effect appears at the contact point first and is then parented to the wall, so
            // it goes with the wall if that moves or is destroyed.
            engine::Object* fx = world().Instantiate(particleSystemTemplate, contact,
                                                     engine::Quaternion::Identity());
            if (fx) {
                fx->SetParent(&other);
                // A template without a particle system has no duration: it goes at once.
                const auto* particles = fx->GetComponent<engine::ParticleSystem>();
                if (particles)
                    world().DestroyAfter(fx, particles->main.duration);
                else
                    world().Destroy(fx);
            }
        }
        PlayHit();
    }
    if (other.CompareTag("Rbs")) {
        PlayHit();
        // A tagged object without a rigidbody still makes the sound but gets no push.
        if (engine::Rigidbody* body = collision.collider->attachedRigidbody()) {
            const engine::Vector3 d = contact - transform().position();
            const float length = d.Length();
            // A unit direction makes the impulse depend on forceMultiplier alone, not on the
            // ball's size: a contact 0.5 m away along +x with multiplier 10 gives (10, 0, 0). A
            // contact at the ball's centre gives no impulse instead of a division by zero.
            const engine::Vector3 direction = length > 1e-5f ? d / length : engine::Vector3::Zero();
            body->AddForce(direction * forceMultiplier, engine::ForceMode::Impulse);
        }
    }
}

void BallCollisionHandler::Describe(engine::TypeBuilder<BallCollisionHandler>& b) {
    REELCRAFT_FIELD(b, BallHitSFX);
    REELCRAFT_FIELD(b, particleSystemTemplate);
    REELCRAFT_FIELD(b, forceMultiplier);
}
