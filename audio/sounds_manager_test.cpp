// The sound manager from its shipped template, in scenes named like the game's: the cue table,
// the music switch, the track each scene chooses, the single surviving manager, and the wolf.
#include "audio/sounds_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/type_registration.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"
#include "engine/ui/toggle.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Writes two small scene files into a temporary folder and removes it afterwards. The process id
// in the folder name keeps test processes that run side by side from deleting each other's files.
class SoundsManagerTest : public ::testing::Test {
protected:
    SoundsManagerTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("reelcraft-sounds-" + std::to_string(::getpid()))) {
        // Has to come before Enter loads a scene, since the templates name registered component
        // types.
        app::EnsureTypesRegistered();
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "manager.json")
            << R"({"objects": [{"template": "templates/sounds_manager.json", "id": "sounds"}]})";
        std::ofstream(dir_ / "wolf.json") << R"({"objects": [
            {"template": "templates/sounds_manager.json", "id": "sounds"},
            {"template": "templates/scenery/wolf.json", "id": "wolf"}]})";
    }
    ~SoundsManagerTest() override { std::filesystem::remove_all(dir_); }

    // A scene holding a manager (and the wolf), loaded under a game scene's name and index.
    void Enter(const char* scene, int buildIndex, const char* file = "manager.json") {
        // The name and build index are passed apart from the file, so one file can stand in for
        // any game scene.
        ASSERT_TRUE(world.LoadSceneFile(dir_ / file, scene, buildIndex));
        world.Step(kDt);
        // Read back through instance because, after a second Enter, the live manager is the one
        // from the earlier scene.
        sounds = SoundsManager::instance.Get();
        ASSERT_NE(sounds, nullptr);
    }
    bool Playing(const SoundsManager::SourceRef& source) const { return source->isPlaying(); }

    engine::CapturingLog log;
    engine::World world;
    SoundsManager* sounds = nullptr;

private:
    std::filesystem::path dir_;
};

TEST_F(SoundsManagerTest, CuesPlayTheirSourceAndTheStingersPauseTheMusicInTheSameCall) {
    ASSERT_NO_FATAL_FAILURE(Enter("02_MainMenu", 1));
    ASSERT_TRUE(Playing(sounds->MusicSource)) << "a first run switches the music on";
    struct Case {
        SoundsLocation cue;
        SoundsManager::SourceRef SoundsManager::*played;  // null: only the music changes
        bool musicPlaysAfter;
    };
    // The rows share one world and run in order, each starting from the music state the last one
    // left. A cue that restarts the music stands between the pausing ones, so LevelComplete and
    // LevelFail each have playing music to pause.
    const Case cases[] = {
        {SoundsLocation::Pause, nullptr, false},
        {SoundsLocation::Resume, nullptr, true},
        {SoundsLocation::LevelComplete, &SoundsManager::LevelComplete_DS, false},
        {SoundsLocation::MainMenu, nullptr, true},
        {SoundsLocation::LevelFail, &SoundsManager::LevelFail_DS, false},
        {SoundsLocation::GamePlayMusic, nullptr, true},
        {SoundsLocation::pickup, &SoundsManager::PickupSound, true},
        {SoundsLocation::ButtonSound, &SoundsManager::ButtonSound, true},
        {SoundsLocation::PlayBtnSoun, &SoundsManager::PlayButtonSound, true},
        {SoundsLocation::N_P_BtnSoun, &SoundsManager::N_P_ButtonSound, true},
    };
    for (const Case& c : cases) {
        // Stopped first, so that finding the source playing afterwards proves this cue started it.
        if (c.played) (sounds->*c.played)->Stop();
        sounds->Play_Sound(c.cue);
        if (c.played) {
            EXPECT_TRUE(Playing(sounds->*c.played)) << static_cast<int>(c.cue);
        }
        EXPECT_EQ(Playing(sounds->MusicSource), c.musicPlaysAfter) << static_cast<int>(c.cue);
    }
    // Resuming continues the track where it was paused.
    world.RunSeconds(1.0f, kDt);
    sounds->Play_Sound(SoundsLocation::Pause);
    // No frame is stepped between the pause and the resume, so the two times can be compared
    // directly.
    const float at = sounds->MusicSource->time();
    sounds->Play_Sound(SoundsLocation::Resume);
    EXPECT_FLOAT_EQ(sounds->MusicSource->time(), at);
    sounds->Play_Sound(static_cast<SoundsLocation>(10));  // not a cue: nothing happens
    EXPECT_TRUE(Playing(sounds->MusicSource));
}

