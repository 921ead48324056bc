// The riding level's wolf pack played from level selection: the horse's range wakes a wolf, which
// runs at the horse and bites at its stopping distance; a bite on the flank costs a life, three
// kicks of the hooves kill a wolf, the read-out counts the kills, and the third kill completes the
// level. The river fails it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/animal_ai.h"
#include "ai/check_health.h"
#include "ai/death.h"
#include "ai/death_counter.h"
#include "ai/location_marker.h"
#include "engine/animation/clip_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "store/equestrain_life.h"
#include "tests/story_test_rig.h"

namespace {

constexpr const char* kScene = "10_EquestrainMode";
constexpr const char* kHud = "Canvas/hud";
constexpr float kStoppingDistance = 3.5f;  // the wolves' agents

class WolfPackTest : public story_testing::LevelTest {
protected:
    engine::Object* horse = nullptr;
    EquestrainLife* lives = nullptr;
    engine::Text* readOut = nullptr;

    void Start() {
        ASSERT_NO_FATAL_FAILURE(StartLevel(3, 1, kScene));
        horse = Find("Horse");
        lives = At<EquestrainLife>(kHud);
        readOut = At<engine::Text>(std::string(kHud) + "/KillCounter/Count");
        ASSERT_TRUE(horse && lives && readOut);
        Step();
    }

    engine::Object* Wolf(int n) const { return Find("WolfPack/Wolf" + std::to_string(n)); }
    Animal_AI* Brain(int n) const { return Wolf(n)->GetComponent<Animal_AI>(); }
    CheckHealth* Health(int n) const { return Wolf(n)->GetComponent<CheckHealth>(); }
    engine::NavigationAgent* Agent(int n) const {
        return Wolf(n)->GetComponent<engine::NavigationAgent>();
    }
    std::string Clip(int n) const {
        return Wolf(n)->GetComponent<engine::ClipAnimation>()->currentClipName();
    }
    float Distance(int n) const {
        engine::Vector3 d = Wolf(n)->transform().position() - horse->transform().position();
        d.y = 0;
        return d.Length();
    }

    void Ride(float horizontal, float vertical) {
        world.input().SetAxis("Horizontal", horizontal);
        world.input().SetAxis("Vertical", vertical);
    }
    // The stick pushed towards a point as the player sees it, turned by the camera's yaw.
    void RideTowards(engine::Vector3 point, float sign = 1) {
        engine::Vector3 d = point - horse->transform().position();
        d.y = 0;
        d = engine::Quaternion::Euler(0, -Find("Main Camera")->transform().eulerAngles().y, 0) *
            d.Normalized() * sign;
        Ride(d.x, d.z);
    }
    // Rides at the wolf until the horse's range wakes it, then halts.
    void Rouse(int n) {
        ASSERT_TRUE(RunUntil(
            [&] {
                RideTowards(Wolf(n)->transform().position());
                return Brain(n)->aiState == AIState::Attacking;
            },
            8.0f))
            << Distance(n);
        Ride(0, 0);
    }
    void WaitForTheBite(int n) {
        ASSERT_TRUE(RunUntil([&] { return Clip(n) == "Attack"; }, 8.0f)) << Distance(n);
    }
    // One kick: at the wolf until the hooves touch it, then a short way back until it bites again.
    void Kick(int n) {
        const float before = Health(n)->health;
        ASSERT_TRUE(RunUntil(
            [&] {
                RideTowards(Wolf(n)->transform().position());
                return Health(n)->health < before;
            },
            3.0f))
            << Distance(n);
        Ride(0, 0);
        if (Health(n)->dead()) return;
        const engine::Vector3 at = Wolf(n)->transform().position();
        for (int frame = 0; frame < 24; ++frame) {
            RideTowards(at, -1);
            Step();
        }
        Ride(0, 0);
        ASSERT_NO_FATAL_FAILURE(WaitForTheBite(n));
    }
    void FightOff(int n) {
        ASSERT_NO_FATAL_FAILURE(Rouse(n));
        ASSERT_NO_FATAL_FAILURE(WaitForTheBite(n));
        for (int kick = 0; kick < 3; ++kick) ASSERT_NO_FATAL_FAILURE(Kick(n));
        // Half a second east, away from the body.
        Ride(1, 0);
        RunSeconds(0.5f);
        Ride(0, 0);
    }
};

TEST_F(WolfPackTest, TheHorsesRangeTurnsAWolfForGoodAndItRunsToTheHorseAndBitesAtItsStop) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(horse->tag(), "Animal");
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Brain(n)->aiState, AIState::Petroling) << n;
        EXPECT_EQ(Clip(n), "Walk") << n;
        EXPECT_EQ(Brain(n)->Player.Get(), horse) << n;
    }
    ASSERT_NO_FATAL_FAILURE(Rouse(1));
    EXPECT_EQ(Brain(2)->aiState, AIState::Petroling);
    Step();
    EXPECT_EQ(Clip(1), "Run");
    EXPECT_FALSE(Agent(1)->isStopped);
    ASSERT_NO_FATAL_FAILURE(WaitForTheBite(1));
    EXPECT_TRUE(Agent(1)->isStopped);
    EXPECT_LE(Agent(1)->remainingDistance, kStoppingDistance);
    EXPECT_NEAR(Distance(1), kStoppingDistance, 0.5f);
    EXPECT_EQ(lives->RemainingLives, 3);  // a wolf at its stop does not reach the flank

    // Away from the range, it stays on the hunt.
    Ride(1, 0);
    RunSeconds(1.5f);
    Ride(0, 0);
    EXPECT_EQ(Brain(1)->aiState, AIState::Attacking);
    ASSERT_TRUE(RunUntil([&] { return Clip(1) == "Run"; }, 1.0f));
    ASSERT_NO_FATAL_FAILURE(WaitForTheBite(1));
}

