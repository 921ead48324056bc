// The drone's random targets, its eased heading and its collisions, in an empty sky.
#include <gtest/gtest.h>

#include "ai/drone_ai.h"
#include "app/type_registration.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/runtime/world.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class DroneTest : public ::testing::Test {
protected:
    DroneTest() { app::EnsureTypesRegistered(); }

    DroneAI* Drone(engine::Vector3 at) {
        engine::Object* o = world.CreateObject("Drone");
        o->transform().SetPosition(at);
        o->AddComponent<engine::CharacterController>();
        return o->AddComponent<DroneAI>();
    }

    engine::World world{[] {
        engine::WorldOptions options;
        options.seed = 17;
        return options;
    }()};
};

TEST_F(DroneTest, WithTheDefaultRangesEveryTargetLiesInItsBox) {
    DroneAI* drone = Drone({203, 60, 203});
    world.Step(kDt);
    // x and z: 200 plus 2, 3 or 4; y: 30 to 100 plus 1, 2 or 3.
    for (int plan = 0; plan < 500; ++plan) {
        drone->Replan();
        const engine::Vector3 t = drone->targetPosition;
        ASSERT_GE(t.x, 202);
        ASSERT_LE(t.x, 204);
        ASSERT_GE(t.z, 202);
        ASSERT_LE(t.z, 204);
        ASSERT_GE(t.y, 31);
        ASSERT_LE(t.y, 103);
        ASSERT_TRUE(drone->state == 0 || drone->state == 1);
    }
}

TEST_F(DroneTest, APlanDrawsXThenAThenYThenBThenZThenCThenTheThinkTimeThenTheState) {
    DroneAI* drone = Drone({0, 0, 0});
    drone->minPositionX = 10;
    drone->maxPostionX = 20;
    drone->minPositionY = 30;
    drone->maxPostionY = 50;
    drone->minPositionZ = -8;
    drone->maxPositionZ = -4;
    drone->AiDelayMin = 0.5f;
    drone->AiDelayMax = 1.5f;
    // x 15; a 2 + floor(0.9 * 3) = 4; y 35; b 1; z -4; c 2 + floor(0.5 * 3) = 3; think 0.5 +
    // 0.5 * 1 = 1; state floor(0.7 * 2) = 1.
    world.random().Script({0.5f, 0.9f, 0.25f, 0.0f, 1.0f, 0.5f, 0.5f, 0.7f});
    constexpr float kQuarter = 0.25f;  // frames of a quarter second count the think time exactly
    world.Step(kQuarter);              // the first frame plans: its think time starts at 0
    EXPECT_EQ(world.random().ScriptedLeft(), 0u);
    EXPECT_FLOAT_EQ(drone->targetPosition.x, 19);
    EXPECT_FLOAT_EQ(drone->targetPosition.y, 36);
    EXPECT_FLOAT_EQ(drone->targetPosition.z, -1);
    EXPECT_EQ(drone->state, 1);
    // Hovering: no heading, no motion.
    EXPECT_EQ(drone->heading(), engine::Vector3{});
    EXPECT_EQ(drone->transform().position(), engine::Vector3{});
    // Four frames take the think time from 1 to 0; the fifth finds it due.
    const uint64_t draws = world.random().DrawCount();
    world.RunFrames(4, kQuarter);
    EXPECT_EQ(world.random().DrawCount(), draws);
    world.Step(kQuarter);
    EXPECT_EQ(world.random().DrawCount(), draws + 8);
}

TEST_F(DroneTest, TheHeadingEasesTowardsTheTargetBySlipTimesTheFrame) {
    DroneAI* drone = Drone({0, 50, 0});
    drone->Slip = 6;
    drone->Speed = 12;
    drone->AiDelayMin = drone->AiDelayMax = 100;
    world.random().Script({0, 0, 0, 0, 0, 0, 0, 0.7f});  // the first plan hovers
    world.Step(kDt);
    ASSERT_EQ(drone->heading(), engine::Vector3{});
    drone->targetPosition = {0, 50, 40};
    drone->state = 0;
    // Each frame closes a tenth (6 / 60) of the gap to the unit direction +z.
    world.Step(kDt);
    EXPECT_NEAR(drone->heading().z, 0.1f, 1e-5f);
    world.Step(kDt);
    EXPECT_NEAR(drone->heading().z, 0.19f, 1e-5f);
    // Moved 12 m/s times the heading per frame: (0.1 + 0.19) / 5.
    EXPECT_NEAR(drone->transform().position().z, 0.058f, 1e-3f);
    EXPECT_NEAR(drone->transform().position().y, 50, 1e-3f);  // no gravity
}

TEST_F(DroneTest, HittingSomethingPlansAtOnceAndWithNoDelayEveryFramePlans) {
    engine::Object* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({0, 50, 3});
    wall->AddComponent<engine::BoxCollider>()->size = {6, 6, 1};
    DroneAI* drone = Drone({0, 50, 0});
    drone->AiDelayMin = drone->AiDelayMax = 100;
    drone->Slip = 60;  // full heading in one frame
    drone->Speed = 6;
    world.random().Script({0, 0, 0, 0, 0, 0, 0, 0.7f});  // the first plan hovers
    world.Step(kDt);
    drone->targetPosition = {0, 50, 40};
    drone->state = 0;
    const uint64_t draws = world.random().DrawCount();
    // 1.5 m to the wall (its face at z 2.5, the capsule's radius 0.5 and skin) at 6 m/s.
    world.random().Script({0, 0, 0, 0, 0, 0, 0, 0.7f});  // the collision's plan hovers
    ASSERT_TRUE([&] {
        for (int frame = 0; frame < 30; ++frame) {
            world.Step(kDt);
            if (world.random().DrawCount() != draws) return true;
        }
        return false;
    }());
    EXPECT_EQ(world.random().DrawCount(), draws + 8);
    EXPECT_EQ(drone->state, 1);
    EXPECT_GT(drone->transform().position().z, 1.5f);
    world.RunFrames(30, kDt);
    EXPECT_EQ(world.random().DrawCount(), draws + 8);

    drone->AiDelayMin = drone->AiDelayMax = 0;
    drone->Replan();
    const uint64_t before = world.random().DrawCount();
    world.RunFrames(3, kDt);
    EXPECT_EQ(world.random().DrawCount(), before + 24);
}

}  // namespace
