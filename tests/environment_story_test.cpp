// The story level's look and scares, played from level selection: the dusk sky and its haze, the
// ghosts that come out when the angler walks into the dark woods and pass the haunted spot, the
// creaking bough, the two stags that lose
// the level when woken, and the splash the jetty bell drops.
#include <string>
#include <vector>

#include "ai/stag_ai.h"
#include "audio/sounds_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "scene_components/gizmo_markers.h"
#include "scene_components/scary_fx.h"
#include "tests/story_test_rig.h"

namespace {

using engine::Vector3;
using story_testing::kDt;

constexpr const char* kScene = "09_StoryMode";

class EnvironmentStoryTest : public story_testing::LevelTest {
protected:
    engine::Object* angler = nullptr;
    ScaryFX* scary = nullptr;

    void Start() {
        ASSERT_NO_FATAL_FAILURE(StartLevel(2, 1, kScene));
        angler = Find("Angler");
        scary = At<ScaryFX>("HauntedWoods/ScarySpot");
        ASSERT_TRUE(angler && scary);
        Step();
    }
    void Walk(float horizontal, float vertical) {
        world.input().SetAxis("Horizontal", horizontal);
        world.input().SetAxis("Vertical", vertical);
    }
    // The stick pushed towards a point as the player sees it, turned by the camera's yaw.
    void WalkTowards(Vector3 point) {
        Vector3 d = point - angler->transform().position();
        d.y = 0;
        d = engine::Quaternion::Euler(0, -Find("Main Camera")->transform().eulerAngles().y, 0) *
            d.Normalized();
        Walk(d.x, d.z);
    }
    static Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
    // Walks through each point in turn; false when one is not reached within 30 s.
    bool WalkThrough(std::initializer_list<Vector3> points) {
        for (const Vector3 point : points) {
            const bool reached = RunUntil(
                [&] {
                    WalkTowards(point);
                    return (Flat(angler->transform().position()) - Flat(point)).Length() < 0.5f;
                },
                30.0f);
            if (!reached) return false;
        }
        return true;
    }
    // How many of the spot's effects play, particles and sound each counted.
    int EffectsPlaying() const {
        int n = 0;
        for (const FX_Class& fx : scary->fx_class)
            n += (fx.FX->isPlaying() ? 1 : 0) + (fx.audioSource->isPlaying() ? 1 : 0);
        return n;
    }
    // Whether a ghost's sphere (0.5 m) touches the spot's box.
    bool Inside(const engine::Object& o) const {
        const Vector3 d = o.transform().position() - scary->transform().position();
        const Vector3 half =
            scary->GetComponent<engine::BoxCollider>()->size * 0.5f + Vector3{0.5f, 0.5f, 0.5f};
        return std::abs(d.x) < half.x && std::abs(d.y) < half.y && std::abs(d.z) < half.z;
    }
};

TEST_F(EnvironmentStoryTest, TheLevelHasADuskSkyAndExponentialHaze) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const engine::RenderSettingsValues& look = engine::RenderSettings::Of(world);
    ASSERT_NE(look.skybox, nullptr);
    EXPECT_EQ(look.skybox->name, "dusk sky");
    ASSERT_NE(look.skybox->mainTexture, nullptr);
    EXPECT_TRUE(look.fog);
    EXPECT_EQ(look.fogMode, engine::FogMode::Exponential);
    EXPECT_EQ(look.fogDensity, 0.012f);
    EXPECT_EQ(look.fogColor, engine::Color(0.62f, 0.5f, 0.52f, 1));
}

TEST_F(EnvironmentStoryTest, TheWoodsCarryTheirAuthoringMarkersAsTheyWereWritten) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::vector<GizmoObjects*> points;
    world.FindObjectsOfType(points);
    ASSERT_EQ(points.size(), 2u);  // the ghosts' two path points
    for (const GizmoObjects* point : points) {
        EXPECT_EQ(point->shape, GizmoObjects::Shape::Sphare);
        EXPECT_FLOAT_EQ(point->size, 0.5f);
    }
    const auto* ring = scary->GetComponent<DrawGizmos>();
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->radius, 2);
}

