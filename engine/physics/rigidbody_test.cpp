// Rigid bodies: gravity, forces, drag, teleports, kinematic bodies, sleeping and compounds.
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_test_helpers.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using physics_test::Box;
using physics_test::Sphere;

// Fifty of these steps make one second, which the expected values below rely on.
constexpr float kStep = 0.02f;

// A ball of radius 0.25 without gravity, so that only what a test does to it changes its motion.
// It starts at the origin, so tests with several bodies move them apart before the first step.
Rigidbody* Floating(World& world, const char* name, float mass = 1.0f) {
    Object* o = Sphere(world, name, {0, 0, 0}, 0.25f);
    auto* body = o->AddComponent<Rigidbody>();
    body->mass = mass;
    body->useGravity = false;
    return body;
}

TEST(PhysicsRigidbody, ThrownBodyLandsAndComesToRestOnABox) {
    World world;
    Box(world, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    Object* crate = Box(world, "Crate", {0, 1, 0}, {0.4f, 0.4f, 0.4f});
    auto* body = crate->AddComponent<Rigidbody>();
    body->mass = 0.5f;
    world.Step(kStep);
    const Vector3 before = body->velocity();
    body->AddForce({1.0f, 1.5f, 0}, ForceMode::Impulse);
    // An impulse acts at once, with no step in between: (1, 1.5, 0) on 0.5 kg adds (2, 3, 0).
    EXPECT_TRUE(ApproxEqual(body->velocity() - before, {2, 3, 0}, 1e-5f));
    float highest = 0;
    // Five seconds, enough for the flight, the slide and falling asleep.
    for (int i = 0; i < 250; ++i) {
        world.Step(kStep);
        highest = Max(highest, crate->transform().position().y);
    }
    // One step of falling leaves about 2.8 m/s upwards, which lifts the crate by a little under
    // 0.4 from a height of about 1.
    EXPECT_GT(highest, 1.3f);
    EXPECT_GT(crate->transform().position().x, 1.0f);
    // The ground's top is at y = 0 and the crate is 0.4 high, so its centre rests at 0.2.
    EXPECT_NEAR(crate->transform().position().y, 0.2f, 0.02f);
    EXPECT_LT(body->velocity().Length(), 0.05f);
    EXPECT_TRUE(body->IsSleeping());
}

TEST(PhysicsRigidbody, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one step for a push of 10 on 2 kg
    };
    // With a step of 0.02 s, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration 10 * 0.02 = 0.2,
    // while Impulse gives 10 / 2 = 5 and VelocityChange the full 10.
    for (Case c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                   Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        // A fresh world for each mode keeps the pushes from adding up.
        World world;
        Rigidbody* body = Floating(world, "Ball", 2.0f);
        world.Step(kStep);
        body->AddForce({10, 0, 0}, c.mode);
        world.Step(kStep);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // A second step without a push: a force that was not cleared would raise the Force case to
        // 0.2.
        world.Step(kStep);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << "forces last one step";
    }
}

