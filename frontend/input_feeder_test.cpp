/*
 * Plays made-up SDL events through a real InputFeeder into a real engine world and checks what the
 * game would read from its input. The fixture sets up a high-DPI screen and one on-screen button,
 * so each press position decides whether it lands on the interface or beside it. Events are
 * handled at once, while Step feeds the gathered touches and look movement and then runs a world
 * frame. Several tests therefore depend on how many steps lie between an event and its check.
 */
#include "frontend/input_feeder.h"

#include <gtest/gtest.h>

#include "engine/register_engine.h"
#include "engine/runtime/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"

namespace frontend {
namespace {

using engine::KeyCode;
using engine::Vector2;

// The default which of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks an event SDL made up
// from a finger.
SDL_Event MouseButton(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// HandleKey works from the keycode alone, so no scancode or modifiers are filled in.
SDL_Event Key(bool down, SDL_Keycode key) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

// Here x and y are fractions of the window from the top-left, unlike the window units of the mouse
// helpers.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class InputFeederTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EnsureEngineTypesRegistered();
        world.platform().screenWidth = 1280;
        world.platform().screenHeight = 720;
        // A window of 640 x 360 units on a 1280 x 720 pixel drawable, as on a high-DPI screen.
        feeder.SetScreen(640, 360, 1280, 720);
        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // A 200 x 200 on-screen "Fire1" button in the bottom-left corner of the screen.
        engine::Object* button = world.CreateObject("Cast", canvas);
        auto* rect = button->AddComponent<engine::RectTransform>();
        // Anchors and pivot at (0, 0) make the button cover pixels 0 to 200 both ways. In window
        // units that is x from 0 to 100 and y from 260 to 360, which the tests below use to hit or
        // miss it.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->sizeDelta = {200, 200};
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::OnScreenButton>()->controlName = "Fire1";
    }

    void Handle(const SDL_Event& e) { feeder.Handle(e, world); }
    void Step() {
        // The feeder goes first, so the frame that follows already sees its touches and look axes.
        feeder.FeedFrame(world);
        world.Step();
    }