TEST_F(EnvironmentStoryTest, AGhostPlaysOneScareWithAVibrationAndTheOneBehindItNothing) {
    for (const int vibration : {0, 1}) {
        SCOPED_TRACE(vibration);
        // Past the first start, so the sound manager keeps the switch as set.
        world.settings().SetInt("FirstTime", 1);
        world.settings().SetInt("Vibration", vibration);
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_EQ(world.settings().GetInt("Vibration"), vibration);
        engine::Object* first = Find("HauntedWoods/Ghosts/Ghost");
        engine::Object* second = Find("HauntedWoods/Ghosts/TrailingGhost");
        ASSERT_TRUE(first && second);
        EXPECT_FALSE(first->activeInHierarchy()) << "the ghosts wait for the angler";
        // Off the hill, through the opening in the west wall and along the path into the dark
        // part of the woods, where the ghosts come out.
        ASSERT_TRUE(WalkThrough({{-12, 0, -9.8f}, {-19, 0, -9.8f}, {-33, 0, -9.6f}}))
            << angler->transform().position();
        Walk(0, 0);
        ASSERT_TRUE(first->activeInHierarchy());
        ASSERT_TRUE(second->activeInHierarchy());
        EXPECT_EQ(first->tag(), "Ghoost");
        EXPECT_EQ(second->tag(), "Ghoost");
        EXPECT_EQ(EffectsPlaying(), 0);
        const int vibrations = world.platform().vibrationCount();
        ASSERT_TRUE(RunUntil([&] { return scary->Isplaying; }, 15.0f));
        EXPECT_TRUE(Inside(*first)) << "the leading ghost set it off";
        EXPECT_FALSE(Inside(*second));
        // One effect: its particles and its sound, and one vibration whatever the setting.
        EXPECT_EQ(EffectsPlaying(), 2);
        const FX_Class& played = scary->fx_class.at(static_cast<size_t>(scary->RandomNum));
        EXPECT_TRUE(played.FX->isPlaying());
        EXPECT_TRUE(played.audioSource->isPlaying());
        EXPECT_EQ(world.platform().vibrationCount() - vibrations, 1);
        const float scared = elapsed;

        // The ghost behind comes through within the quiet 5 s: nothing more.
        ASSERT_TRUE(RunUntil([&] { return Inside(*second); }, 5.0f));
        EXPECT_LT(elapsed - scared, 5.0f);
        Step(10);
        EXPECT_EQ(world.platform().vibrationCount() - vibrations, 1);
        EXPECT_LE(EffectsPlaying(), 2);
        for (const FX_Class& fx : scary->fx_class) {
            if (&fx != &played) {
                EXPECT_FALSE(fx.FX->isPlaying() || fx.audioSource->isPlaying());
            }
        }
        ASSERT_TRUE(RunUntil([&] { return !scary->Isplaying; }, 5.0f));
        EXPECT_NEAR(elapsed - scared, 5.0f, 2 * kDt);
    }
}

TEST_F(EnvironmentStoryTest, TheBoughCreaksEachTimeItSwingsIntoTheHauntedSpot) {
    ASSERT_NO_FATAL_FAILURE(Start());
    engine::Object* branch = Find("HauntedWoods/CreakingBough/Branch");
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->tag(), "ScarySFX");
    auto* creak = branch->GetComponent<engine::AudioSource>();
    const int vibrations = world.platform().vibrationCount();
    ASSERT_TRUE(RunUntil([&] { return creak->isPlaying(); }, 10.0f));
    EXPECT_EQ(world.platform().vibrationCount(), vibrations) << "a creak is no scare";
    // 40 degrees a second: round again and in again 9 s later.
    ASSERT_TRUE(RunUntil([&] { return !creak->isPlaying(); }, 2.0f));
    const float first = elapsed;
    ASSERT_TRUE(RunUntil([&] { return creak->isPlaying(); }, 10.0f));
    EXPECT_NEAR(elapsed - first, 9.0f, 1.0f);
}

class StagTest : public EnvironmentStoryTest {
protected:
    engine::AudioSource* WolfDeath() const {
        SoundsManager* sounds = LiveSoundsManager();
        return sounds ? sounds->WolfDeath.Get() : nullptr;
    }
};

TEST_F(StagTest, WakingTheFirstStagFailsTheLevelWithTheWolfsDeathHowl) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(WolfDeath(), nullptr);
    engine::Object* stag = Find("Wildlife/Stag");
    ASSERT_NE(stag, nullptr);
    // Off the hill and through the opening in the west wall, then up to the stag.
    ASSERT_TRUE(WalkThrough({{-12, 0, -9.8f}, {-19, 0, -9.8f}})) << angler->transform().position();
    EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying);
    EXPECT_FALSE(WolfDeath()->isPlaying());
    ASSERT_TRUE(RunUntil(
        [&] {
            WalkTowards(stag->transform().position());
            return manager->gameStatus != GameStatus::GamePlaying;
        },
        30.0f))
        << angler->transform().position();
    Walk(0, 0);
    EXPECT_EQ(manager->gameStatus, GameStatus::GameOver);
    EXPECT_TRUE(stag->GetComponent<StagAI>()->hasTarget()) << "this stag woke";
    EXPECT_TRUE(WolfDeath()->isPlaying());
}

TEST_F(StagTest, WakingTheStagDeeperInFailsTheLevelWithoutAHowl) {
    ASSERT_NO_FATAL_FAILURE(Start());
    engine::Object* stag = Find("DeepStag");
    ASSERT_NE(stag, nullptr);
    // Along the path by the south edge of the woods, well clear of the first stag, then north
    // to this one.
    ASSERT_TRUE(WalkThrough({{-12, 0, -9.8f}, {-19, 0, -9.8f}, {-34, 0, -9.5f}}))
        << angler->transform().position() << " " << static_cast<int>(manager->gameStatus);
    EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying) << "the first stag slept on";
    ASSERT_TRUE(RunUntil(
        [&] {
            WalkTowards(stag->transform().position());
            return manager->gameStatus != GameStatus::GamePlaying;
        },
        30.0f))
        << angler->transform().position();
    Walk(0, 0);
    EXPECT_EQ(manager->gameStatus, GameStatus::GameOver);
    EXPECT_TRUE(stag->GetComponent<StagAI>()->hasTarget()) << "this stag woke";
    EXPECT_FALSE(Find("Wildlife/Stag")->GetComponent<StagAI>()->hasTarget());
    EXPECT_FALSE(WolfDeath()->isPlaying());
}

}  // namespace