TEST(PhysicsRigidbody, GravityAndDragShapeTheFall) {
    World world;
    Object* ball = Sphere(world, "Ball", {0, 0, 0}, 0.25f);
    auto* body = ball->AddComponent<Rigidbody>();
    Rigidbody* floating = Floating(world, "Floating");
    floating->transform().SetPosition({5, 0, 0});
    Rigidbody* dragged = Floating(world, "Dragged");
    dragged->transform().SetPosition({-5, 0, 0});
    dragged->drag = 1.0f;
    dragged->SetVelocity({0, 0, 10});
    world.RunFrames(50, kStep);
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
    // Velocity is updated before position, so step n moves the ball by 9.81 * dt * dt * n. Summed
    // over 50 steps this is about 5.0 m, not the 4.9 m of the continuous formula.
    EXPECT_NEAR(ball->transform().position().y, -9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
    EXPECT_EQ(floating->transform().position(), Vector3(5, 0, 0));
    // Drag 1 scales the speed by 0.98 in each step, which leaves about 3.64 of the 10 after 50
    // steps.
    EXPECT_NEAR(dragged->velocity().z, 10.0f * std::pow(1.0f - kStep, 50.0f), 1e-3f);

    world.Service<PhysicsWorld>().SetGravity({0, 0, 0});
    const Vector3 v = body->velocity();
    world.RunFrames(5, kStep);
    // The ball has no drag, so with gravity gone it keeps the speed it had reached.
    EXPECT_TRUE(ApproxEqual(body->velocity(), v, 1e-5f));

    // A stopped clock stops the simulation.
    world.time().timeScale = 0;
    const Vector3 p = ball->transform().position();
    world.RunFrames(5, kStep);
    EXPECT_EQ(ball->transform().position(), p);
}

TEST(PhysicsRigidbody, WritingTheTransformTeleportsAndKeepsVelocity) {
    World world;
    Rigidbody* body = Floating(world, "Ball");
    body->SetVelocity({1, 0, 0});
    world.Step(kStep);
    body->transform().SetPosition({10, 5, 0});
    world.Step(kStep);
    // The body moves on from the written position by one step at 1 m/s, hence 10 + 0.02.
    EXPECT_TRUE(ApproxEqual(body->transform().position(), {10.02f, 5, 0}, 1e-5f));
    EXPECT_TRUE(ApproxEqual(body->velocity(), {1, 0, 0}, 1e-5f));
}

TEST(PhysicsRigidbody, KinematicBodiesFollowTheirTransformUntilReleased) {
    World world;
    Object* crate = Box(world, "Crate", {0, 3, 0}, {1, 1, 1});
    auto* body = crate->AddComponent<Rigidbody>();
    body->isKinematic = true;
    world.RunFrames(10, kStep);
    EXPECT_EQ(crate->transform().position(), Vector3(0, 3, 0));
    // An impulse on a kinematic body is discarded, not saved up: it neither lifts the crate now
    // nor shows after the release below.
    body->AddForce({0, 100, 0}, ForceMode::Impulse);
    crate->transform().SetPosition({2, 3, 0});
    world.RunFrames(10, kStep);
    EXPECT_EQ(crate->transform().position(), Vector3(2, 3, 0));
    // Queries must find the collider at the place the transform was moved to.
    EXPECT_TRUE(Physics::CheckSphere(world, {2, 3, 0}, 0.1f, LayerMask::All()));

    // Released from code by its field, as a prop hit by a ball is.
    body->isKinematic = false;
    body->WakeUp();
    body->AddForce({0, 0, 2}, ForceMode::VelocityChange);
    world.RunFrames(10, kStep);
    // Ten steps of free fall drop the crate by about 0.22, and 2 m/s over 0.2 s carries it about
    // 0.4 along z.
    EXPECT_LT(crate->transform().position().y, 2.9f);
    EXPECT_GT(crate->transform().position().z, 0.3f);
}

TEST(PhysicsRigidbody, SleepingBodiesHoldStillUntilWoken) {
    World world;
    Object* ball = Sphere(world, "Ball", {0, 5, 0}, 0.25f);
    auto* body = ball->AddComponent<Rigidbody>();
    world.RunFrames(5, kStep);
    body->Sleep();
    const Vector3 held = ball->transform().position();
    world.RunFrames(20, kStep);
    EXPECT_TRUE(body->IsSleeping());
    // Compared exactly, since a sleeping body must not drift at all.
    EXPECT_EQ(ball->transform().position(), held);
    body->WakeUp();
    world.RunFrames(5, kStep);
    EXPECT_FALSE(body->IsSleeping());
    // Sleep cleared the velocity, so the fall starts again from rest and covers about 0.06 in five
    // steps.
    EXPECT_LT(ball->transform().position().y, held.y - 0.01f);
}

TEST(PhysicsRigidbody, FrozenRotationIgnoresTorque) {
    World world;
    Rigidbody* free = Floating(world, "Free");
    Rigidbody* frozen = Floating(world, "Frozen");
    frozen->transform().SetPosition({3, 0, 0});
    frozen->freezeRotation = true;
    world.Step(kStep);
    free->AddTorque({0, 90, 0}, ForceMode::VelocityChange);
    frozen->AddTorque({0, 90, 0}, ForceMode::VelocityChange);
    world.RunFrames(10, kStep);
    // The default angular drag of 0.05 scales the spin by 0.999 in each step, leaving about 89.1
    // of 90 degrees per second; in 0.2 s that turns the ball by roughly 18 degrees.
    EXPECT_NEAR(free->angularVelocity().y, 90 * std::pow(1 - 0.05f * kStep, 10.0f), 0.01f);
    EXPECT_GT(Angle(free->transform().rotation(), Quaternion::Identity()), 10.0f);
    EXPECT_EQ(frozen->angularVelocity(), Vector3::Zero());
    EXPECT_LT(Angle(frozen->transform().rotation(), Quaternion::Identity()), 1e-3f);
}

TEST(PhysicsRigidbody, CollidersOfOneBodyActAsOneShape) {
    World world;
    Box(world, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    // A dumbbell: two spheres on one object and a box on a child, all one body.
    Object* bell = world.CreateObject("Bell");
    bell->transform().SetPosition({0, 2, 0});
    for (float x : {-1.0f, 1.0f}) {
        // Two colliders of one type on one object; the centre offsets put the ends one metre to
        // either side.
        auto* end = bell->AddComponent<SphereCollider>();
        end->radius = 0.25f;
        end->center = {x, 0, 0};
    }
    Object* bar = world.CreateObject("Bar", bell);
    bar->AddComponent<BoxCollider>()->size = {2, 0.1f, 0.1f};
    auto* body = bell->AddComponent<Rigidbody>();
    EXPECT_EQ(bar->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    world.RunSeconds(2.0f, kStep);
    // The ends have radius 0.25 and carry the weight, so the object's origin settles at 0.25. The
    // bar is only 0.1 thick and hangs clear of the ground.
    EXPECT_NEAR(bell->transform().position().y, 0.25f, 0.02f);
    EXPECT_LT(Angle(bell->transform().rotation(), Quaternion::Identity()), 2.0f);
    EXPECT_NEAR(bar->transform().position().y, 0.25f, 0.02f);

    // Without its body the colliders stay where they were, as static ones.
    world.Destroy(body);
    world.RunFrames(10, kStep);
    EXPECT_EQ(bar->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // Probes the centre of the right-hand sphere at its resting height.
    EXPECT_TRUE(Physics::CheckSphere(world, {1, 0.25f, 0}, 0.1f, LayerMask::All()));
}

}  // namespace
}  // namespace engine
