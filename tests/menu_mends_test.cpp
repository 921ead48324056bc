// What the start-up and menu components do with content or stored values they cannot use:
// a scene without a live loading screen, a stored mode without level buttons, level buttons
// without their lock or highlight, numbers outside the buttons, the first build index, an empty
// dialogue, a text index outside its list, a splash without its click, unset objects.
#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "flow/current_text.h"
#include "flow/dialogue_controllers.h"
#include "flow/environment_manager.h"
#include "flow/level_manager.h"
#include "flow/main_menu_controller.h"
#include "flow/mode_selection.h"
#include "flow/splash.h"
#include "flow/start_of_the_game.h"
#include "tests/menu_test_rig.h"

namespace {

class MenuMendsTest : public menu_testing::MenuTest {
protected:
    engine::Object* New(const char* name, engine::Object* parent = nullptr) {
        return world->CreateObject(name, parent);
    }
    int Warnings() const {
        int count = 0;
        for (const engine::LogLine& line : log.lines())
            count += line.level == engine::LogLevel::Warning;
        return count;
    }
    int PendingIndex() {
        Step();
        return world->activeScene().buildIndex;
    }
};

TEST_F(MenuMendsTest, WithoutALiveLoadingScreenTheMenusLoadTheirIndexAtOnce) {
    struct Case {
        const char* name;
        std::function<void(engine::Object&)> press;
        int index;
    };
    for (const Case& c : {
             Case{"Play",
                  [](engine::Object& o) { o.AddComponent<MainMenuController>()->PlayBtn(); }, 3},
             Case{"Rod upgrade",
                  [](engine::Object& o) { o.AddComponent<MainMenuController>()->RodUpGrade(); }, 2},
             Case{"Select map",
                  [](engine::Object& o) { o.AddComponent<MainMenuController>()->SelectMap(); }, 4},
             Case{"map Play",
                  [](engine::Object& o) { o.AddComponent<EnvironmentManager>()->Play(); }, 3},
             Case{"map Back",
                  [](engine::Object& o) { o.AddComponent<EnvironmentManager>()->Back(); }, 1},
         }) {
        SCOPED_TRACE(c.name);
        NewRun(true);
        // The horse selection holds no loading screen.
        ASSERT_NO_FATAL_FAILURE(Load("04_Horse Selection"));
        Step();
        c.press(*New("Menu"));
        EXPECT_TRUE(world->HasPendingLoad());
        EXPECT_EQ(PendingIndex(), c.index);
    }
}

TEST_F(MenuMendsTest, AStoredModeWithoutLevelButtonsShowsTheFirstAndLoadsNothing) {
    for (const int mode : {0, 3, -1}) {
        SCOPED_TRACE(mode);
        NewRun(true);
        store().SetInt("SceneNumber", mode);
        engine::Object* first = New("Mode1");
        engine::Object* second = New("Mode2");
        for (engine::Object* container : {first, second}) {
            container->SetActive(false);
            New("Level1", container)->AddComponent<engine::Button>();
        }
        auto* levels = New("Levels")->AddComponent<levelManager>();
        levels->gamePlayScenes = GamePlayScenes::Multiple;
        levels->LevelBtnsContainer = {first, second};
        const int warnings = Warnings();
        Step();
        EXPECT_EQ(Warnings(), warnings + 1);
        EXPECT_TRUE(first->activeSelf());
        EXPECT_FALSE(second->activeSelf());
        // Buttons without a lock or highlight child skip that child.
        levels->levelSetting(1);
        EXPECT_EQ(Stored("Level_Number"), 1);
        RunSeconds(5);
        EXPECT_FALSE(world->HasPendingLoad());
        EXPECT_EQ(world->activeScene().buildIndex, -1) << "nothing loaded";
        EXPECT_EQ(Warnings(), warnings + 1);
    }
}

TEST_F(MenuMendsTest, NumbersOutsideTheButtonsAndTheFirstBuildIndexDoNothing) {
    store().SetInt("Demo", 2);  // the first scene then starts neither the game nor the demo
    ASSERT_NO_FATAL_FAILURE(Load("01_Splash"));
    Step();
    engine::Object* container = New("Levels");
    New("Level1", container)->AddComponent<engine::Button>();
    auto* levels = New("LevelManager")->AddComponent<levelManager>();
    levels->LevelBtnsContainer = {container};
    levels->levelButton.resize(1);  // Single mode: the scene sizes the list
    auto* modes = New("Modes")->AddComponent<ModeSelection>();
    modes->ModeBtns = {New("Mode1")};
    Step();
    ASSERT_NE(levels->levelButton.front().Get(), nullptr);

    for (const int level : {0, 2}) {
        const int warnings = Warnings();
        levels->levelSetting(level);
        EXPECT_EQ(Warnings(), warnings + 1) << level;
        EXPECT_FALSE(store().HasKey("Level_Number"));
    }
    for (const int mode : {0, 2}) modes->SelectMode(mode);
    EXPECT_FALSE(store().HasKey("SceneNumber"));
    // At build index 0 there is no previous scene.
    levels->BackSceneBtn();
    modes->OnBackBtn();
    EXPECT_FALSE(world->HasPendingLoad());
}

TEST_F(MenuMendsTest, EmptyOrShortListsShowNothing) {
    // A dialogue without messages: its first press completes it.
    auto* dialogue = New("Dialogue")->AddComponent<DialogueControllers>();
    dialogue->ChatMessagesContainer = New("Messages");
    // A text index outside its list hides every entry.
    engine::Object* texts = New("Texts");
    engine::Object* only = New("Only", texts);
    auto* text = New("Text")->AddComponent<CurrentText>();
    text->TextContainer = texts;
    text->TextNumToShow = 1;
    // A splash without its audio source types without a click; unset objects are skipped.
    engine::Object* splash = New("Splash");
    auto* label = New("Label")->AddComponent<engine::Text>();
    auto* typing = splash->AddComponent<Splash>();
    typing->textComp = label;
    typing->letterPause = 0;
    New("Start")->AddComponent<StartOfTheGame>();
    Step();
    EXPECT_FALSE(only->activeSelf());
    world->input().TapKey(engine::KeyCode::Space);
    Step();
    EXPECT_TRUE(dialogue->IsCompleted);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Current Dialogue Has Been Completed"), 1);
    // With no pause one letter a frame, from 0.2 s on.
    RunSeconds(1.5f);
    EXPECT_EQ(label->text(), Splash::kMessage);
    EXPECT_EQ(Problems(), "");
}

}  // namespace
