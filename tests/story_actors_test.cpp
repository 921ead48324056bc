// The lakeside's creatures and people in the story level (mode 2), played through the stick:
// the navigation mesh over the lakeside, the village and the woods; the boars' patrol, chase and
// bite; the dog at the angler's heel; the owl and the villagers turning to his face; the heron's
// loop over the lake.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ai/ai_look.h"
#include "ai/ai_look_updated.h"
#include "ai/enemy.h"
#include "ai/follow_me.h"
#include "ai/follow_player.h"
#include "ai/way_points.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "flow/game_controller.h"
#include "tests/story_test_rig.h"

namespace {

constexpr const char* kScene = "09_StoryMode";
constexpr int kBoars = 6;

class StoryActorsTest : public story_testing::LevelTest {
protected:
    engine::Object* angler = nullptr;
    GameController* run = nullptr;

    void Start() {
        ASSERT_NO_FATAL_FAILURE(StartLevel(2, 1, kScene));
        angler = Find("Angler");
        ASSERT_NE(angler, nullptr);
        run = angler->GetComponent<GameController>();
        ASSERT_NE(run, nullptr);
    }
    engine::Object* Boar(int n) const { return Find("Woods/Boar" + std::to_string(n)); }
    engine::Vector3 Position() const { return angler->transform().position(); }
    void Walk(float horizontal, float vertical) {
        world.input().SetAxis("Horizontal", horizontal);
        world.input().SetAxis("Vertical", vertical);
    }
    // Down the hill past the checkpoint, west along the shore, south to the opening in the west
    // wall and into the woods, until `stop` holds.
    bool WalkIntoTheWoods(const std::function<bool()>& stop, float seconds) {
        Walk(0, 1);
        if (!RunUntil([&] { return Position().z > 6.0f; }, 12.0f)) return false;
        Walk(-1, 0);
        if (!RunUntil([&] { return Position().x < -12.0f; }, 12.0f)) return false;
        Walk(0, -1);
        if (!RunUntil([&] { return Position().z < -9.8f; }, 12.0f)) return false;
        Walk(-1, 0);
        const bool stopped = RunUntil(stop, seconds);
        Walk(0, 0);
        return stopped;
    }
    int Chasing() const {
        int chasing = 0;
        for (int n = 1; n <= kBoars; ++n) chasing += !Boar(n)->GetComponent<Enemy>()->enabled();
        return chasing;
    }
    float FacingError(const engine::Object& looker, const engine::Object& face) const {
        const engine::Vector3 to = face.transform().position() - looker.transform().position();
        return engine::Angle(looker.transform().forward(), to);
    }
};

TEST_F(StoryActorsTest, TheMeshJoinsTheLakesideTheVillageAndTheWoodsThroughTheWestOpening) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(Boar(1), nullptr);
    std::vector<engine::Vector3> corners;
    // From the first boar's start to the angler's: out of the woods by the opening at z -11.5..-8.
    ASSERT_TRUE(engine::Navigation::CalculatePath(world, Boar(1)->transform().position(),
                                                  Position(), 1, corners));
    bool throughTheOpening = false;
    float length = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        if (i > 0) length += engine::Distance(corners[i - 1], corners[i]);
        throughTheOpening |= corners[i].x > -18 && corners[i].x < -15 && corners[i].z < -7.5f;
    }
    EXPECT_TRUE(throughTheOpening);
    // By hand: at least 54 m to the opening and 16 m on to the hilltop, so every boar starts far.
    EXPECT_GT(length, 60);
    ASSERT_TRUE(engine::Navigation::CalculatePath(
        world, Position(), Find("Village/Villager1")->transform().position(), 1, corners));
    for (int n = 1; n <= kBoars; ++n) {
        engine::Object* boar = Boar(n);
        ASSERT_NE(boar, nullptr) << n;
        EXPECT_TRUE(boar->GetComponent<Enemy>()->enabled()) << n;
        EXPECT_TRUE(boar->GetComponent<engine::NavigationAgent>()->isStopped) << n;
        EXPECT_GE(boar->GetComponent<engine::NavigationAgent>()->remainingDistance, 50) << n;
    }
    EXPECT_EQ(Find("Angler/Head")->tag(), "Face");
}