    engine::World world;
    InputFeeder feeder;
};

TEST_F(InputFeederTest, MapsThePointerToScreenPixelsFromTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;  // window units from the top-left
    e.motion.y = 60;
    Handle(e);
    Step();
    // 100 * 2 = 200 across, and 720 - 60 * 2 = 600 up from the bottom.
    EXPECT_EQ(world.input().pointerPosition(), (Vector2{200, 600}));
}

TEST_F(InputFeederTest, LeftButtonOffTheInterfaceCastsAndRightButtonReels) {
    // Lands at pixel (640, 520), well clear of the on-screen button.
    Handle(MouseButton(true, SDL_BUTTON_LEFT, 320, 100));
    Step();
    EXPECT_TRUE(world.input().GetMouseButton(0));
    EXPECT_TRUE(world.input().GetButton("Fire1"));
    EXPECT_FALSE(world.input().GetButton("Fire2"));
    Handle(MouseButton(false, SDL_BUTTON_LEFT, 320, 100));
    // The left button is released and the right one pressed before the next frame, so a single
    // step has to show both changes.
    Handle(MouseButton(true, SDL_BUTTON_RIGHT, 320, 100));
    Step();
    EXPECT_FALSE(world.input().GetButton("Fire1"));
    EXPECT_TRUE(world.input().GetMouseButton(1));
    EXPECT_TRUE(world.input().GetButton("Fire2"));
}

TEST_F(InputFeederTest, AClickOnTheInterfaceIsLeftToTheInterface) {
    // A click on a menu must not also cast; the on-screen button feeds Fire1 by itself.
    engine::Object* canvas = world.FindByPath("Canvas");
    engine::Object* menu = world.CreateObject("Menu", canvas);
    auto* rect = menu->AddComponent<engine::RectTransform>();
    // Pinned to the top-right corner, the menu covers x from 1080 to 1280 and y from 620 to 720.
    // The click at (620, 10) becomes (1240, 700), inside it.
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    rect->sizeDelta = {200, 100};
    menu->AddComponent<engine::Image>();
    Step();
    Handle(MouseButton(true, SDL_BUTTON_LEFT, 620, 10));  // top-right corner
    Step();
    // Mouse button 0 is still reported over the interface; only the cast is held back.
    EXPECT_TRUE(world.input().GetMouseButton(0));
    EXPECT_FALSE(world.input().GetButton("Fire1"));
}

// F and Space have a key code and also drive a named button, while the left arrow moves an axis.
// GetKeyDown is checked in the step right after each press.
TEST_F(InputFeederTest, KeysFeedTheirCodesAndTheNamedButtons) {
    Handle(Key(true, SDLK_f));
    Handle(Key(true, SDLK_TAB));
    Step();
    EXPECT_TRUE(world.input().GetButton("Fire1"));
    EXPECT_TRUE(world.input().GetKeyDown(KeyCode::Tab));
    Handle(Key(false, SDLK_f));
    Handle(Key(true, SDLK_SPACE));
    Handle(Key(true, SDLK_ESCAPE));
    Handle(Key(true, SDLK_LEFT));
    Step();
    EXPECT_FALSE(world.input().GetButton("Fire1"));
    EXPECT_TRUE(world.input().GetButton("Fire2"));
    EXPECT_TRUE(world.input().GetKeyDown(KeyCode::Escape));
    // Left alone gives 0 - 1 = -1.
    EXPECT_EQ(world.input().GetAxis("Horizontal"), -1.0f);
}

TEST_F(InputFeederTest, AFingerOnTheOnScreenButtonHoldsItsControl) {
    // Bottom-left of the screen: SDL fingers count 0..1 from the top-left.
    Handle(Finger(SDL_FINGERDOWN, 7, 0.05f, 0.95f));
    // SDL's mouse events made up from the finger must not press a second time.
    Handle(MouseButton(true, SDL_BUTTON_LEFT, 32, 342, SDL_TOUCH_MOUSEID));
    // Both events point at pixel (64, 36), inside the button, so a made-up mouse press that got
    // through would show up as mouse button 0.
    Step();
    ASSERT_EQ(world.input().touchCount(), 1);
    // SDL's finger 7 reaches the game as finger 0.
    EXPECT_EQ(world.input().GetTouch(0).fingerId, 0);
    EXPECT_EQ(world.input().GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_FALSE(world.input().GetMouseButton(0));
    Step();  // the router's control takes effect in the frame after the press
    EXPECT_TRUE(world.input().GetButton("Fire1"));
    Handle(Finger(SDL_FINGERUP, 7, 0.05f, 0.95f));
    // As with the press, the check comes two steps after the event.
    Step();
    Step();
    EXPECT_FALSE(world.input().GetButton("Fire1"));
}

// Both events arrive before any frame runs, yet the game has to see them apart: the start in the
// first step, the end in the second and no touch in the third.
TEST_F(InputFeederTest, ATapBetweenTwoFramesStillBeginsAndEnds) {
    Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    Handle(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    Step();
    ASSERT_EQ(world.input().touchCount(), 1);
    EXPECT_EQ(world.input().GetTouch(0).phase, engine::TouchPhase::Began);
    // Half of 1280 x 720; the vertical flip leaves the middle where it is.
    EXPECT_EQ(world.input().GetTouch(0).position, (Vector2{640, 360}));
    Step();
    ASSERT_EQ(world.input().touchCount(), 1);
    EXPECT_EQ(world.input().GetTouch(0).phase, engine::TouchPhase::Ended);
    Step();
    EXPECT_EQ(world.input().touchCount(), 0);
}

TEST_F(InputFeederTest, AClickIsATapOfItsOwnThatPressesAButtonOnceAndHoldsMouseButtonZero) {
    // A 200 x 100 button in the middle of the screen: (320, 180) in window units.
    engine::Object* canvas = world.FindByPath("Canvas");
    engine::Object* ok = world.CreateObject("Ok", canvas);
    ok->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
    ok->AddComponent<engine::Image>();
    int clicks = 0;
    ok->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    Step();
    struct Case {
        const char* name;
        bool heldOverAFrame;
    };
    // The click count starts again from 0 for each case, and the last step of a case leaves no
    // touch behind for the next one.
    for (const Case k : {Case{"held over a frame", true}, Case{"between two frames", false}}) {
        SCOPED_TRACE(k.name);
        clicks = 0;
        Handle(MouseButton(true, SDL_BUTTON_LEFT, 320, 180));
        if (k.heldOverAFrame) {
            Step();
            ASSERT_EQ(world.input().touchCount(), 1);
            const engine::Touch& touch = world.input().GetTouch(0);
            EXPECT_EQ(touch.fingerId, engine::PointerRouter::kClickTouch);
            EXPECT_EQ(touch.phase, engine::TouchPhase::Began);
            EXPECT_EQ(touch.position, (Vector2{640, 360}));
            EXPECT_TRUE(world.input().GetMouseButton(0)) << "still the game's button 0";
        }
        Handle(MouseButton(false, SDL_BUTTON_LEFT, 320, 180));
        Step();
        // In the held case the start was already delivered, so one step is enough for the end.
        if (!k.heldOverAFrame) Step();  // began in one frame, ended in the next
        EXPECT_FALSE(world.input().GetMouseButton(0));
        EXPECT_EQ(clicks, 1) << "the touch and the mouse button are one press";
        // One more frame shows that the touch is gone and that no late second click follows.
        Step();
        EXPECT_EQ(world.input().touchCount(), 0);
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(InputFeederTest, BlockingReleasesWhatIsHeldAndIgnoresNewPresses) {
    Handle(Key(true, SDLK_f));
    Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Step();
    // F and the finger are both down at this point. Blocking lets F go at once, while the finger's
    // cancellation waits for the next step.
    feeder.SetBlocked(true, world);
    // Pressed while blocked, so Fire2 must stay up.
    Handle(Key(true, SDLK_SPACE));
    Step();
    EXPECT_FALSE(world.input().GetButton("Fire1"));
    EXPECT_FALSE(world.input().GetButton("Fire2"));
    ASSERT_EQ(world.input().touchCount(), 1);
    // The finger ends as Canceled rather than Ended, so the game can tell this from a real lift.
    EXPECT_EQ(world.input().GetTouch(0).phase, engine::TouchPhase::Canceled);
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

TEST_F(InputFeederTest, ADragThatBeganOffTheInterfaceLooksAround) {
    const auto look = [&] {
        return Vector2{world.input().GetAxis("Mouse X"), world.input().GetAxis("Mouse Y")};
    };
    // Window units are two pixels each: 10 units right and 5 up are 20 and 10 pixels.
    Handle(MouseButton(true, SDL_BUTTON_LEFT, 320, 100));
    Handle(MouseMotion(325, 100));
    Handle(MouseMotion(330, 95));
    // Both motions fall into one frame and add up. Across it is 5 * 2 + 5 * 2 = 20 pixels; the 5
    // units towards the top of the window count as 10 pixels up.
    Step();
    EXPECT_FLOAT_EQ(look().x, 20 * InputFeeder::kLookPerPixel);
    EXPECT_FLOAT_EQ(look().y, 10 * InputFeeder::kLookPerPixel);
    Step();  // held still
    // A still frame has to bring the axes back to 0, although the button is still held.
    EXPECT_EQ(look(), (Vector2{0, 0}));
    Handle(MouseButton(false, SDL_BUTTON_LEFT, 330, 95));
    Handle(MouseMotion(340, 95));  // moving without a press does not look
    Step();
    EXPECT_EQ(look(), (Vector2{0, 0}));

    // A press that began on the on-screen button (bottom-left) drags without looking.
    Handle(MouseButton(true, SDL_BUTTON_LEFT, 20, 340));
    Handle(MouseMotion(200, 200));
    Step();
    EXPECT_EQ(look(), (Vector2{0, 0}));
    Handle(MouseButton(false, SDL_BUTTON_LEFT, 200, 200));

    // Fingers: the one on the button does not look, the one off the interface does.
    Handle(Finger(SDL_FINGERDOWN, 4, 0.05f, 0.95f));
    Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    Step();
    // Moves 64 pixels right and 36 up. If this finger looked too, X would double and Y would no
    // longer be 0.
    Handle(Finger(SDL_FINGERMOTION, 4, 0.10f, 0.90f));
    Handle(Finger(SDL_FINGERMOTION, 5, 0.55f, 0.5f));  // 64 pixels right
    Step();
    EXPECT_FLOAT_EQ(look().x, 64 * InputFeeder::kLookPerPixel);
    EXPECT_EQ(look().y, 0.0f);
}

}  // namespace
}  // namespace frontend
