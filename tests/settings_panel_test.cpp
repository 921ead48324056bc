// The sound manager's settings panel in the gameplay scene, through clicks only: the three
// switches and their stored keys, the two sliders and the mixer, and what survives a Retry.
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/scenario_hooks.h"
#include "app/scenario_runner.h"

#include "audio/sounds_manager.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_lookup.h"
#include "tests/gameplay_test_rig.h"

namespace {

using gameplay_testing::kDt;

constexpr const char* kPanel = "SoundsManager/SettingsCanvas/Settings";

class SettingsPanelTest : public gameplay_testing::GameplayLevel {
protected:
    SoundsManager* Sounds() const { return SoundsManager::instance.Get(); }
    float ListenerVolume() { return engine::AudioService::Of(world).listenerVolume(); }
    std::string PanelPath(const char* child) const { return std::string(kPanel) + "/" + child; }
    bool ToggleOn(const char* child) const {
        return Find(PanelPath(child))->GetComponent<engine::Toggle>()->isOn();
    }
    float Mixer(const char* parameter) const {
        float value = 0;
        EXPECT_TRUE(Sounds()->Audio_Mixer->GetFloat(parameter, value)) << parameter;
        return value;
    }
    // A tap at `fraction` of the slider's width, as a finger would set it.
    void TapSlider(const char* child, float fraction) {
        const engine::Object* slider = Find(PanelPath(child));
        ASSERT_NE(slider, nullptr) << child;
        const engine::Rect r = engine::FindRectTransform(*slider)->screenRect();
        ASSERT_TRUE(engine::ui::PressScreen(
            world, {r.xMin() + fraction * r.width, r.yMin() + 0.5f * r.height}))
            << child;
    }
};

TEST_F(SettingsPanelTest, SwitchesSlidersAndTheirStoredKeysSurviveARetry) {
    ASSERT_NO_FATAL_FAILURE(Load(5));
    world.Step(kDt);
    SoundsManager* sounds = Sounds();
    ASSERT_NE(sounds, nullptr);
    // A first run switches everything on.
    for (const char* key : {"FirstTime", "Music", "Sound", "Vibration"}) EXPECT_EQ(Stored(key), 1);
    engine::AudioSource* music = sounds->MusicSource.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());

    Click("Canvas/hud/PauseBtn");
    EXPECT_FALSE(Shown(kPanel));
    Click("DialogCanvas/Dialogs/Pause/SettingsBtn");
    ASSERT_TRUE(Shown(kPanel));

    // Sound off silences every source but the music.
    Click(PanelPath("SoundToggle"));
    EXPECT_EQ(Stored("Sound"), 0);
    EXPECT_EQ(ListenerVolume(), 0.0f);
    EXPECT_EQ(sounds->ButtonSound->effectiveGain(), 0.0f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->effectiveGain(), 0.0f);

    Click(PanelPath("MusicToggle"));
    EXPECT_EQ(Stored("Music"), 0);
    EXPECT_TRUE(music->isPaused());

    // Switching vibration on buzzes once as feedback; switching it off does not.
    const int buzzes = world.platform().vibrationCount();
    Click(PanelPath("VibrationToggle"));
    EXPECT_EQ(Stored("Vibration"), 0);
    EXPECT_EQ(world.platform().vibrationCount(), buzzes);
    Click(PanelPath("VibrationToggle"));
    EXPECT_EQ(Stored("Vibration"), 1);
    EXPECT_EQ(world.platform().vibrationCount(), buzzes + 1);
    Click(PanelPath("VibrationToggle"));
    EXPECT_EQ(world.platform().vibrationCount(), buzzes + 1);

    // The sliders run from -80 dB to 0 dB: a quarter of the way is -60, three quarters -20.
    ASSERT_NO_FATAL_FAILURE(TapSlider("SoundsSliderRow/SoundsSlider", 0.25f));
    EXPECT_NEAR(world.settings().GetFloat("G_Sound"), -60.0f, 0.5f);
    EXPECT_NEAR(Mixer("BG_Sound"), -60.0f, 0.5f);
    ASSERT_NO_FATAL_FAILURE(TapSlider("MusicSliderRow/MusicSlider", 0.75f));
    EXPECT_NEAR(world.settings().GetFloat("G_Music"), -20.0f, 0.5f);
    EXPECT_NEAR(Mixer("Music"), -20.0f, 0.5f);
    EXPECT_NEAR(Mixer("BG_Sound"), -60.0f, 0.5f) << "each slider drives its own parameter";

    Click(PanelPath("OK"));
    EXPECT_FALSE(Shown(kPanel));
    Click("DialogCanvas/Dialogs/Pause/Resume");

    // A lost level with vibration off buzzes nothing; its Retry brings the scene's own manager,
    // which gives way to the first.
    manager->OnLevelFail();
    ASSERT_TRUE(RunUntil([&] { return DialogShown(3); }, 8.0f));
    Click("DialogCanvas/Dialogs/LevelFailed/Retry");
    const int scene = world.activeScene().serial;
    ASSERT_TRUE(RunUntil([&] { return world.activeScene().serial != scene; }, 6.0f));
    Bind();
    world.Step(kDt);
    std::vector<SoundsManager*> managers;
    world.FindObjectsOfType(managers);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], sounds);
    EXPECT_FALSE(ToggleOn("SoundToggle"));
    EXPECT_FALSE(ToggleOn("MusicToggle"));
    EXPECT_FALSE(ToggleOn("VibrationToggle"));
    EXPECT_EQ(ListenerVolume(), 0.0f);
    EXPECT_FALSE(music->isPlaying()) << "the level's start does not override the music switch";
    EXPECT_EQ(world.platform().vibrationCount(), buzzes + 1);
    EXPECT_EQ(Problems(), 0) << LogText();
}

}  // namespace

namespace {

TEST(SettingsScenario, TheSwitchesExampleEndsWithTheKeysItSwitched) {
    app::EnsureTypesRegistered();
    const std::filesystem::path example =
        std::filesystem::path(REELCRAFT_CONTENT_DIR).parent_path() /
        "docs/examples/settings-switches.json";
    app::ScenarioEnvironment environment;
    environment.contentDir = REELCRAFT_CONTENT_DIR;
    environment.hooks = app::EngineScenarioHooks();
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenarioFile(example, environment, out, err), 0) << err.str();
    const std::string dumps = out.str();
    EXPECT_NE(dumps.find(R"("Music":0,"Sound":0,"Vibration":1})"), std::string::npos) << dumps;
    EXPECT_NE(dumps.find(R"("vibrations":1})"), std::string::npos) << dumps;
}

}  // namespace