TEST_F(StoryActorsTest, FarBoarsPatrolTheirRectanglesAndACollisionSendsThemToTheWorldsOrigin) {
    ASSERT_NO_FATAL_FAILURE(Start());
    struct Seen {
        Enemy* enemy;
        float targetX, targetZ;
        engine::Vector3 target;
        int periodic = 0, collisions = 0;
    };
    std::vector<Seen> boars;
    for (int n = 1; n <= kBoars; ++n) {
        Enemy* enemy = Boar(n)->GetComponent<Enemy>();
        boars.push_back({enemy, enemy->targetX, enemy->targetZ, enemy->targetPosition});
    }
    // The content's rectangle: 6 m either way of the start, a new mind every 2 to 6 s; after a
    // collision the same ranges in world coordinates plus 2 to 4: -4 to 10 on x and z.
    for (int frame = 0; frame < 1800; ++frame) {
        Step();
        for (Seen& seen : boars) {
            const Enemy& e = *seen.enemy;
            ASSERT_TRUE(e.enabled()) << "every boar stays far from the angler on the hill";
            if (e.targetX != seen.targetX || e.targetZ != seen.targetZ) {
                ++seen.periodic;
                EXPECT_LE(std::abs(e.targetX - e.startPosition.x), 6);
                EXPECT_LE(std::abs(e.targetZ - e.startPosition.z), 6);
                seen.targetX = e.targetX;
                seen.targetZ = e.targetZ;
            }
            const bool moved =
                e.targetPosition.x != seen.target.x || e.targetPosition.z != seen.target.z;
            seen.target = e.targetPosition;
            if (moved && (e.targetPosition.x != e.targetX || e.targetPosition.z != e.targetZ)) {
                ++seen.collisions;
                EXPECT_GE(e.targetPosition.x, -4);
                EXPECT_LE(e.targetPosition.x, 10);
                EXPECT_GE(e.targetPosition.z, -4);
                EXPECT_LE(e.targetPosition.z, 10);
            }
            EXPECT_LE(e.timethink, 6);
        }
    }
    // 30 s at 2 to 6 s a decision: at least five each.
    int collisions = 0;
    for (const Seen& seen : boars) {
        EXPECT_GE(seen.periodic, 5);
        collisions += seen.collisions;
    }
    EXPECT_GT(collisions, 0) << "boars run into trees, walls and one another";
}

TEST_F(StoryActorsTest, ABoarChasesTheAnglerIntoTheWoodsAndItsBiteCostsALife) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The walk passes the checkpoint, so a lost life puts the angler back there.
    ASSERT_TRUE(WalkIntoTheWoods([&] { return Chasing() > 0; }, 20.0f)) << Position().x;
    int chaser = 1;
    while (Boar(chaser)->GetComponent<Enemy>()->enabled()) ++chaser;
    engine::Object* boar = Boar(chaser);
    auto* agent = boar->GetComponent<engine::NavigationAgent>();
    auto* clips = boar->GetComponent<engine::ClipAnimation>();
    EXPECT_LT(agent->remainingDistance, 50);
    EXPECT_FALSE(agent->isStopped);
    EXPECT_TRUE(clips->IsPlaying("Run"));
    EXPECT_EQ(boar->tag(), "Enemy");
    EXPECT_EQ(Find("Woods/Boar" + std::to_string(chaser) + "/Snout")->tag(), "LevelFail");

    // The angler stands still; the boar comes and attacks, its snout bites.
    ASSERT_TRUE(RunUntil([&] { return clips->IsPlaying("Attack"); }, 20.0f));
    EXPECT_LE(agent->remainingDistance, agent->stoppingDistance);
    ASSERT_TRUE(RunUntil([&] { return run->LifeCount == 2; }, 3.0f)) << Problems();
    EXPECT_NEAR(Position().z, 4.5f, 0.5f);  // back on the checkpoint
    EXPECT_NEAR(Position().x, 0, 0.5f);
}

