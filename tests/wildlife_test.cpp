// The story level's wildlife played from level selection: deer that flee from the angler to the
// barn, the stag in the woods that screams and walks at the camera, and the drone over the lake.
#include <gtest/gtest.h>

#include <string>

#include "ai/animal_ai.h"
#include "ai/drone_ai.h"
#include "ai/stag_ai.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_agent.h"
#include "tests/story_test_rig.h"

namespace {

using story_testing::kDt;

constexpr const char* kScene = "09_StoryMode";
constexpr int kDeer = 5;

class WildlifeTest : public story_testing::LevelTest {
protected:
    engine::Object* angler = nullptr;

    void Start() {
        ASSERT_NO_FATAL_FAILURE(StartLevel(2, 1, kScene));
        angler = Find("Angler");
        ASSERT_NE(angler, nullptr);
        Step();
    }
    void Walk(float horizontal, float vertical) {
        world.input().SetAxis("Horizontal", horizontal);
        world.input().SetAxis("Vertical", vertical);
    }
    // The stick pushed towards a point as the player sees it, turned by the camera's yaw.
    void WalkTowards(engine::Vector3 point) {
        engine::Vector3 d = point - angler->transform().position();
        d.y = 0;
        d = engine::Quaternion::Euler(0, -Find("Main Camera")->transform().eulerAngles().y, 0) *
            d.Normalized();
        Walk(d.x, d.z);
    }
    static engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

    engine::Object* Deer(int n) const { return Find("Wildlife/Deer" + std::to_string(n)); }
    Animal_AI* Brain(int n) const { return Deer(n)->GetComponent<Animal_AI>(); }
    engine::NavigationAgent* Agent(engine::Object* o) const {
        return o->GetComponent<engine::NavigationAgent>();
    }
    // The deer that flees, or 0.
    int Fleeing() const {
        for (int n = 1; n <= kDeer; ++n)
            if (Brain(n)->IsInRadar) return n;
        return 0;
    }
};

TEST_F(WildlifeTest, ATouchedDeerRunsAtSevenToTheBarnCalmsAfterFiveSecondsAndWandersFromIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const engine::Vector3 barn = Find("Wildlife/Barn/SafPoint")->transform().position();
    for (int n = 1; n <= kDeer; ++n) {
        EXPECT_FALSE(Brain(n)->IsInRadar) << n;
        EXPECT_EQ(Brain(n)->SafePoint.Get(), Find("Wildlife/Barn/SafPoint")) << n;
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            WalkTowards(Deer(1)->transform().position());
            return Logged("Dushman baba") > 0;
        },
        20.0f))
        << angler->transform().position();
    Walk(0, 0);
    EXPECT_EQ(Logged("Dushman baba"), 1);
    const int n = Fleeing();
    ASSERT_NE(n, 0);
    engine::NavigationAgent* agent = Agent(Deer(n));
    EXPECT_FLOAT_EQ(agent->speed, 7);
    EXPECT_LT((Flat(agent->destination) - Flat(barn)).Length(), 0.5f);
    Step();
    EXPECT_EQ(Deer(n)->GetComponent<engine::ClipAnimation>()->currentClipName(), "Run");

    // Calm again 5 s after the touch, at walking speed, still on its way to the barn.
    const float touched = elapsed - kDt;
    ASSERT_TRUE(RunUntil([&] { return elapsed - touched >= 5.0f - 1.5f * kDt; }, 6.0f));
    EXPECT_TRUE(Brain(n)->IsInRadar);
    Step(2);
    EXPECT_FALSE(Brain(n)->IsInRadar);
    EXPECT_FLOAT_EQ(agent->speed, 3.5f);
    EXPECT_LT((Flat(agent->destination) - Flat(barn)).Length(), 0.5f);
    EXPECT_GT((Flat(Deer(n)->transform().position()) - Flat(barn)).Length(), 3.0f);

    // The barn's trigger: a new destination near the deer, away from the barn's centre.
    ASSERT_TRUE(
        RunUntil([&] { return (Flat(agent->destination) - Flat(barn)).Length() > 0.5f; }, 30.0f))
        << Deer(n)->transform().position();
    EXPECT_LT((Flat(Deer(n)->transform().position()) - Flat(barn)).Length(), 4.0f);
    // A random point within 4 m of the deer, moved onto the mesh within 4 m of it.
    EXPECT_LE((Flat(agent->destination) - Flat(Deer(n)->transform().position())).Length(), 8.0f);
    EXPECT_FLOAT_EQ(agent->speed, 3.5f);
    EXPECT_FALSE(Brain(n)->IsInRadar);
}

