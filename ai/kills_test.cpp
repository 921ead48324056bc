// Hit points, the multi-kill goal, the kill read-out and the fail zone on hand-built objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/animal_ai.h"
#include "ai/check_health.h"
#include "ai/death.h"
#include "ai/death_counter.h"
#include "ai/location_marker.h"
#include "ai/multiple_kill.h"
#include "app/type_registration.h"
#include "engine/animation/clip_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/world.h"
#include "engine/ui/text.h"
#include "flow/game_manager.h"

namespace {

// One frame at sixty a second; no expected value is worked out from it.
constexpr float kDt = 1.0f / 60.0f;

// Each test gets a fresh fixture, so the log starts empty, but its lines add up within a test.
class KillsTest : public ::testing::Test {
protected:
    KillsTest() { app::EnsureTypesRegistered(); }

    // Declared before the world, so the log is in place while the world is built and is destroyed
    // after it.
    engine::CapturingLog log;
    engine::World world;

    // A level play manager in the middle of its level.
    gameManager* PlayingManager() {
        auto* manager = world.CreateObject("GameManager")->AddComponent<gameManager>();
        // The step comes before the status is forced, so the manager's first frame cannot replace
        // the value.
        world.Step(kDt);
        manager->gameStatus = GameStatus::GamePlaying;
        return manager;
    }
    // An animal with its brain, clips, audio source and hit points.
    CheckHealth* Animal(float health, bool multipleKill, engine::Object* parent = nullptr) {
        return Animal(world, health, multipleKill, parent);
    }
    // Takes the world as an argument because the goal test builds a separate world for each case;
    // the member overload passes the fixture's own.
    static CheckHealth* Animal(engine::World& in, float health, bool multipleKill,
                               engine::Object* parent = nullptr) {
        engine::Object* o = in.CreateObject("Wolf", parent);
        o->AddComponent<Animal_AI>();
        auto* clips = o->AddComponent<engine::ClipAnimation>();
        for (const char* name : {"Walk", "Death"}) {
            engine::AnimationClip clip;
            clip.name = name;
            // Both clips loop, so neither runs out and the current name shows which one was
            // started last.
            clip.loop = true;
            clips->clips.push_back(clip);
        }
        clips->clip = "Walk";
        clips->Play();
        o->AddComponent<engine::AudioSource>();
        o->AddComponent<LocationMarker>();
        auto* check = o->AddComponent<CheckHealth>();
        check->health = health;
        check->DoMultipleKill = multipleKill;
        // A clip object of its own, so comparing pointers proves that the source was given this
        // very sound.
        check->deathSound = std::make_shared<engine::AudioClip>();
        return check;
    }
    // Counts exact matches over the whole log so far; a caller that wants only its own lines
    // subtracts an earlier count.
    int Logged(const std::string& text) const {
        int count = 0;
        for (const engine::LogLine& line : log.lines()) count += line.text == text;
        return count;
    }
};

TEST_F(KillsTest, EachHitCostsTenAndOnlyAnExactZeroKillsOnce) {
    struct Case {
        float health;
        // The length also sets the number of hits. The repeated last value in the first two rows
        // checks that a hit at or below 0 takes nothing more.
        std::vector<float> after;  // health after each hit, by hand
        int killingHit;            // 1-based; 0 when it never dies
    };
    const Case cases[] = {
        {30, {20, 10, 0, 0}, 3},   // the fourth hit finds no health left
        {25, {15, 5, -5, -5}, 0},  // steps over 0 and never dies
        {100, {90, 80, 70, 60, 50, 40, 30, 20, 10, 0}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        CheckHealth* check = Animal(c.health, false);
        world.Step(kDt);
        auto* brain = check->GetComponent<Animal_AI>();
        auto* clips = check->GetComponent<engine::ClipAnimation>();
        auto* source = check->GetComponent<engine::AudioSource>();
        // Animals of earlier cases have already logged in this shared world, so the count is
        // compared with this baseline.
        const int deadBefore = Logged("dead");
        for (size_t hit = 0; hit < c.after.size(); ++hit) {
            check->onHealhtCheck();
            EXPECT_FLOAT_EQ(check->health, c.after[hit]) << "hit " << hit + 1;
            // hit is 0-based and killingHit 1-based. With health 30 the hits at index 0 and 1
            // leave it alive, and those at 2 and 3 must both find it dead.
            const bool killed = c.killingHit != 0 && static_cast<int>(hit) + 1 >= c.killingHit;
            EXPECT_EQ(check->dead(), killed) << "hit " << hit + 1;
            EXPECT_EQ(brain->enabled(), !killed) << "hit " << hit + 1;
        }
        const bool died = c.killingHit != 0;
        // Only a death counted towards a goal takes the marker off.
        EXPECT_TRUE(check->GetComponent<LocationMarker>()->enabled());
        // One line even for health 30, where another hit follows the killing one.
        EXPECT_EQ(Logged("dead") - deadBefore, died ? 1 : 0);
        EXPECT_EQ(clips->currentClipName(), died ? "Death" : "Walk");
        EXPECT_EQ(source->isPlaying(), died);
        EXPECT_EQ(source->clip == check->deathSound, died);
    }
}

TEST_F(KillsTest, TheGoalCompletesTheLevelWhenEveryChildIsKilledAndALoneDeathCompletesItAtOnce) {
    struct Case {
        const char* name;
        int children;
        bool multipleKill;
        // The first death after which the level must read complete; later deaths must leave it so.
        int completingDeath;  // 1-based
    };
    for (const Case c : {Case{"pack of three", 3, true, 3}, Case{"empty goal", 0, true, 1},
                         Case{"no goal counted", 2, false, 1}}) {
        SCOPED_TRACE(c.name);
        // A world per case keeps the manager, the goal and the level status of one case out of the
        // next.
        engine::World caseWorld;
        caseWorld.MakeCurrent();
        auto* manager = caseWorld.CreateObject("GameManager")->AddComponent<gameManager>();
        caseWorld.Step(kDt);
        manager->gameStatus = GameStatus::GamePlaying;
        engine::Object* pack = caseWorld.CreateObject("Pack");
        auto* goal = pack->AddComponent<MultipleKill>();
        std::vector<CheckHealth*> animals;
        for (int i = 0; i < c.children; ++i)
            animals.push_back(Animal(caseWorld, 10, c.multipleKill, pack));
        // The empty goal's kill comes from elsewhere in the scene.
        if (c.children == 0) animals.push_back(Animal(caseWorld, 10, c.multipleKill));
        // The animals are parented before this step, after which the goal must hold their number.
        caseWorld.Step(kDt);
        // Rules out an instance left over from the case before.
        EXPECT_EQ(MultipleKill::instance.Get(), goal);
        EXPECT_EQ(goal->KillCount, c.children);
        for (size_t i = 0; i < animals.size(); ++i) {
            const int death = static_cast<int>(i) + 1;
            if (death == c.completingDeath) {
                // Checked right before the deciding hit, so the completion can only come from that
                // hit.
                EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying);
            }
            // Each animal has 10 health, so a single hit kills it.
            animals[i]->onHealhtCheck();
            if (death >= c.completingDeath) {
                EXPECT_EQ(manager->gameStatus, GameStatus::LevelComplete) << "death " << death;
            }
        }
        // Only kills flagged for the goal lower its count: the pack ends at 3 - 3 = 0, the empty
        // goal at 0 - 1 = -1, and the unflagged pair leaves it at 2.
        const int kills = c.multipleKill ? static_cast<int>(animals.size()) : 0;
        EXPECT_EQ(goal->KillCount, c.children - kills);
    }
    // The case worlds are destroyed by now, so the fixture's world is made current again before
    // teardown.
    world.MakeCurrent();
}

TEST_F(KillsTest, AKillWithoutAGoalOrManagerOrAnyOfItsPartsIsStillADeath) {
    // Flagged for a goal although this world has neither a goal nor a manager to tell.
    CheckHealth* check = Animal(10, true);
    // Hit points alone: no brain, clips, audio source or marker to stop.
    auto* bare = world.CreateObject("Bare")->AddComponent<CheckHealth>();
    bare->health = 20;
    bare->DoMultipleKill = true;
    world.Step(kDt);
    check->onHealhtCheck();
    EXPECT_TRUE(check->dead());
    EXPECT_EQ(Logged("dead"), 1);
    // The flag alone takes the marker off, even with no goal present; the unflagged animals of the
    // first test keep theirs.
    EXPECT_FALSE(check->GetComponent<LocationMarker>()->enabled());
    // Health 20 takes two hits: 10, then 0.
    bare->onHealhtCheck();
    bare->onHealhtCheck();
    EXPECT_TRUE(bare->dead());
    EXPECT_EQ(Logged("dead"), 2);
}

TEST_F(KillsTest, TheReadOutCountsKillsUpToTheTotalAndCompletesTheLevelThere) {
    gameManager* manager = PlayingManager();
    engine::Object* container = world.CreateObject("Enemies");
    for (int i = 0; i < 4; ++i) world.CreateObject("Enemy", container);
    engine::Object* hud = world.CreateObject("CounterHud");
    // Starts hidden, so finding it active after the step shows that the counter switched it on.
    hud->SetActive(false);
    auto* text = world.CreateObject("Count", hud)->AddComponent<engine::Text>();
    auto* counter = world.CreateObject("Counter")->AddComponent<DeathCounter>();
    counter->EnemiesContainer = container;
    counter->EnemiesText = text;
    counter->CounterHud = hud;
    world.Step(kDt);
    EXPECT_TRUE(hud->activeSelf());
    // The total comes first, then the kills: four children and no kill yet.
    EXPECT_EQ(text->text(), "4/0");
    // Three of four kills must leave the level playing; only the fourth, below, completes it.
    for (const char* expected : {"4/1", "4/2", "4/3"}) {
        counter->OnDeathCount();
        EXPECT_EQ(text->text(), expected);
        EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying) << expected;
    }
    counter->OnDeathCount();
    EXPECT_EQ(text->text(), "4/4");
    EXPECT_EQ(manager->gameStatus, GameStatus::LevelComplete);

