// The patrolling enemy on hand-built objects: its decisions from scripted draws, its turn, its
// moods and its fall.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/enemy.h"
#include "app/type_registration.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/runtime/world.h"

namespace {

class EnemyTest : public ::testing::Test {
protected:
    EnemyTest() { app::EnsureTypesRegistered(); }

    engine::CapturingLog log;
    engine::World world;

    // A rectangle unlike the defaults on every side, so a swapped bound shows.
    Enemy* Make(engine::Vector3 at, bool withController) {
        engine::Object* o = world.CreateObject("Boar");
        o->transform().SetPosition(at);
        if (withController) o->AddComponent<engine::CharacterController>();
        auto* enemy = o->AddComponent<Enemy>();
        enemy->minPositionX = -4;
        enemy->maxPostionX = 6;
        enemy->minPositionZ = -2;
        enemy->maxPositionZ = 8;
        enemy->walkSpeed = 2;
        enemy->RunSpeed = 5;
        return enemy;
    }
};

TEST_F(EnemyTest, DecidesInItsStartRectangleAroundWhereItStood) {
    Enemy* enemy = Make({50, 0, -30}, false);
    enemy->AiDelayMin = 0.5f;
    enemy->AiDelayMax = 2.5f;
    // x = 50 + (-4 + 0.25 * 10), z = -30 + (-2 + 0.75 * 10), think 0.5 + 0.5 * 2, state floor(0.9 *
    // 3).
    world.random().Script({0.25f, 0.75f, 0.5f, 0.9f});
    world.Step(0.125f);
    EXPECT_FLOAT_EQ(enemy->targetX, 48.5f);
    EXPECT_FLOAT_EQ(enemy->targetZ, -24.5f);
    EXPECT_FLOAT_EQ(enemy->targetPosition.x, 48.5f);
    EXPECT_FLOAT_EQ(enemy->targetPosition.z, -24.5f);
    EXPECT_FLOAT_EQ(enemy->timethink, 1.5f);
    EXPECT_EQ(enemy->state, 2);
}

TEST_F(EnemyTest, RunningIntoAWallDecidesAgainAtOnceInWorldCoordinates) {
    Enemy* enemy = Make({40, 0, 0}, true);
    enemy->AiDelayMin = 0.5f;
    enemy->AiDelayMax = 2.5f;
    enemy->GravityMult = 0;
    enemy->timethink = 100;
    enemy->state = 0;
    enemy->targetPosition = {60, 0, 0};
    engine::Object* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({43, 0, 0});
    wall->AddComponent<engine::BoxCollider>()->size = {1, 4, 4};
    // x = -4 + 0.5 * 10, a = 2, z = 8, b = 4: the start (40, 0, 0) is not added.
    world.random().Script({0.5f, 0.0f, 1.0f, 0.99f, 0.0f, 0.4f});
    for (int frame = 0; frame < 80 && enemy->timethink > 50; ++frame) world.Step(0.1f);
    EXPECT_FLOAT_EQ(enemy->targetPosition.x, 3.0f);
    EXPECT_FLOAT_EQ(enemy->targetPosition.z, 12.0f);
    EXPECT_FLOAT_EQ(enemy->timethink, 0.5f);
    EXPECT_EQ(enemy->state, 1);
    EXPECT_LT(enemy->object().transform().position().x, 42.5f);
}

TEST_F(EnemyTest, WithEqualDelaysItDecidesAgainOnceTheTimerHasRunOut) {
    Enemy* enemy = Make({0, 0, 0}, false);
    enemy->AiDelayMin = enemy->AiDelayMax = 0.5f;
    // A deciding frame does not count down, so 0.5 s at 0.125 s a frame decides on frames 1, 6, 11.
    int decisions = 0;
    uint64_t draws = world.random().DrawCount();
    for (int frame = 1; frame <= 11; ++frame) {
        world.Step(0.125f);
        const bool decided = world.random().DrawCount() != draws;
        draws = world.random().DrawCount();
        decisions += decided;
        EXPECT_EQ(decided, frame == 1 || frame == 6 || frame == 11) << "frame " << frame;
    }
    EXPECT_EQ(decisions, 3);
}

TEST_F(EnemyTest, TurnsItsYawAsAPlainNumberTheLongWayAcrossNorth) {
    Enemy* enemy = Make({0, 0, 0}, false);
    enemy->timethink = 100;
    enemy->state = 1;
    enemy->object().transform().SetEulerAngles({0, 350, 0});
    const float toTen = 10 * engine::kDeg2Rad;
    enemy->targetPosition = {10 * std::sin(toTen), 0, 10 * std::cos(toTen)};
    // Half a second: 350 + (10 - 350) * 0.5 = 180, not the short way through 0.
    world.Step(0.5f);
    EXPECT_NEAR(enemy->object().transform().eulerAngles().y, 180, 0.05f);
}

TEST_F(EnemyTest, MoodsSetHeadingAndSpeedAndTheFallIsScaledBySpeed) {
    struct Case {
        int state;
        float heading;  // x of moveDirection after one 0.25 s frame towards +x with Slip 1
        float speed;
    } cases[] = {{0, 0.25f, 2}, {2, 0.25f, 5}, {1, 0, 7}, {5, 0.6f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Enemy* enemy = Make({0, 100, 0}, false);
        enemy->timethink = 100;
        enemy->state = c.state;
        enemy->Speed = 7;  // idle and unknown moods keep it
        enemy->moveDirection = {0.6f, 0, 0};
        if (c.state != 5) enemy->moveDirection = {0, 0, 0};
        enemy->targetPosition = {20, 0, 0};
        world.Step(0.25f);
        EXPECT_NEAR(enemy->moveDirection.x, c.heading, 1e-5f);
        EXPECT_FLOAT_EQ(enemy->Speed, c.speed);
        world.Destroy(&enemy->object());
        world.Step(0.25f);
    }
    // Idle in the air, Speed 2, gravity half: the fall speed grows by 0.5 * -90 * 0.1 = -4.5 a
    // frame and each frame moves by fall * Speed * 0.1: 0, then -0.9, then -1.8.
    Enemy* faller = Make({0, 100, 0}, true);
    faller->timethink = 100;
    faller->state = 1;
    faller->Speed = 2;
    faller->GravityMult = 0.5f;
    for (int frame = 0; frame < 3; ++frame) world.Step(0.1f);
    EXPECT_FLOAT_EQ(faller->fallvelocity, -13.5f);
    EXPECT_NEAR(faller->object().transform().position().y, 100 - 0.9f - 1.8f, 1e-3f);
}

TEST_F(EnemyTest, WithoutACharacterControllerItStaysAndSaysSoOnce) {
    Enemy* enemy = Make({3, 0, 4}, false);
    enemy->timethink = 100;
    enemy->state = 0;
    enemy->targetPosition = {20, 0, 0};
    world.RunFrames(30, 0.1f);
    EXPECT_EQ(enemy->object().transform().position(), (engine::Vector3{3, 0, 4}));
    int warnings = 0;
    for (const engine::LogLine& line : log.lines())
        warnings += line.text == "Enemy 'Boar' has no CharacterController; it stays where it is.";
    EXPECT_EQ(warnings, 1);
}

}  // namespace
