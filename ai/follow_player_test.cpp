// The chaser on a flat navigation mesh: far, chasing and attacking, the attack's cool-down, the
// attack events on its own trigger, its re-tagging and its end at death.
#include <gtest/gtest.h>

#include "ai/enemy.h"
#include "ai/enemy_health.h"
#include "ai/follow_player.h"
#include "app/type_registration.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/world.h"

namespace {

constexpr float kDt = 0.125f;  // exact in binary, so timers land on frames

class FollowPlayerTest : public ::testing::Test {
protected:
    FollowPlayerTest() {
        app::EnsureTypesRegistered();
        world.CreateObject("Surface")->AddComponent<engine::NavigationSurface>();
        engine::Object* floor = world.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {140, 1, 40};
        player = world.CreateObject("Angler");
        player->SetTag("Player");
    }

    struct Chaser {
        engine::Object* object;
        FollowPlayer* follow;
        Enemy* patrol;
        engine::NavigationAgent* agent;
        engine::ClipAnimation* clips;
        EnemyHealth* health;
        engine::BoxCollider* snout;
    };

    Chaser Make(engine::Vector3 at, bool withHealth = true) {
        engine::Object* o = world.CreateObject("Boar");
        o->transform().SetPosition(at);
        Chaser c{o,
                 nullptr,
                 o->AddComponent<Enemy>(),
                 o->AddComponent<engine::NavigationAgent>(),
                 o->AddComponent<engine::ClipAnimation>(),
                 nullptr,
                 nullptr};
        c.patrol->minPositionX = c.patrol->maxPostionX = 0;  // stays put while it patrols
        c.patrol->minPositionZ = c.patrol->maxPositionZ = 0;
        c.patrol->timethink = 1000;  // idles, so "Run" only plays for the chase
        c.patrol->state = 1;
        c.agent->stoppingDistance = 1.5f;
        c.agent->speed = 0.001f;  // the distances stay as placed
        c.clips->playAutomatically = false;
        for (const char* name : {"Idle", "Walk", "Run"})
            c.clips->clips.push_back({name, 1, 1, true, {}});
        c.clips->clips.push_back({"Attack", 1, 1, false, {}});
        engine::Object* snoutObject = world.CreateObject("Snout", o);
        snoutObject->SetTag("LevelFail");
        c.snout = snoutObject->AddComponent<engine::BoxCollider>();
        c.snout->isTrigger = true;
        c.snout->SetEnabled(false);
        if (withHealth) {
            c.health = o->AddComponent<EnemyHealth>();
            c.health->mAttackTrigger = c.snout;
        }
        c.follow = o->AddComponent<FollowPlayer>();
        c.follow->enemyHealth = c.health;
        return c;
    }

    engine::CapturingLog log;
    engine::World world;
    engine::Object* player = nullptr;
};

TEST_F(FollowPlayerTest, ChasesOnlyStrictlyInsideItsPathRadius) {
    struct Case {
        float playerX;
        bool chasing;  // patrol off, agent moving, "Run"
    } cases[] = {{50, false}, {49.75f, true}, {30, true}, {80, false}};
    // Both stand on the mesh's own height, so the path is the straight line between them.
    engine::NavigationHit onMesh;
    ASSERT_TRUE(engine::Navigation::SamplePosition(world, {-20, 0, 3}, 1, 1, onMesh));
    const float y = onMesh.position.y;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerX);
        player->transform().SetPosition({c.playerX - 20, y, 3});
        Chaser boar = Make({-20, y, 3});
        world.Step(kDt);
        // Far beyond the radius in a straight line no path is planned: it reads infinite.
        if (c.playerX > 52) {
            EXPECT_FALSE(boar.agent->hasPath);
            EXPECT_EQ(boar.agent->remainingDistance, engine::kInfinity);
        } else {
            ASSERT_NEAR(boar.agent->remainingDistance, c.playerX, 1e-3f);
        }
        if (c.playerX == 50) {
            ASSERT_EQ(boar.agent->remainingDistance, 50.0f) << "not exactly at it";
        }
        EXPECT_EQ(boar.patrol->enabled(), !c.chasing);
        EXPECT_EQ(boar.agent->isStopped, !c.chasing);
        EXPECT_EQ(boar.clips->IsPlaying("Run"), c.chasing);
        world.Destroy(boar.object);
        world.Step(kDt);
    }
}

TEST_F(FollowPlayerTest, AttacksInReachAtMostEveryThreeSeconds) {
    player->transform().SetPosition({1, 0, 0});
    Chaser boar = Make({0, 0, 0});
    world.Step(kDt);
    EXPECT_TRUE(boar.clips->IsPlaying("Attack"));
    EXPECT_FLOAT_EQ(boar.follow->TimeElapsed, 3);
    // 24 frames bring the cool-down to 0, which is not below 0; the 25th attacks again.
    for (int frame = 1; frame <= 24; ++frame) world.Step(kDt);
    EXPECT_FLOAT_EQ(boar.follow->TimeElapsed, 0);
    EXPECT_FALSE(boar.clips->IsPlaying("Attack"));
    world.Step(kDt);
    EXPECT_FLOAT_EQ(boar.follow->TimeElapsed, 3);
    EXPECT_TRUE(boar.clips->IsPlaying("Attack"));
}

TEST_F(FollowPlayerTest, AttackEventsArmItsOwnTriggerForHalfASecond) {
    player->transform().SetPosition({60, 0, 0});
    Chaser first = Make({-30, 0, 5});
    Chaser second = Make({-30, 0, -5});
    Chaser bare = Make({-30, 0, 10}, false);
    world.Step(kDt);
    second.follow->TriggerEnable();
    bare.follow->TriggerEnable();  // no record: nothing to arm
    EXPECT_TRUE(second.snout->enabled());
    EXPECT_FALSE(first.snout->enabled());
    EXPECT_FALSE(bare.snout->enabled());
    // 0.5 s is four frames: still armed after three, off in the fourth.
    world.RunFrames(3, kDt);
    EXPECT_TRUE(second.snout->enabled());
    world.Step(kDt);
    EXPECT_FALSE(second.snout->enabled());

    first.follow->TriggerEnable();
    first.follow->TriggerDisabled();
    EXPECT_FALSE(first.snout->enabled());
}

TEST_F(FollowPlayerTest, RetagsItsUntaggedPartsAndLeavesWhenItsEnemyIsDead) {
    player->transform().SetPosition({10, 0, 0});
    Chaser boar = Make({0, 0, 0});
    engine::Object* hidden = world.CreateObject("Hidden", boar.object);
    hidden->SetActive(false);
    world.Step(kDt);
    EXPECT_EQ(boar.object->tag(), "Enemy");
    EXPECT_EQ(boar.snout->object().tag(), "LevelFail");
    EXPECT_EQ(hidden->tag(), "Untagged");

    boar.health->isDead = true;
    world.Step(kDt);
    EXPECT_EQ(boar.object->GetComponent<FollowPlayer>(), nullptr);
    EXPECT_NE(world.FindByPath("Boar"), nullptr);
}

TEST_F(FollowPlayerTest, WithoutAHealthRecordTheEnemyCountsAlive) {
    player->transform().SetPosition({10, 0, 0});
    Chaser boar = Make({0, 0, 0}, false);
    world.RunFrames(2, kDt);
    EXPECT_NE(boar.object->GetComponent<FollowPlayer>(), nullptr);
    EXPECT_FALSE(boar.patrol->enabled());
}

}  // namespace