    // Without a container there is nothing to count.
    auto* empty = world.CreateObject("Empty")->AddComponent<DeathCounter>();
    // Shares the text that still reads "4/4", so "0/0" can only come from a new write.
    empty->EnemiesText = text;
    world.Step(kDt);
    EXPECT_EQ(empty->TotalEnemies, 0);
    EXPECT_EQ(text->text(), "0/0");
}

TEST_F(KillsTest, TheFailZoneFailsTheLevelOnceAndOnlyForTheFinishTag) {
    gameManager* manager = PlayingManager();
    auto* zone = world.CreateObject("River")->AddComponent<Death>();
    world.Step(kDt);
    // Calls the handler directly with a new tagged object, so neither positions nor physics
    // contacts play a part.
    const auto touch = [&](const char* tag) {
        engine::Object* o = world.CreateObject("Toucher");
        o->SetTag(tag);
        zone->OnTriggerEnter(*o->AddComponent<engine::BoxCollider>());
    };
    // The wrong tag goes first, while the level is still playing; after "Finish" the status could
    // no longer show that it was ignored.
    touch("Player");
    EXPECT_FALSE(zone->TaskDone);
    EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying);
    touch("Finish");
    EXPECT_TRUE(zone->TaskDone);
    EXPECT_EQ(manager->gameStatus, GameStatus::GameOver);
}

}  // namespace
