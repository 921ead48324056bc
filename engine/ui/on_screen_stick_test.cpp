// The on-screen stick feeds its two axes from the press that started on it, over its radius and
// clamped to length 1, alongside other fingers on other controls, and lets go on release.
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/ui_test_support.h"

namespace engine {
namespace {

using uitest::Screen;

class OnScreenStickTest : public uitest::UiWorld {
protected:
    OnScreenStick* stick = nullptr;
    OnScreenButton* fire = nullptr;

    // The stick's centre, in canvas units from the screen's centre.
    static constexpr Vector2 kCentre{-400, -200};

    void SetUp() override {
        UiWorld::SetUp();
        Image* pad = AddImage(canvasObject, "Stick", kCentre, {300, 300});
        stick = pad->object().AddComponent<OnScreenStick>();
        stick->horizontalAxis = "MoveX";  // not the defaults, so a swap of the two shows
        stick->verticalAxis = "MoveY";
        stick->radius = 80;
        Image* button = AddImage(canvasObject, "Fire", {400, -200}, {160, 160});
        fire = button->object().AddComponent<OnScreenButton>();
        fire->controlName = "Fire1";
    }
    Vector2 At(float dx, float dy) const { return Screen(kCentre.x + dx, kCentre.y + dy); }
    void Touches(std::vector<Touch> touches) {
        world.input().SetTouches(std::move(touches));
        world.Step();
    }
    Vector2 Axes() { return {world.input().GetAxis("MoveX"), world.input().GetAxis("MoveY")}; }
};

TEST_F(OnScreenStickTest, AxesFollowThePressOverTheRadiusClampedToOne) {
    struct Case {
        Vector2 offset;  // canvas units from the centre
        Vector2 axes;
    };
    const Case cases[] = {
        {{40, 0}, {0.5f, 0}},       // half the radius to the right
        {{0, -20}, {0, -0.25f}},    // a quarter down
        {{24, 32}, {0.3f, 0.4f}},   // inside: length 40 of 80
        {{120, 0}, {1, 0}},         // past the radius: clamped
        {{90, 120}, {0.6f, 0.8f}},  // length 150 clamped to 1 along (3, 4)
    };
    for (const Case& c : cases) {
        Touches({{0, At(c.offset.x, c.offset.y), {}, TouchPhase::Began}});
        world.Step();  // fed axes show from the next frame
        EXPECT_NEAR(Axes().x, c.axes.x, 1e-4f) << c.offset;
        EXPECT_NEAR(Axes().y, c.axes.y, 1e-4f) << c.offset;
        Touches({{0, At(c.offset.x, c.offset.y), {}, TouchPhase::Ended}});
        world.Step();
        EXPECT_EQ(Axes(), Vector2(0, 0)) << c.offset;
    }
}

TEST_F(OnScreenStickTest, DragFollowsAnywhereAndASecondFingerPressesAButton) {
    Touches({{0, At(10, 0), {}, TouchPhase::Began}});
    // Dragged far outside the stick's rectangle, it still steers, clamped.
    Touches(
        {{0, At(0, 400), {}, TouchPhase::Moved}, {1, Screen(400, -200), {}, TouchPhase::Began}});
    world.Step();
    EXPECT_NEAR(Axes().y, 1.0f, 1e-5f);
    EXPECT_NEAR(Axes().x, 0.0f, 1e-5f);
    EXPECT_TRUE(world.input().GetButton("Fire1"));
    EXPECT_TRUE(stick->isHeld());

    // The finger on the button lets go; the stick stays where its own finger is.
    Touches(
        {{0, At(-40, 0), {}, TouchPhase::Moved}, {1, Screen(400, -200), {}, TouchPhase::Ended}});
    world.Step();
    EXPECT_NEAR(Axes().x, -0.5f, 1e-5f);
    EXPECT_FALSE(world.input().GetButton("Fire1"));
}

TEST_F(OnScreenStickTest, APressThatStartsOutsideDoesNotSteer) {
    // Starts off the stick and slides onto it: it belongs to nothing.
    Touches({{0, Screen(0, 100), {}, TouchPhase::Began}});
    Touches({{0, At(40, 0), {}, TouchPhase::Moved}});
    world.Step();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(Axes(), Vector2(0, 0));
}

TEST_F(OnScreenStickTest, MouseSteersAndHidingLetsGo) {
    Object* knob = Box(&stick->object(), "Knob", {0, 0}, {60, 60});
    stick->knob = knob->GetComponent<RectTransform>();
    MousePress(At(0, 40));
    MouseMove(At(0, 40));
    EXPECT_NEAR(Axes().y, 0.5f, 1e-5f);
    EXPECT_EQ(knob->GetComponent<RectTransform>()->anchoredPosition, Vector2(0, 40));
    stick->object().SetActive(false);
    world.RunFrames(2);
    EXPECT_EQ(Axes(), Vector2(0, 0));
    EXPECT_EQ(knob->GetComponent<RectTransform>()->anchoredPosition, Vector2(0, 0));
    MouseRelease(At(0, 40));
}

TEST_F(OnScreenStickTest, KeyFedAxisIsNotOverwrittenWhileNoFingerSteers) {
    world.input().SetAxis("MoveX", 1);
    world.RunFrames(3);
    EXPECT_EQ(world.input().GetAxis("MoveX"), 1.0f);
}

}  // namespace
}  // namespace engine