TEST_F(SoundsManagerTest, MusicSwitchedOffNeverResumesAndTheMusicIgnoresTheListener) {
    // With FirstTime already 1, OnStart skips its defaults; otherwise it would overwrite the Music
    // value of 0 with 1.
    world.settings().SetInt("FirstTime", 1);
    world.settings().SetInt("Music", 0);
    world.settings().SetInt("Sound", 1);
    ASSERT_NO_FATAL_FAILURE(Enter("02_MainMenu", 1));
    engine::AudioSource* music = sounds->MusicSource.Get();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(sounds->MusicToggle->isOn());
    // Three requests for music, all ending in OnMusicSource(true), which pauses while the stored
    // switch is 0.
    sounds->Play_Sound(SoundsLocation::GamePlayMusic);
    sounds->Play_Sound(SoundsLocation::Resume);
    sounds->OnMusicSource(true);
    EXPECT_FALSE(music->isPlaying());

    world.settings().SetInt("Music", 1);
    // Changing the stored key starts nothing by itself; this call applies it.
    sounds->MusicBehaviour();
    EXPECT_TRUE(music->isPlaying());
    // Both listener controls are turned against the music at once, so it stays audible only if
    // both of its ignore flags were set.
    engine::AudioService::Of(world).SetListenerPaused(true);
    engine::AudioService::Of(world).SetListenerVolume(0);
    EXPECT_TRUE(music->isAudible());
    EXPECT_EQ(sounds->ButtonSound->effectiveGain(), 0.0f) << "the cues follow the listener";
}

TEST_F(SoundsManagerTest, ScenesChooseTheTrackAndLaterManagersGiveWay) {
    ASSERT_NO_FATAL_FAILURE(Enter("01_Splash", 0));
    SoundsManager* first = sounds;
    EXPECT_EQ(first->MusicSource, first->MainMenuMusic) << "the scene-set track";
    // The open panel marks the first manager's state, which is checked again after the next scene
    // load.
    first->SettingsPanel();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Start Function   01_Splash"), 1);

    ASSERT_NO_FATAL_FAILURE(Enter("04_GamePlay", 9));
    EXPECT_EQ(sounds, first);
    // The second scene file brought its own manager, which has destroyed itself by now.
    std::vector<SoundsManager*> managers;
    world.FindObjectsOfType(managers);
    EXPECT_EQ(managers.size(), 1u);
    EXPECT_TRUE(first->Settings->activeSelf()) << "the first keeps its panel and state";
    EXPECT_EQ(first->MusicSource, first->GamePlayMusic);
    // One line, from the survivor's OnSceneLoaded; a second would mean the later manager had
    // reached its OnStart.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Start Function   04_GamePlay"), 1);
    // A later scene only selects its track, so the test starts it here; otherwise the check
    // further down that GamePlayMusic was stopped would prove nothing.
    first->Play_Sound(SoundsLocation::GamePlayMusic);
    EXPECT_TRUE(first->GamePlayMusic->ignoreListenerVolume);

    // A scene of no rule keeps the track; the menus go back to the menu track and stop the other.
    ASSERT_NO_FATAL_FAILURE(Enter("EnvSelection", 4));
    EXPECT_EQ(first->MusicSource, first->GamePlayMusic);
    ASSERT_NO_FATAL_FAILURE(Enter("03_Ball Selection", 2));
    EXPECT_EQ(first->MusicSource, first->MainMenuMusic);
    EXPECT_FALSE(first->GamePlayMusic->isPlaying());
}

TEST_F(SoundsManagerTest, TheWolfHowlsWhileInItsHowlStateButNotInTheMapSelection) {
    ASSERT_NO_FATAL_FAILURE(Enter("09_StoryMode", 10, "wolf.json"));
    engine::AudioSource* howl = sounds->WolfHowl.Get();
    // Idle runs 6 s, then the howl 2.5 s (each left on exit time with a 0.25 s blend).
    world.RunSeconds(5.9f, kDt);
    // At 5.9 s the 6 s idle is not yet over; the next 0.2 s reaches 6.1 s, by which time the howl
    // state has been entered.
    EXPECT_FALSE(howl->isPlaying());
    world.RunSeconds(0.2f, kDt);
    EXPECT_TRUE(howl->isPlaying());
    // This reaches 9.1 s, past the howl's end at about 6 + 2.5 + 0.25 = 8.75 s.
    world.RunSeconds(3.0f, kDt);
    EXPECT_FALSE(howl->isPlaying());

    ASSERT_NO_FATAL_FAILURE(Enter("EnvSelection", 4, "wolf.json"));
    // 540 frames are 9 s, long enough to pass the 6 s idle, and the check on each frame would
    // catch even a short howl.
    for (int frame = 0; frame < 9 * 60; ++frame) {
        world.Step(kDt);
        ASSERT_FALSE(howl->isPlaying()) << frame;
    }
}

}  // namespace
