// The look of 08_GamePlay, played as a person plays it: each map's fog, dressing and soundscape
// under the stored map and music switch, the lighthouse lamp's pulse, the low-time alarm's
// flashing, the float tip's blinking, the water's crawling texture, the angler's jacket and the
// presented fish's gills.
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/text.h"
#include "scene_components/blend_shape_controller.h"
#include "scene_components/fog_controller.h"
#include "tests/gameplay_test_rig.h"

namespace gameplay_testing {
namespace {

using engine::Color;

class EnvironmentGameplay : public GameplayLevel {
protected:
    engine::Object* MapLook(int map) const {
        engine::Object* shown = manager->Environment.at(static_cast<size_t>(map)).Get();
        return shown ? shown->FindChild("MapLook") : nullptr;
    }
    // Where a colour lies between two others, 0 to 1, when it lies on the segment between them.
    static float Along(Color c, Color from, Color to) {
        const float span = to.r - from.r != 0 ? to.r - from.r : to.g - from.g;
        const float f = span != 0 ? ((to.r - from.r != 0 ? c.r - from.r : c.g - from.g) / span) : 0;
        const Color on = from + (to - from) * f;
        EXPECT_NEAR(c.r, on.r, 1e-4f);
        EXPECT_NEAR(c.g, on.g, 1e-4f);
        EXPECT_NEAR(c.b, on.b, 1e-4f);
        EXPECT_NEAR(c.a, on.a, 1e-4f);
        return f;
    }
};

TEST_F(EnvironmentGameplay, TheStoredMapShowsItsDressingFogAndSoundscapeAsTheMusicSwitchSays) {
    struct Case {
        int map;
        int music;
        int variant;  // the look's environment, as authored for that map
        float fogStart, fogEnd;
        Color fogColor;
        const char* clip;
    };
    for (const Case c : {Case{2, 1, 2, 10, 80, {0.85f, 0.88f, 0.92f, 1}, "wind"},
                         Case{2, 0, 2, 10, 80, {0.85f, 0.88f, 0.92f, 1}, "wind"},
                         Case{0, 1, 3, 25, 140, {0.72f, 0.8f, 0.86f, 1}, "waves"}}) {
        SCOPED_TRACE(c.map * 10 + c.music);
        world.settings().SetInt("Environment", c.map);
        world.settings().SetInt("Music", c.music);
        ASSERT_NO_FATAL_FAILURE(Load(kSeed));
        world.RunFrames(2, kDt);
        engine::Object* look = MapLook(c.map);
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(look->activeInHierarchy());
        const auto* fog = look->GetComponent<FogController>();
        ASSERT_EQ(fog->Env_.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(fog->Env_[i]->activeInHierarchy(), i == c.variant) << "variant " << i;
        const engine::RenderSettingsValues& settings = engine::RenderSettings::Of(world);
        EXPECT_TRUE(settings.fog);
        EXPECT_EQ(settings.fogMode, engine::FogMode::Linear);
        EXPECT_EQ(settings.fogStartDistance, c.fogStart);
        EXPECT_EQ(settings.fogEndDistance, c.fogEnd);
        EXPECT_EQ(settings.fogColor, c.fogColor);
        const engine::AudioSource* soundscape = fog->BGM.Get();
        ASSERT_NE(soundscape, nullptr);
        ASSERT_NE(soundscape->clip, nullptr);
        EXPECT_EQ(soundscape->clip->name, c.clip);
        EXPECT_EQ(soundscape->isPlaying(), c.music == 1);
        for (int other = 0; other < 3; ++other) {
            if (other != c.map) {
                EXPECT_FALSE(MapLook(other)->activeInHierarchy()) << other;
            }
        }
    }
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(EnvironmentGameplay, TheLighthouseLampPulsesOnceASecondOnTheTriangleWave) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    auto* lamp = ComponentAt<engine::MeshRenderer>("Lighthouse/Lamp");
    ASSERT_NE(lamp, nullptr);
    const auto level = [&] { return lamp->sharedMaterial()->GetColor("_EmissionColor"); };
    // Pulses fall a second apart from one second after the first frame, at t = k + 1/60: 3t
    // folds to 3 - 0.05 (bright, clamped to 1) for odd k and to 0.05 for even k.
    std::vector<float> pulses;
    Color last = level();
    for (int frame = 0; frame < 4 * 60 + 5; ++frame) {
        world.Step(kDt);
        const Color now = level();
        if (now == last) continue;
        pulses.push_back(now.r);
        EXPECT_EQ(now.g, now.r);
        EXPECT_EQ(now.b, now.r);
        EXPECT_EQ(now.a, 1);
        last = now;
    }
    ASSERT_EQ(pulses.size(), 4u) << "one change a second, from bright to dark and back";
    for (size_t k = 0; k < pulses.size(); ++k) {
        if (k % 2 == 0)
            EXPECT_NEAR(pulses[k], 1, 1e-4f) << k;
        else
            EXPECT_NEAR(pulses[k], 0.05f, 0.02f) << k;
    }
}

TEST_F(EnvironmentGameplay, TheLowTimeAlarmFlashesBetweenItsTwoColoursWhileItShows) {
    world.settings().SetInt("FirstPlay", 1);
    world.settings().SetInt("Level_Number", 9);  // a timed level
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/hud/timeAlarm"); }, 90.0f));
    auto* image = ComponentAt<engine::Image>("Canvas/hud/timeAlarm");
    engine::Object* alarm = Find("Canvas/hud/timeAlarm");
    ASSERT_EQ(alarm->childCount(), 1u);
    auto* text = alarm->GetChild(0)->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    // As authored: the backing from dark red to amber, the words from white to yellow, at
    // speed 2 (a full swing each half second).
    const Color backFrom{0.75f, 0.1f, 0.1f, 0.8f}, backTo{1, 0.75f, 0.15f, 0.95f};
    const Color wordsFrom{1, 1, 1, 1}, wordsTo{1, 0.9f, 0.3f, 1};
    float lowest = 1, highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(kDt);
        const float f = Along(image->color, backFrom, backTo);
        EXPECT_NEAR(Along(text->color, wordsFrom, wordsTo), f, 1e-3f) << "in step";
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.95f);
}

TEST_F(EnvironmentGameplay, TheFloatTipFadesBetweenGreyAndWhiteEachSecond) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    Cast();
    engine::Object* cap = Float()->FindChild("Body/Dip/Cap");
    ASSERT_NE(cap, nullptr);
    auto* tip = cap->GetComponent<engine::MeshRenderer>();
    world.Step(kDt);
    // Made over a second into the level, its first fade is long over: it starts at white and
    // heads back to grey, then to white again, 1 s each way.
    const auto grey = [&] { return tip->sharedMaterial()->color.r; };
    const float start = grey();
    EXPECT_GT(start, 0.98f);
    world.RunFrames(30, kDt);
    EXPECT_NEAR(grey(), 0.75f, 0.01f);
    world.RunFrames(30, kDt);
    EXPECT_NEAR(grey(), 0.5f, 0.01f);
    world.RunFrames(60, kDt);
    EXPECT_NEAR(grey(), 1.0f, 0.01f);
    EXPECT_EQ(tip->sharedMaterial()->color.g, tip->sharedMaterial()->color.r);
}

TEST_F(EnvironmentGameplay, TheWaterCrawlsAndTheJacketWearsOneOfItsThreeTextures) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    ASSERT_EQ(world.time().fixedDeltaTime, 0.02f);
    auto* water = ComponentAt<engine::MeshRenderer>("Lake");
    world.Step(kDt);
    const float before = water->sharedMaterial()->mainTextureOffset.x;
    world.RunFrames(60, kDt);  // 1 s: 50 physics steps of 0.00025
    EXPECT_NEAR(water->sharedMaterial()->mainTextureOffset.x - before, 0.0125f, 1e-4f);
    ASSERT_NE(water->sharedMaterial()->mainTexture, nullptr);
    EXPECT_EQ(water->sharedMaterial()->mainTexture->name, "water ripples");

