// On-screen controls hold their named input button while pressed, through any mix of the mouse
// and several touches, and let go when released, hidden or destroyed.
#include "engine/ui/on_screen_button.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_test_support.h"

namespace engine {
namespace {

using uitest::Screen;

class OnScreenButtonTest : public uitest::UiWorld {
protected:
    OnScreenButton* fire = nullptr;
    OnScreenButton* jump = nullptr;

    void SetUp() override {
        UiWorld::SetUp();
        fire = Control("Fire", {-300, 0}, "Fire1");
        jump = Control("Jump", {300, 0}, "Jump");
    }
    OnScreenButton* Control(std::string name, Vector2 at, std::string control) {
        Image* image = AddImage(canvasObject, std::move(name), at, {160, 160});
        OnScreenButton* b = image->object().AddComponent<OnScreenButton>();
        b->controlName = std::move(control);
        return b;
    }
    void Touches(std::vector<Touch> touches) {
        world.input().SetTouches(std::move(touches));
        world.Step();
    }
    bool Held(const char* name) { return world.input().GetButton(name); }
};

TEST_F(OnScreenButtonTest, MousePressHoldsTheControlUntilRelease) {
    MousePress(Screen(-300, 0));
    EXPECT_TRUE(fire->isHeld());
    world.Step();  // fed controls show from the next frame
    EXPECT_TRUE(Held("Fire1"));
    EXPECT_FALSE(Held("Jump"));
    // Sliding off does not let go; releasing does.
    MouseMove(Screen(0, 0));
    EXPECT_TRUE(Held("Fire1"));
    MouseRelease(Screen(0, 0));
    world.Step();
    EXPECT_FALSE(Held("Fire1"));
    EXPECT_TRUE(world.input().GetButtonUp("Fire1"));
}

TEST_F(OnScreenButtonTest, SeveralTouchesHoldSeveralControls) {
    Touches(
        {{0, Screen(-300, 0), {}, TouchPhase::Began}, {1, Screen(300, 10), {}, TouchPhase::Began}});
    world.Step();
    EXPECT_TRUE(Held("Fire1"));
    EXPECT_TRUE(Held("Jump"));

    // A second finger on Fire keeps it held after the first lets go.
    Touches({{0, Screen(-300, 0), {}, TouchPhase::Stationary},
             {1, Screen(300, 10), {}, TouchPhase::Ended},
             {2, Screen(-290, 5), {}, TouchPhase::Began}});
    Touches({{0, Screen(-300, 0), {}, TouchPhase::Ended},
             {2, Screen(-290, 5), {}, TouchPhase::Stationary}});
    world.Step();
    EXPECT_TRUE(Held("Fire1"));
    EXPECT_FALSE(Held("Jump"));

    Touches({{2, Screen(-290, 5), {}, TouchPhase::Ended}});
    world.Step();
    EXPECT_FALSE(Held("Fire1"));
}

TEST_F(OnScreenButtonTest, HiddenOrDestroyedWhileHeldLetsGo) {
    Touches(
        {{0, Screen(-300, 0), {}, TouchPhase::Began}, {1, Screen(300, 0), {}, TouchPhase::Began}});
    world.Step();
    ASSERT_TRUE(Held("Fire1"));
    fire->object().SetActive(false);
    world.Destroy(&jump->object());
    world.RunFrames(2);
    EXPECT_FALSE(Held("Fire1"));
    EXPECT_FALSE(Held("Jump"));
    // Shown again under a finger that never lifted: it stays released until a new press.
    fire->object().SetActive(true);
    world.RunFrames(2);
    EXPECT_FALSE(Held("Fire1"));
}

TEST_F(OnScreenButtonTest, ScriptedPressTapsTheControl) {
    EXPECT_TRUE(ui::PressScreen(world, Screen(300, 0)));
    world.Step();
    EXPECT_TRUE(world.input().GetButtonDown("Jump"));
    std::string why;
    EXPECT_FALSE(ui::ClickObject(world, fire->object(), why));
    EXPECT_NE(why.find("on-screen control"), std::string::npos) << why;
}

TEST_F(OnScreenButtonTest, AKeyControlHoldsItsKeyWhilePressedAndTapsItWhenScripted) {
    Image* image = AddImage(canvasObject, "Next2", {0, -250}, {160, 160});
    image->object().SetActive(false);
    OnScreenButton* control = image->object().AddComponent<OnScreenButton>();
    control->key = "space";
    image->object().SetActive(true);
    ASSERT_EQ(control->keyCode(), KeyCode::Space);

    MousePress(Screen(0, -250));
    world.Step();
    EXPECT_TRUE(world.input().GetKeyDown(KeyCode::Space));
    world.Step();
    EXPECT_TRUE(world.input().GetKey(KeyCode::Space));
    EXPECT_FALSE(world.input().GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Held("Fire1")) << "a key control with no name holds no button";
    MouseRelease(Screen(0, -250));
    world.Step();
    EXPECT_FALSE(world.input().GetKey(KeyCode::Space));
    EXPECT_TRUE(world.input().GetKeyUp(KeyCode::Space));

    // A scripted press is a tap: down in one frame, up in the next.
    EXPECT_TRUE(ui::PressScreen(world, Screen(0, -250)));
    world.Step();
    EXPECT_TRUE(world.input().GetKeyDown(KeyCode::Space));
    world.Step();
    EXPECT_TRUE(world.input().GetKeyUp(KeyCode::Space));
}

}  // namespace
}  // namespace engine
