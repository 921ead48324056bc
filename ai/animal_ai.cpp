/*
 * Moves an animal over the navigation mesh. By default it wanders between random points; a touch
 * by the player makes an innocent one run to the safe point and a damaging one attack. Trigger
 * events change the state, speed and destination, and OnUpdate reads them each frame to steer the
 * agent and choose the clip. Fleeing ends at the safe point or through the delayed GetRelax,
 * whichever comes first.
 */
#include "ai/animal_ai.h"

#include <cmath>

#include "ai/check_health.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/runtime/world.h"

namespace {
constexpr int kWalkableArea = 1;  // area mask of area 0
constexpr float kNearZeroNorm = 1e-6f;
}  // namespace

bool ReachedStop(const engine::NavigationAgent& agent) {
    // The agent halts at its stopping distance; read back from its path the distance can round a
    // hair above it, which would leave a halted animal running on the spot.
    constexpr float kRounding = 1e-3f;
    // With a stopping distance of 2, a remaining 2.0005 counts as arrived and 2.002 does not.
    return agent.remainingDistance <= agent.stoppingDistance + kRounding;
}

void Animal_AI::OnStart() {
    myNavAgent = GetComponent<engine::NavigationAgent>();
    Animation = GetComponent<engine::ClipAnimation>();
    Player = world().FindWithTag("Animal");
    SafePoint = world().FindWithTag("SafPoint");
    groundLayer_ = world().buildList().LayerByName("Default");
    if (engine::NavigationAgent* agent = myNavAgent.Get())
        agent->SetDestination(RandomNavmeshLocation(RangeRadius));
}

// Picks a random point in a sphere around the animal and looks for walkable ground near it. The
// radius serves both steps, so with 10 the result can lie up to 20 from the animal.
engine::Vector3 Animal_AI::RandomNavmeshLocation(float radius) {
    const engine::Vector3 sample =
        world().random().InsideUnitSphere() * radius + transform().position();
    engine::NavigationHit hit;
    if (engine::Navigation::SamplePosition(world(), sample, radius, kWalkableArea, hit))
        return hit.position;
    // With no walkable ground in reach the caller gets the zero vector and uses it as its
    // destination.
    return engine::Vector3::Zero();
}

void Animal_AI::OnUpdate() {
    // Runs before the agent check, so an animal without an agent still follows the slope.
    if (slopeAdjustment == ::SlopeAdjustment::useSlopeAdjustment) AlignToSlope();
    engine::NavigationAgent* agent = myNavAgent.Get();
    if (!agent) return;
    if (aiState == ::AIState::Attacking) {
        // Set again every frame, so the chase follows a moving target; if the target is gone, the
        // last destination stays.
        if (engine::Object* target = Player.Get())
            agent->SetDestination(target->transform().position());
        if (ReachedStop(*agent)) {
            PlayClip(Clip::Attack);
            agent->isStopped = true;
        } else {
            PlayClip(Clip::Run);
            // Lifts the halt once the target has moved out of reach again.
            agent->isStopped = false;
        }
        return;
    }
    PlayClip(IsInRadar ? Clip::Run : Clip::Walk);
    // Also applies to a fleeing animal: on arrival it gets a new random destination.
    if (ReachedStop(*agent)) agent->SetDestination(RandomNavmeshLocation(RangeRadius));
}

void Animal_AI::AlignToSlope() {
    engine::Transform& t = transform();
    engine::RaycastHit hit;
    // Only the ground counts: the animal's own trigger and its neighbours' are no slope.
    if (!engine::Physics::Raycast(world(), t.position() + originOffset, engine::Vector3::Down(),
                                  maxRayDist, engine::LayerMask::FromLayer(groundLayer_), &hit,
                                  engine::QueryTriggers::Ignore))
        return;
    const engine::Quaternion current = t.rotation();
    // The tilt is multiplied on the left, so it acts in world space on top of the current
    // rotation. On flat ground with the animal upright the tilt is the identity, and the rotation
    // comes out unchanged.
    const engine::Quaternion p = engine::Quaternion::FromToRotation(t.up(), hit.normal) * current;
    // P's x, z and w with the current y is no rotation when the two y differ: normalise it.
    const engine::Quaternion mixed{p.x, current.y, p.z, p.w};
    const float norm =
        std::sqrt(mixed.x * mixed.x + mixed.y * mixed.y + mixed.z * mixed.z + mixed.w * mixed.w);
    // Avoids dividing by a length close to zero; the rotation is kept for this frame.
    if (norm < kNearZeroNorm) return;
    t.SetRotation({mixed.x / norm, mixed.y / norm, mixed.z / norm, mixed.w / norm});
}