    auto* jacket = ComponentAt<engine::MeshRenderer>("Angler/Torso");
    ASSERT_NE(jacket->sharedMaterial()->mainTexture, nullptr);
    const std::string worn = jacket->sharedMaterial()->mainTexture->name;
    EXPECT_TRUE(worn == "jacket checks" || worn == "jacket stripes" || worn == "jacket plaid")
        << worn;
}

TEST_F(EnvironmentGameplay, ThePresentedFishsGillsFollowTheSine) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    Cast();
    WaitForBite(60);
    ASSERT_TRUE(ReelInTheGreen([&] { return Shown("Presentation/CsCam"); }, 120)) << LogText();
    engine::Object* stage = Find("Presentation/FishContainer/Fish");
    ASSERT_NE(stage, nullptr);
    engine::Object* gills = nullptr;
    for (engine::Object* fish : stage->children())
        if (fish->activeInHierarchy()) gills = fish->FindChild("Gills");
    ASSERT_NE(gills, nullptr) << "the fish on show has gills";
    auto* skin = gills->GetComponent<engine::SkinnedMeshRenderer>();
    auto* controller = gills->GetComponent<BlendShapeController>();
    const auto phase = [&] {
        engine::Json value;
        std::string error;
        EXPECT_TRUE(engine::ReadField(*controller, "time", value, error)) << error;
        return value.get<float>();
    };
    // As authored: shape 0 between 0 and 100 at speed 6, so the phase grows by 6 / 60 a frame.
    float last = phase();
    for (int frame = 0; frame < 30; ++frame) {
        world.Step(kDt);
        const float now = phase();
        EXPECT_NEAR(now - last, 0.1f, 1e-4f);
        EXPECT_NEAR(skin->GetBlendShapeWeight(0), 50 * (std::sin(now) + 1), 1e-2f);
        last = now;
    }
}

}  // namespace
}  // namespace gameplay_testing
