// Trigger and collision moments delivered after the physics steps.
#include <gtest/gtest.h>

#include "engine/physics/physics_test_helpers.h"

namespace engine {
namespace {

using physics_test::Box;
using physics_test::ContactLog;
using physics_test::Sphere;
using Lines = std::vector<std::string>;

constexpr float kStep = 0.02f;  // one fixed step per frame

// Destroys a visitor called "Doomed" the moment it enters.
struct DestroyDoomed : Component {
    // Runs inside contact delivery, so the visitor is destroyed while that same step still has
    // moments to hand out.
    void OnTriggerEnter(Collider& other) override {
        if (other.object().name() == "Doomed") world().Destroy(&other.object());
    }
};

// The ball moves 0.1 m a frame from x = -3 to x = 3. The zone spans -1 to 1, so with a radius of
// 0.25 the two touch while |x| is at most 1.25.
TEST(PhysicsContact, TriggerEntersOnceAndExitsWhenAMovedSphereLeaves) {
    World world;
    Object* zone = Box(world, "Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* muted = zone->AddComponent<ContactLog>();
    // Disabled before the first step, so this second log on the same zone must stay empty.
    muted->SetEnabled(false);
    Object* ball = Sphere(world, "Ball", {-3, 0, 0}, 0.25f);
    auto* ballLog = ball->AddComponent<ContactLog>();

    float enteredAt = 0;
    float leftAt = 0;
    // Frame 17 puts the ball at -1.3 and frame 18 at -1.2, the first position inside; frame 42 is
    // at 1.2, still inside, and frame 43 at 1.3 has left.
    for (int i = 0; i <= 60; ++i) {
        const float x = -3.0f + 0.1f * i;
        ball->transform().SetPosition({x, 0, 0});
        const size_t before = zoneLog->lines.size();
        world.Step(kStep);
        // Without this, back() would be read on an empty log, and a later frame with nothing new
        // would overwrite the recorded x with its own.
        if (zoneLog->lines.size() == before) continue;
        if (zoneLog->lines.back() == "enter Ball") enteredAt = x;
        if (zoneLog->lines.back() == "exit Ball") leftAt = x;
    }
    EXPECT_EQ(zoneLog->lines, (Lines{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog->lines, (Lines{"enter Zone", "exit Zone"}));
    EXPECT_TRUE(muted->lines.empty());
    EXPECT_NEAR(enteredAt, -1.2f, 1e-4f);  // the ball's edge crosses x = -1 at x = -1.25
    EXPECT_NEAR(leftAt, 1.3f, 1e-4f);
}

TEST(PhysicsContact, MomentsArriveInColliderCreationOrder) {
    World world;
    Object* ball = Sphere(world, "Ball", {0, 10, 0}, 0.5f);
    auto* log = ball->AddComponent<ContactLog>();
    // Created in this order but laid out the other way round.
    Box(world, "A", {0.4f, 0, 0}, {1, 1, 1}, true);
    Box(world, "B", {0, 0, 0}, {1, 1, 1}, true);
    Box(world, "C", {-0.4f, 0, 0}, {1, 1, 1}, true);
    world.Step(kStep);
    // At the origin the ball reaches 0.5 to either side and so touches A (-0.1 to 0.9), B (-0.5 to
    // 0.5) and C (-0.9 to 0.1) in one step, which leaves creation order as the thing that sorts
    // their moments.
    ball->transform().SetPosition({0, 0, 0});
    world.Step(kStep);
    ball->transform().SetPosition({0, 10, 0});
    world.Step(kStep);
    EXPECT_EQ(log->lines, (Lines{"enter A", "enter B", "enter C", "exit A", "exit B", "exit C"}));
}

TEST(PhysicsContact, FallingBodyReportsItsLandingToBothSides) {
    World world;
    Object* ground = Box(world, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto* groundLog = ground->AddComponent<ContactLog>();
    // The centre falls 1.75 m, from 2 to 0.25. Free fall covers that in about 0.6 s and ends near
    // 5.9 m/s, so the bound of 4 below leaves room for step error, and 2 s is ample time to land.
    Object* ball = Sphere(world, "Ball", {0, 2, 0}, 0.25f);
    auto* body = ball->AddComponent<Rigidbody>();
    auto* ballLog = ball->AddComponent<ContactLog>();
    world.RunSeconds(2.0f, kStep);

    // One entry after two seconds also shows that resting on the ground adds no further entries.
    // The assert stops the test before index 0 is read from an empty list.
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    const Collision& hit = ballLog->collisions[0];
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_TRUE(ApproxEqual(hit.GetContact(0).normal, Vector3::Up(), 1e-3f));
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_EQ(hit.GetContact(0).thisCollider, ball->GetComponent<SphereCollider>());
    EXPECT_GT(hit.relativeVelocity.y, 4.0f);  // the ground rises to meet the falling ball

    ASSERT_EQ(groundLog->collisions.size(), 1u);
    const Collision& felt = groundLog->collisions[0];
    EXPECT_EQ(felt.rigidbody, body);
    // Both sides share one contact but see it from opposite directions: the normal and the
    // relative velocity change sign.
    EXPECT_TRUE(ApproxEqual(felt.GetContact(0).normal, Vector3::Down(), 1e-3f));
    EXPECT_LT(felt.relativeVelocity.y, -4.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f);
}

TEST(PhysicsContact, BodyFallingThroughATriggerEntersAndLeavesIt) {
    World world;
    Object* zone = Box(world, "Zone", {0, 0, 0}, {4, 1, 4}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Object* ball = Sphere(world, "Ball", {0, 2, 0}, 0.25f);
    ball->AddComponent<Rigidbody>();
    world.RunSeconds(1.5f, kStep);
    EXPECT_EQ(zoneLog->lines, (Lines{"enter Ball", "exit Ball"}));
    // Having left means a centre below -0.75: half the zone's height, 0.5, plus the radius, 0.25.
    EXPECT_LT(ball->transform().position().y, -0.75f);
}

TEST(PhysicsContact, DestroyingOrDeactivatingMidContactIsSafe) {
    World world;
    Object* zone = Box(world, "Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    zone->AddComponent<DestroyDoomed>();
    Object* doomed = Sphere(world, "Doomed", {0, 0, 0}, 0.25f);
    doomed->AddComponent<ContactLog>();
    Ref<Object> doomedRef(doomed);
    Object* other = Sphere(world, "Other", {0.5f, 0, 0}, 0.25f);
    auto* otherLog = other->AddComponent<ContactLog>();
    world.Step(kStep);
    // The zone's moment destroyed the first visitor before its own moment (its memory is gone by
    // now, so only the handle is asked); the next visitor still hears of the zone, and the
    // destroyed one never leaves it.
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(zoneLog->lines, (Lines{"enter Doomed", "enter Other"}));
    EXPECT_EQ(otherLog->lines, (Lines{"enter Zone"}));
    // Other stays inside for three more steps; contact that merely continues adds no line.
    world.RunFrames(3, kStep);
    EXPECT_EQ(zoneLog->lines.size(), 2u);

    Object* ground = Box(world, "Ground", {5, -0.5f, 0}, {4, 1, 4});
    Object* crate = Box(world, "Crate", {5, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    crate->AddComponent<Rigidbody>();
    auto* groundLog = ground->AddComponent<ContactLog>();
    world.RunFrames(10, kStep);
    EXPECT_EQ(groundLog->lines, (Lines{"collide Crate"}));
    world.Destroy(crate);
    world.RunFrames(3, kStep);

    // Leaving by deactivation sends no exit; coming back enters again.
    zoneLog->lines.clear();
    zone->SetActive(false);
    world.RunFrames(2, kStep);
    zone->SetActive(true);
    world.RunFrames(2, kStep);
    EXPECT_EQ(zoneLog->lines, (Lines{"enter Other"}));
}

}  // namespace
}  // namespace engine