TEST_F(WildlifeTest, TheStagScreamsShakesThePhoneWalksToWhereTheCameraStoodAndVanishes) {
    for (const int vibration : {0, 1}) {
        SCOPED_TRACE(vibration);
        world.settings().SetInt("Vibration", vibration);
        // Not a first start, so the sound manager leaves the vibration setting as set.
        world.settings().SetInt("FirstTime", 1);
        ASSERT_NO_FATAL_FAILURE(Start());
        engine::Object* stagObject = Find("Wildlife/Stag");
        auto* stag = stagObject->GetComponent<StagAI>();
        auto* animator = Find("Wildlife/Stag/Model")->GetComponent<engine::Animator>();
        auto* scream = stagObject->GetComponent<engine::AudioSource>();
        ASSERT_TRUE(stag && animator && scream);
        EXPECT_EQ(animator->currentStateName(), "Scary Idle");
        // Off the hill and through the opening in the west wall into the woods.
        for (const engine::Vector3 point :
             {engine::Vector3{-12, 0, -9.8f}, engine::Vector3{-19, 0, -9.8f}}) {
            ASSERT_TRUE(RunUntil(
                [&] {
                    WalkTowards(point);
                    return (Flat(angler->transform().position()) - Flat(point)).Length() < 0.5f;
                },
                20.0f))
                << angler->transform().position();
        }
        EXPECT_FALSE(stag->hasTarget());
        EXPECT_FALSE(scream->isPlaying());
        const int vibrations = world.platform().vibrationCount();
        engine::Vector3 camera;
        ASSERT_TRUE(RunUntil(
            [&] {
                camera = Find("Main Camera")->transform().position();
                WalkTowards(stagObject->transform().position());
                return stag->hasTarget();
            },
            40.0f))
            << angler->transform().position() << Problems();
        Walk(0, 0);
        EXPECT_TRUE(scream->isPlaying());
        // The scare shakes whatever the setting; waking the stag also loses the level, whose shake
        // follows the setting.
        EXPECT_EQ(world.platform().vibrationCount() - vibrations, 1 + vibration);
        EXPECT_EQ(animator->currentStateName(), "Scaary Walk");
        // Where the camera was, brought down onto the ground.
        engine::NavigationAgent* agent = Agent(stagObject);
        EXPECT_LT((Flat(agent->destination) - Flat(camera)).Length(), 1.0f);
        ASSERT_TRUE(RunUntil([&] { return !Find("Wildlife/Stag/Model")->activeSelf(); }, 10.0f))
            << stagObject->transform().position();
        EXPECT_LE(agent->remainingDistance, agent->stoppingDistance);
        EXPECT_EQ(world.platform().vibrationCount() - vibrations, 1 + vibration);
    }
}

TEST_F(WildlifeTest, TheDronesTargetsStayInItsRangesAndTheMastMakesItPlanAgainAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* drone = At<DroneAI>("Wildlife/Drone");
    ASSERT_NE(drone, nullptr);
    int collisionPlans = 0;
    engine::Vector3 target = drone->targetPosition;
    float thinkLeft = drone->thinkTimeLeft();
    for (int frame = 0; frame < 60 * 120; ++frame) {
        Step();
        const engine::Vector3 t = drone->targetPosition;
        // x and z: the range plus 2 to 4; y: the range plus 1 to 3.
        ASSERT_GE(t.x, drone->minPositionX + 2);
        ASSERT_LE(t.x, drone->maxPostionX + 4);
        ASSERT_GE(t.y, drone->minPositionY + 1);
        ASSERT_LE(t.y, drone->maxPostionY + 3);
        ASSERT_GE(t.z, drone->minPositionZ + 2);
        ASSERT_LE(t.z, drone->maxPositionZ + 4);
        // A new target while the think time had not run out came from a collision.
        if (t != target && thinkLeft > kDt) ++collisionPlans;
        target = t;
        thinkLeft = drone->thinkTimeLeft();
    }
    EXPECT_GT(collisionPlans, 0);
}

}  // namespace
