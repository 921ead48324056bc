/*
 * Runs on two clocks: a think timer that draws a new target and mood when it is spent, and a
 * per-frame pass that turns the body, eases the heading and moves the controller. A collision goes
 * through the same decision step early and so restarts the timer. OnStart has to come first,
 * because it records the position the periodic targets are drawn around. Within a frame the target
 * is levelled before the turn, and gravity is added after the move.
 */
#include "ai/enemy.h"

#include "engine/animation/clip_animation.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/runtime/world.h"

namespace {
// The ground probe reaches this far past DistanceToGround.
constexpr float kGroundMargin = 0.1f;
}  // namespace

void Enemy::OnStart() {
    if (!AnimationObject) AnimationObject = GetComponent<engine::ClipAnimation>();
    characterController = GetComponent<engine::CharacterController>();
    if (engine::ClipAnimation* clips = AnimationObject.Get()) clips->PlayQueued(Idle);
    // Taken once, so the patrol rectangle does not drift as the enemy walks: from x = 50 with
    // bounds -4 and 6, targets lie between 46 and 56.
    startPosition = transform().position();
}

void Enemy::OnUpdate() {
    const float dt = world().time().deltaTime;
    if (timethink <= 0) {
        engine::Random& random = world().random();
        targetX = random.Range(startPosition.x + minPositionX, startPosition.x + maxPostionX);
        targetZ = random.Range(startPosition.z + minPositionZ, startPosition.z + maxPositionZ);
        targetPosition = {targetX, 0, targetZ};
        Decide();
    } else {
        timethink -= dt;
    }
    isGrounded = GroundChecking();
    // Levelled with the enemy each frame, so a height difference neither tilts the direction nor
    // shortens its flat part.
    targetPosition.y = transform().position().y;
    Turn(dt);

    switch (state) {
        case 0:
            CrossFade(Walk);
            EaseHeading(dt);
            Speed = walkSpeed;
            break;
        case 2:
            CrossFade(Run);
            EaseHeading(dt);
            Speed = RunSpeed;
            break;
        case 1:
            CrossFade(Idle);
            // Speed keeps its last value here and still scales the fall below. The next walk or
            // run eases up from a standstill.
            moveDirection = engine::Vector3::Zero();
            break;
        default:
            break;
    }

    // Set after the switch, because the idle case has just cleared the whole vector.
    moveDirection.y = fallvelocity;
    if (engine::CharacterController* controller = characterController.Get()) {
        controller->Move(engine::Vector3{moveDirection.x * Speed, fallvelocity * Speed,
                                         moveDirection.z * Speed} *
                         dt);
    } else if (!loggedNoController_) {
        loggedNoController_ = true;
        engine::LogWarning("Enemy '" + object().name() +
                           "' has no CharacterController; it stays where it is.");
    }
    // Added after the move, so it counts from the next frame: with GravityMult 1 and dt 0.1 the
    // fall speed changes by -9 per airborne frame.
    if (!isGrounded) fallvelocity += GravityMult * kFallAcceleration * dt;
}

// Collision targets are drawn in world coordinates, not around the start as the periodic ones.
void Enemy::OnCollisionEnter(const engine::Collision& /*collision*/) {
    // The integer Range leaves out its upper bound, so a and b are 2, 3 or 4. Scripted random
    // numbers rely on the draw order x, a, z, b, then delay and state.
    engine::Random& random = world().random();
    const float x = random.Range(minPositionX, maxPostionX);
    const int a = random.Range(2, 5);
    const float z = random.Range(minPositionZ, maxPositionZ);
    const int b = random.Range(2, 5);
    targetPosition = {x + static_cast<float>(a), 0, z + static_cast<float>(b)};
    Decide();
}

// Callers set the target first, so target and mood change together. The state is 0, 1 or 2.
void Enemy::Decide() {
    engine::Random& random = world().random();
    timethink = random.Range(AiDelayMin, AiDelayMax);
    state = random.Range(0, 3);
}

// Without a collider the enemy reads as airborne. The controller's own contact is asked first;
// otherwise a ray from the collider's centre, not its foot, must hit within 0.2 at the default
// DistanceToGround.
bool Enemy::GroundChecking() {
    const engine::Collider* collider = GetComponent<engine::Collider>();
    if (!collider) return false;
    if (const engine::CharacterController* controller = characterController.Get())
        if (controller->isGrounded()) return true;
    return engine::Physics::Raycast(world(), collider->bounds().center, engine::Vector3::Down(),
                                    DistanceToGround + kGroundMargin);
}

engine::Vector3 Enemy::DirectionToTarget() const {
    // Zero when standing within 1e-05 of the target.
    return (targetPosition - transform().position()).Normalized();
}

// The yaw is eased as a plain number, so a turn across 0/360 goes the long way round.
void Enemy::Turn(float dt) {
    const engine::Vector3 d = DirectionToTarget();
    const float wanted = engine::Quaternion::LookRotation(d).EulerAngles().y;
    engine::Vector3 euler = transform().eulerAngles();
    // Covers a share dt of the remaining angle: from 0 towards 90 with dt 0.1 it turns 9 degrees.
    // The clamp stops a frame longer than a second from overshooting.
    euler.y += (wanted - euler.y) * engine::Clamp01(dt);
    transform().SetEulerAngles(euler);
}

void Enemy::EaseHeading(float dt) {
    const engine::Vector3 d = DirectionToTarget();
    // Slip is the share of the gap closed per second, at most all of it in one frame.
    const float t = engine::Clamp01(Slip * dt);
    moveDirection.x = engine::Lerp(moveDirection.x, d.x, t);
    moveDirection.z = engine::Lerp(moveDirection.z, d.z, t);
}

void Enemy::CrossFade(const std::string& clip) {
    if (engine::ClipAnimation* clips = AnimationObject.Get()) clips->CrossFade(clip, kMoodFade);
}

void Enemy::Describe(engine::TypeBuilder<Enemy>& b) {
    REELCRAFT_FIELD(b, GravityMult);
    REELCRAFT_FIELD(b, AnimationObject);
    REELCRAFT_FIELD(b, Speed);
    REELCRAFT_FIELD(b, walkSpeed);
    REELCRAFT_FIELD(b, RunSpeed);
    REELCRAFT_FIELD(b, AiDelayMax);
    REELCRAFT_FIELD(b, AiDelayMin);
    REELCRAFT_FIELD(b, targetPosition);
    REELCRAFT_FIELD(b, Idle);
    REELCRAFT_FIELD(b, Walk);
    REELCRAFT_FIELD(b, Run);
    REELCRAFT_FIELD(b, minPositionX);
    REELCRAFT_FIELD(b, maxPostionX);
    REELCRAFT_FIELD(b, minPositionZ);
    REELCRAFT_FIELD(b, maxPositionZ);
    REELCRAFT_FIELD(b, state);
    REELCRAFT_FIELD(b, DistanceToGround);
    b.State("Slip", &Enemy::Slip);
    b.State("fallvelocity", &Enemy::fallvelocity);
    b.State("moveDirection", &Enemy::moveDirection);
    b.State("timethink", &Enemy::timethink);
    b.State("startPosition", &Enemy::startPosition);
    b.State("targetX", &Enemy::targetX);
    b.State("targetZ", &Enemy::targetZ);
    b.State("isGrounded", &Enemy::isGrounded);
    b.Operation("GroundChecking", &Enemy::GroundChecking);
}