// The tags are tested one after another, and the agent is optional throughout, so the state
// changes even without one.
void Animal_AI::OnTriggerEnter(engine::Collider& other) {
    const engine::Object& toucher = other.object();
    engine::NavigationAgent* agent = myNavAgent.Get();
    if (toucher.CompareTag("Player")) {
        Player = world().FindWithTag("Animal");
        if (aiBehavior == ::AIBehavior::Innocent) {
            if (engine::Object* safe = SafePoint.Get()) {
                if (agent) agent->SetDestination(safe->transform().position());
                PlayClip(Clip::Run);
                if (agent) agent->speed = kFleeSpeed;
                IsInRadar = true;
                // Called by name, so a renamed GetRelax has to be changed in this string as well.
                Invoke("GetRelax", kRelaxDelay);
                engine::LogInfo("Dushman baba");
            } else if (!warnedNoSafePoint_) {
                // Warns once per animal, not on every touch.
                warnedNoSafePoint_ = true;
                engine::LogWarning("Animal_AI on '" + object().name() +
                                   "': no object tagged \"SafPoint\", so it does not flee");
            }
        }
        if (aiBehavior == ::AIBehavior::CanDamage) aiState = ::AIState::Attacking;
    }
    if (toucher.CompareTag("SafPoint")) {
        if (agent) {
            agent->SetDestination(RandomNavmeshLocation(RangeRadius));
            agent->speed = kCalmSpeed;
        }
        // Clearing the flag here turns a GetRelax that is still pending into a no-op.
        IsInRadar = false;
    }
    if (toucher.CompareTag("Attack Collider")) {
        if (CheckHealth* health = GetComponent<CheckHealth>()) health->onHealhtCheck();
    }
}

void Animal_AI::GetRelax() {
    if (!IsInRadar) return;
    if (engine::NavigationAgent* agent = myNavAgent.Get()) agent->speed = kCalmSpeed;
    IsInRadar = false;
}

// OnUpdate asks for a clip every frame; only a change gets through to the animation.
void Animal_AI::PlayClip(Clip clip) {
    if (clip == playing_) return;
    engine::ClipAnimation* animation = Animation.Get();
    // Checked before `playing_` is set, so a clip requested without an animation is not recorded
    // as playing and can be requested again.
    if (!animation) return;
    playing_ = clip;
    switch (clip) {
        case Clip::Walk:
            animation->Play(Walk);
            break;
        case Clip::Run:
            animation->Play(Run);
            break;
        case Clip::Attack:
            animation->Play(Attack);
            break;
        case Clip::None:
            break;
    }
}

void Animal_AI::Describe(engine::TypeBuilder<Animal_AI>& b) {
    // These names differ in case from the members, so they are given as explicit strings.
    b.Field("AIState", &Animal_AI::aiState);
    b.Field("AIBehavior", &Animal_AI::aiBehavior);
    REELCRAFT_FIELD(b, Player);
    REELCRAFT_FIELD(b, SafePoint);
    REELCRAFT_FIELD(b, IsInRadar);
    b.Field("SlopeAdjustment", &Animal_AI::slopeAdjustment);
    REELCRAFT_FIELD(b, originOffset);
    REELCRAFT_FIELD(b, maxRayDist);
    REELCRAFT_FIELD(b, Animation);
    REELCRAFT_FIELD(b, Walk);
    REELCRAFT_FIELD(b, Run);
    REELCRAFT_FIELD(b, Attack);
    REELCRAFT_FIELD(b, myNavAgent);
    REELCRAFT_FIELD(b, RangeRadius);
    b.Operation("GetRelax", &Animal_AI::GetRelax);
    b.Operation("RandomNavmeshLocation", &Animal_AI::RandomNavmeshLocation);
}
