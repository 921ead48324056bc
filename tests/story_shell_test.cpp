// The level shell the level scenes share: a scene reaches into a shell instance by id path and
// gives its inner buttons their actions by overrides; a path that names nothing refuses the load
// with one error, and the scene that was running stays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/type_registration.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"
#include "engine/ui/pointer.h"
#include "flow/game_manager.h"

namespace {

namespace fs = std::filesystem;

class LevelShellTest : public ::testing::Test {
protected:
    LevelShellTest() { app::EnsureTypesRegistered(); }
    engine::CapturingLog log;

    std::string LogText() const {
        std::string text;
        for (const engine::LogLine& line : log.lines()) text += line.text + "\n";
        return text;
    }
};

TEST_F(LevelShellTest, EachLevelSceneReachesIntoTheShellAndGivesItsButtonsTheirActions) {
    for (const char* scene : {"08_GamePlay", "09_StoryMode", "10_EquestrainMode"}) {
        SCOPED_TRACE(scene);
        engine::World world;
        world.settings().SetInt("FirstPlay", 1);
        ASSERT_TRUE(world.LoadSceneNow(scene));
        world.Step();
        auto* manager = world.FindByPath("GameManager")->GetComponent<gameManager>();
        // References through the instances, to the same objects as the paths at run time.
        EXPECT_EQ(manager->WatchVideoBtn.Get(),
                  world.FindByPath("DialogCanvas/Dialogs/LevelFailed/WatchVideoBtn"));
        EXPECT_EQ(manager->Loading.Get(), world.FindByPath("LoadingCanvas/Loading"));
        EXPECT_EQ(manager->GamePlayCoins.Get(), world.FindByPath("Canvas/hud/GamePlayCoins"));
        ASSERT_EQ(manager->Dialogs.size(), 5u);
        // The pause button's action is the scene's override: it pauses through the manager.
        std::string why;
        ASSERT_TRUE(engine::ui::ClickObject(world, *world.FindByPath("Canvas/hud/PauseBtn"), why))
            << why;
        EXPECT_TRUE(manager->Dialogs[0].Get()->activeSelf());
        EXPECT_EQ(world.time().timeScale, 0.0f);
        // So are the pause dialog's buttons: Resume closes it again.
        ASSERT_TRUE(engine::ui::ClickObject(
            world, *world.FindByPath("DialogCanvas/Dialogs/Pause/Resume"), why))
            << why;
        EXPECT_FALSE(manager->Dialogs[0].Get()->activeSelf());
        EXPECT_EQ(world.time().timeScale, 1.0f);
    }
}

TEST_F(LevelShellTest, APathIntoTheShellThatNamesNothingIsRefusedAndTheSceneStays) {
    // A copy of the content whose story level names a button its failed dialog does not have.
    const fs::path content =
        fs::temp_directory_path() / ("reelcraft_shell_test_" + std::to_string(::getpid()));
    fs::remove_all(content);
    const fs::path real = REELCRAFT_CONTENT_DIR;
    // Copies, not links: content files may not lead outside their folder.
    fs::copy(real, content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream in(real / "scenes/09_StoryMode.json");
    std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::string good = "dialog_canvas/dlg_failed/watch_video_btn";
    const size_t at = text.find(good);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, good.size(), "dialog_canvas/dlg_failed/watch_video");
    std::ofstream(content / "scenes/09_StoryMode.json") << text;

    engine::WorldOptions options;
    options.contentDir = content;
    engine::World world(std::move(options));
    ASSERT_TRUE(world.LoadSceneNow("10_EquestrainMode")) << LogText();
    world.Step();
    log.Clear();
    EXPECT_FALSE(world.LoadSceneNow("09_StoryMode"));
    int errors = 0;
    std::string error;
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Error) {
            ++errors;
            error = line.text;
        }
    ASSERT_EQ(errors, 1);
    EXPECT_NE(error.find("scenes/09_StoryMode.json"), std::string::npos) << error;
    EXPECT_NE(error.find("watch_video"), std::string::npos) << error;
    EXPECT_EQ(world.activeScene().name, "10_EquestrainMode");
    EXPECT_NE(world.FindByPath("Horse"), nullptr);
    world.Step();
    fs::remove_all(content);
}

}  // namespace