TEST_F(WolfPackTest, AWolfOnTheFlankCostsALife) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Rouse(1));
    ASSERT_NO_FATAL_FAILURE(WaitForTheBite(1));
    // Straight through the wolf: the hooves go by, then the flank meets it.
    const engine::Vector3 at = Wolf(1)->transform().position();
    ASSERT_TRUE(RunUntil(
        [&] {
            RideTowards(at);
            return lives->RemainingLives < 3;
        },
        3.0f));
    Ride(0, 0);
    EXPECT_EQ(lives->RemainingLives, 2);
    EXPECT_FALSE(Shown(std::string(kHud) + "/Lives/Life2"));
}

TEST_F(WolfPackTest, ADeadWolfRiddenOverCostsNoLife) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(FightOff(1));
    ASSERT_EQ(lives->RemainingLives, 3);
    // Straight over the body and on past it for as long as the living wolf's flank test takes.
    const engine::Vector3 at = Wolf(1)->transform().position();
    ASSERT_TRUE(RunUntil(
        [&] {
            RideTowards(at);
            return Distance(1) < 0.5f;
        },
        3.0f))
        << Distance(1);
    RunSeconds(0.5f);
    Ride(0, 0);
    EXPECT_EQ(lives->RemainingLives, 3);
}

TEST_F(WolfPackTest, ThreeKicksKillAWolfAndTheReadOutCountsIt) {
    world.settings().SetInt("Vibration", 0);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(Shown(std::string(kHud) + "/KillCounter"));
    // Each wolf's marker sits on the HUD.
    for (int n = 1; n <= 3; ++n) {
        const auto* marker = Wolf(n)->GetComponent<LocationMarker>();
        ASSERT_TRUE(marker->img.Get()) << n;
        EXPECT_TRUE(marker->img.Get()->object().IsChildOf(*Find(kHud))) << n;
    }
    EXPECT_EQ(readOut->text(), "3/0");
    ASSERT_NO_FATAL_FAILURE(Rouse(1));
    ASSERT_NO_FATAL_FAILURE(WaitForTheBite(1));
    for (const float expected : {20.0f, 10.0f}) {
        ASSERT_NO_FATAL_FAILURE(Kick(1));
        EXPECT_FLOAT_EQ(Health(1)->health, expected);
        EXPECT_TRUE(Brain(1)->enabled());
    }
    EXPECT_EQ(Logged("dead"), 0);
    ASSERT_NO_FATAL_FAILURE(Kick(1));
    EXPECT_FLOAT_EQ(Health(1)->health, 0);
    EXPECT_TRUE(Health(1)->dead());
    EXPECT_FALSE(Brain(1)->enabled());
    EXPECT_FALSE(Wolf(1)->GetComponent<LocationMarker>()->enabled());
    EXPECT_TRUE(Wolf(2)->GetComponent<LocationMarker>()->enabled());
    EXPECT_EQ(Clip(1), "Death");
    const auto* howl = Wolf(1)->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(howl->isPlaying());
    EXPECT_EQ(howl->clip, Health(1)->deathSound);
    EXPECT_EQ(Logged("dead"), 1);
    EXPECT_EQ(lives->RemainingLives, 3);
    // The clip's event reaches the counter half a second into the fall.
    EXPECT_EQ(readOut->text(), "3/0");
    ASSERT_TRUE(RunUntil([&] { return readOut->text() == "3/1"; }, 0.6f));
    EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying);
}

TEST_F(WolfPackTest, ThePackFoughtOffReadsThreeOfThreeAndCompletesTheLevel) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const char* readOuts[] = {"3/1", "3/2", "3/3"};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying);
        ASSERT_NO_FATAL_FAILURE(FightOff(n));
        ASSERT_TRUE(RunUntil([&] { return readOut->text() == readOuts[n - 1]; }, 0.6f))
            << readOut->text();
    }
    EXPECT_EQ(manager->gameStatus, GameStatus::LevelComplete);
    EXPECT_EQ(lives->RemainingLives, 3);  // kicked at from the front, no wolf reached the flank
    ASSERT_TRUE(RunUntil([&] { return Sent("Level Completed") > 0; }, 6.0f));
    EXPECT_TRUE(DialogShown(1));
    RunSeconds(1.0f);
    EXPECT_EQ(Sent("Level Completed"), 1);
    EXPECT_EQ(Stored("levels_3_1"), 1);
}

TEST_F(WolfPackTest, TheRiverFailsTheLevelOnce) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* river = At<Death>("River");
    ASSERT_NE(river, nullptr);
    Ride(-1, 0);
    ASSERT_TRUE(RunUntil([&] { return river->TaskDone; }, 6.0f)) << horse->transform().position();
    EXPECT_EQ(manager->gameStatus, GameStatus::GameOver);
    ASSERT_TRUE(RunUntil([&] { return DialogShown(3); }, 6.0f));
    EXPECT_EQ(Sent("Level Failed"), 1);
}

}  // namespace
