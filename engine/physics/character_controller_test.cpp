// The character controller: grounding, sliding along walls, steps, slopes and its contacts.
#include "engine/physics/character_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/physics_test_helpers.h"

namespace engine {
namespace {

using physics_test::Box;
using physics_test::ContactLog;
using Lines = std::vector<std::string>;

class PhysicsCharacterTest : public ::testing::Test {
protected:
    PhysicsCharacterTest() {
        Box(world, "Floor", {0, -0.5f, 0}, {40, 1, 40});
        angler = world.CreateObject("Angler");
        angler->transform().SetPosition({0, 1, 0});  // the capsule stands on the floor
        controller = angler->AddComponent<CharacterController>();
        log = angler->AddComponent<ContactLog>();
        world.Step();
    }

    // One move per frame, as game code moves it.
    CollisionFlags Walk(Vector3 step, int frames) {
        CollisionFlags flags = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            flags = controller->Move(step);
            world.Step();
        }
        return flags;
    }

    Vector3 position() const { return angler->transform().position(); }

    World world;
    Object* angler = nullptr;
    CharacterController* controller = nullptr;
    ContactLog* log = nullptr;
};

TEST_F(PhysicsCharacterTest, IsGroundedOnAFloorAndNotInTheAir) {
    const CollisionFlags flags = controller->Move({0, -0.1f, 0});
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(position().y, 1.0f, 1e-3f);

    controller->Move({0, 1, 0});
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_NEAR(position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(controller->velocity().y, 60.0f, 0.1f);  // 1 m over a 1/60 s frame
    EXPECT_EQ(controller->Move({0, -0.5f, 0}), CollisionFlags::None);
    Walk({0, -0.2f, 0}, 5);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(position().y, 1.0f, 1e-3f);
    // Landing again after frames in the air is a new contact.
    EXPECT_EQ(log->lines, (Lines{"collide Floor", "collide Floor"}));
}

TEST_F(PhysicsCharacterTest, WalkingIntoAWallSlidesAlongItAndReportsTheHit) {
    Box(world, "Wall", {3, 1, 0}, {1, 4, 40});  // its face is at x = 2.5
    const CollisionFlags flags = Walk({0.05f, -0.01f, 0.05f}, 100);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(position().x, 2.0f, 0.01f);  // the face less the radius
    EXPECT_GT(position().z, 4.5f);           // kept going along the wall
    EXPECT_NEAR(position().y, 1.0f, 1e-3f);
    EXPECT_EQ(log->lines, (Lines{"collide Floor", "collide Wall"}));
    const Collision& hit = log->collisions.back();
    EXPECT_TRUE(ApproxEqual(hit.GetContact(0).normal, Vector3::Left(), 1e-3f));
    EXPECT_NEAR(hit.GetContact(0).point.x, 2.5f, 0.01f);
    EXPECT_EQ(hit.GetContact(0).thisCollider, controller);

    // Stepping away for a frame and coming back is a new contact.
    Walk({-0.1f, -0.01f, 0}, 2);
    Walk({0.2f, -0.01f, 0}, 2);
    EXPECT_EQ(log->lines, (Lines{"collide Floor", "collide Wall", "collide Wall"}));
}

TEST_F(PhysicsCharacterTest, StepsOntoLowLedgesOnly) {
    struct Case {
        float height;
        bool climbs;
    };
    for (Case c : {Case{0.25f, true}, Case{0.5f, false}}) {
        angler->transform().SetPosition({0, 1, 0});
        Object* ledge = Box(world, "Ledge", {3, c.height / 2, 0}, {2, c.height, 4});
        Walk({0.05f, -0.05f, 0}, 60);
        if (c.climbs) {
            EXPECT_NEAR(position().y, 1.0f + c.height, 1e-3f) << c.height;
            EXPECT_GT(position().x, 2.5f) << c.height;
        } else {
            // Held at the ledge's face, at most a skin width inside it.
            EXPECT_NEAR(position().y, 1.0f, 1e-3f) << c.height;
            EXPECT_GT(position().x, 1.49f) << c.height;
            EXPECT_LE(position().x, 1.5f + controller->skinWidth) << c.height;
        }
        world.Destroy(ledge);
    }
}

TEST_F(PhysicsCharacterTest, ClimbsWalkableSlopesOnly) {
    for (float degrees : {30.0f, 60.0f}) {
        angler->transform().SetPosition({0, 1, 0});
        // A ramp whose surface rises along +X from the floor at x = 2.
        const Quaternion tilt = Quaternion::Euler(0, 0, degrees);
        const Vector3 normal = tilt * Vector3::Up();
        Object* ramp = Box(world, "Ramp", Vector3{2, 0, 0} - normal * 0.1f, {20, 0.2f, 8});
        ramp->transform().SetRotation(tilt);
        Walk({0.05f, -0.05f, 0}, 100);
        if (degrees < controller->slopeLimit) {
            EXPECT_GT(position().y, 2.5f) << degrees;
            EXPECT_TRUE(controller->isGrounded()) << degrees;
        } else {
            EXPECT_LT(position().y, 1.4f) << degrees;
            EXPECT_LT(position().x, 2.0f) << degrees;
        }
        world.Destroy(ramp);
    }
}

TEST_F(PhysicsCharacterTest, TriggersSeeTheControllerArrive) {
    Object* zone = Box(world, "Zone", {3, 1.5f, 0}, {1, 2, 1}, true);  // clear of the floor
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Walk({0.1f, -0.01f, 0}, 50);
    EXPECT_NEAR(position().x, 5.0f, 1e-3f);  // triggers do not block
    EXPECT_EQ(zoneLog->lines, (Lines{"enter Angler", "exit Angler"}));
    EXPECT_EQ(log->lines, (Lines{"collide Floor", "enter Zone", "exit Zone"}));
}

TEST_F(PhysicsCharacterTest, DisabledControllerDoesNotMove) {
    CapturingLog lines;
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(position(), Vector3(0, 1, 0));
    EXPECT_EQ(
        lines.Count(LogLevel::Warning, "CharacterController.Move called on inactive controller"),
        1);
}

}  // namespace
}  // namespace engine