TEST_F(StoryActorsTest, TheDogRunsAfterTheAnglerAndIdlesAtHisHeel) {
    ASSERT_NO_FATAL_FAILURE(Start());
    engine::Object* dog = Find("Dog");
    ASSERT_NE(dog, nullptr);
    auto* agent = dog->GetComponent<engine::NavigationAgent>();
    auto* animator = dog->GetComponent<engine::Animator>();
    Walk(0, 1);
    ASSERT_TRUE(RunUntil([&] { return agent->velocity.SqrLength() > 1; }, 2.0f));
    EXPECT_GT(agent->remainingDistance, agent->stoppingDistance);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_FALSE(agent->isStopped);
    RunSeconds(2.0f);
    EXPECT_LT(engine::Distance(dog->transform().position(), Position()), 3.0f) << "it keeps up";
    // The agent halts exactly at its stopping distance, which is not yet within it.
    Walk(0, 0);
    ASSERT_TRUE(RunUntil([&] { return agent->velocity == engine::Vector3::Zero(); }, 5.0f));
    EXPECT_FALSE(agent->isStopped);
    // A step back towards the dog brings it within: it idles and its agent stops.
    Walk(0, -1);
    RunSeconds(0.3f);
    Walk(0, 0);
    ASSERT_TRUE(RunUntil([&] { return agent->isStopped; }, 2.0f));
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_LT(agent->remainingDistance, agent->stoppingDistance);
}

TEST_F(StoryActorsTest, TheOwlAndTheVillagersNearByTurnToTheAnglersFace) {
    ASSERT_NO_FATAL_FAILURE(Start());
    engine::Object* face = Find("Angler/Head");
    RunSeconds(3.0f);
    engine::Object* owl = Find("Woods/Owl");
    EXPECT_EQ(owl->GetComponent<AILook>()->target.Get(), face);
    EXPECT_LT(FacingError(*owl, *face), 5);
    for (const char* name : {"Village/Villager1", "Village/Villager2"}) {
        engine::Object* villager = Find(name);
        EXPECT_EQ(villager->GetComponent<AILookUpdated>()->target.Get(), face) << name;
        EXPECT_LT(FacingError(*villager, *face), 2) << name;
    }
    // The woodcutter in the woods is farther than 15 m: he keeps facing east.
    engine::Object* woodcutter = Find("Woods/Woodcutter");
    EXPECT_FALSE(woodcutter->GetComponent<AILookUpdated>()->target);
    EXPECT_NEAR(woodcutter->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(Problems(), "") << "the actors' content is whole";
}

TEST_F(StoryActorsTest, TheHeronFliesItsLoopOverTheLakeAtTenMetresASecond) {
    ASSERT_NO_FATAL_FAILURE(Start());
    engine::Object* heron = Find("LakeBirds/Heron");
    auto* loop = heron->GetComponent<WayPoints>();
    engine::Vector3 last = heron->transform().position();
    std::vector<int> visited{loop->wayPointIndex};
    for (int frame = 0; frame < 900; ++frame) {
        Step();
        const engine::Vector3 now = heron->transform().position();
        ASSERT_NEAR(engine::Distance(last, now), 10 * story_testing::kDt, 1e-3f) << frame;
        EXPECT_NEAR(now.y, 6, 1e-3f);
        last = now;
        if (loop->wayPointIndex != visited.back()) visited.push_back(loop->wayPointIndex);
    }
    // 15 s at 10 m/s is nearly two rounds of the 80 m loop.
    ASSERT_GE(visited.size(), 6u);
    EXPECT_EQ((std::vector<int>(visited.begin(), visited.begin() + 6)),
              (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

}  // namespace
