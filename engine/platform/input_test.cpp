/*
 * Checks that fed input becomes visible only at BeginFrame and that presses appear as clean down,
 * held and up states. A table of short frame scripts runs through a driver for each kind of
 * switch, so buttons, keys and mouse buttons are held to the same results. Separate tests cover
 * axes, the pointer, touches, unknown or out-of-range controls, and the conversion between key
 * codes and names.
 */
#include "engine/platform/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Buttons, keys and mouse buttons share one press model; every case runs against all three.
struct SwitchDriver {
    // Printed when a case fails, to tell which of the three kinds broke.
    const char* kind;
    std::function<void(Input&, bool)> feed;
    std::function<void(Input&)> tap;
    std::function<bool(const Input&)> held;
    std::function<bool(const Input&)> down;
    std::function<bool(const Input&)> up;
};

// The lambdas hold no state and take the Input as an argument, so one driver can serve many cases.
std::vector<SwitchDriver> Drivers() {
    return {
        {"button", [](Input& in, bool v) { in.SetButton("Fire", v); },
         [](Input& in) { in.TapButton("Fire"); },
         [](const Input& in) { return in.GetButton("Fire"); },
         [](const Input& in) { return in.GetButtonDown("Fire"); },
         [](const Input& in) { return in.GetButtonUp("Fire"); }},
        {"key", [](Input& in, bool v) { in.SetKey(KeyCode::Space, v); },
         [](Input& in) { in.TapKey(KeyCode::Space); },
         [](const Input& in) { return in.GetKey(KeyCode::Space); },
         [](const Input& in) { return in.GetKeyDown(KeyCode::Space); },
         [](const Input& in) { return in.GetKeyUp(KeyCode::Space); }},
        {"mouse", [](Input& in, bool v) { in.SetMouseButton(1, v); },
         [](Input& in) {
             // Input has no tap call for mouse buttons, so the tap is spelled out as a press and a
             // release with no frame between them.
             in.SetMouseButton(1, true);
             in.SetMouseButton(1, false);
         },
         [](const Input& in) { return in.GetMouseButton(1); },
         [](const Input& in) { return in.GetMouseButtonDown(1); },
         [](const Input& in) { return in.GetMouseButtonUp(1); }},
    };
}

// One frame of a case: what is fed before BeginFrame ('1' press, '0' release, 't' tap), then
// the expected state as "hdu" letters ('-' for false).
struct Frame {
    // Read one character at a time, so "101010" feeds six changes before a single BeginFrame; an
    // empty string feeds nothing.
    const char* fed;
    const char* expect;
};

struct SwitchCase {
    const char* name;
    std::vector<Frame> frames;
};

// Two cases worth tracing. In "release and press again while held", "01" stores two edges: the
// next frame uses the release and gives "--u", the one after uses the press and gives "hd-". In
// "press again while a tap is still showing", the tap's release is still waiting when the new
// press arrives, so the release shows first and the press one frame later.
const std::vector<SwitchCase> kSwitchCases = {
    {"hold then release",
     {{"1", "hd-"}, {"", "h--"}, {"1", "h--"}, {"0", "--u"}, {"", "---"}, {"0", "---"}}},
    {"press and release between two frames", {{"10", "hd-"}, {"", "--u"}, {"", "---"}}},
    {"tap", {{"t", "hd-"}, {"", "--u"}, {"", "---"}}},
    {"release and press again while held", {{"1", "hd-"}, {"01", "--u"}, {"", "hd-"}, {"", "h--"}}},
    {"burst of taps shows one press", {{"101010", "hd-"}, {"", "--u"}, {"", "---"}}},
    {"odd burst ends held", {{"10101", "hd-"}, {"", "h--"}, {"0", "--u"}}},
    {"press again while a tap is still showing",
     {{"t", "hd-"}, {"1", "--u"}, {"", "hd-"}, {"", "h--"}}},
    {"tap of a held control releases it", {{"1", "hd-"}, {"t", "--u"}, {"", "---"}}},
};

TEST(InputSwitchTest, PressesShowDownOnceHeldWhileHeldAndUpOnce) {
    for (const SwitchDriver& driver : Drivers()) {
        for (const SwitchCase& c : kSwitchCases) {
            // A fresh Input per case, so that edges left waiting by one script cannot leak into
            // the next.
            Input input;
            int frameIndex = 0;
            for (const Frame& frame : c.frames) {
                for (const char* f = frame.fed; *f; ++f) {
                    if (*f == 't') {
                        driver.tap(input);
                    } else {
                        driver.feed(input, *f == '1');
                    }
                }
                input.BeginFrame();
                // Builds the same three-letter form as the table, so a failure shows the whole
                // state at once.
                const std::string actual = std::string(driver.held(input) ? "h" : "-") +
                                           (driver.down(input) ? "d" : "-") +
                                           (driver.up(input) ? "u" : "-");
                EXPECT_EQ(actual, frame.expect)
                    << driver.kind << ", " << c.name << ", frame " << frameIndex;
                ++frameIndex;
            }
        }
    }
}

// Feeds one control of every kind, then reads before and after the frame starts.
TEST(InputTest, FedStateWaitsForBeginFrame) {
    Input input;
    input.SetButton("Fire", true);
    input.SetKey(KeyCode::A, true);
    input.SetMouseButton(0, true);
    input.SetAxis("Horizontal", 0.5f);
    input.SetPointer({10.0f, 20.0f});
    input.SetTouches({Touch{3, {1.0f, 2.0f}, {0.0f, 0.0f}, TouchPhase::Began}});

    // Still the state from before feeding: the entries for "Fire" and "Horizontal" exist by now,
    // but their published values are at the defaults.
    EXPECT_FALSE(input.GetButton("Fire"));
    EXPECT_FALSE(input.GetKey(KeyCode::A));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input.pointerPosition().x, 0.0f);
    EXPECT_EQ(input.touchCount(), 0);

    input.BeginFrame();
    EXPECT_TRUE(input.GetButton("Fire"));
    EXPECT_TRUE(input.GetKey(KeyCode::A));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(input.pointerPosition().x, 10.0f);
    EXPECT_EQ(input.pointerPosition().y, 20.0f);
    EXPECT_EQ(input.touchCount(), 1);

    // Nothing fed: the state carries over.
    input.BeginFrame();
    EXPECT_TRUE(input.GetButton("Fire"));
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(input.pointerPosition().y, 20.0f);
}

TEST(InputTest, ControlsAreIndependentAndUnknownOnesReadFalse) {
    Input input;
    input.SetButton("Fire", true);
    input.SetAxis("Vertical", -1.0f);
    input.SetKey(KeyCode::W, true);
    input.SetMouseButton(2, true);
    input.BeginFrame();

    EXPECT_TRUE(input.GetButton("Fire"));
    // "Fire" is held and is a prefix of this name, so a match on the beginning alone would fail
    // here.
    EXPECT_FALSE(input.GetButton("Fire2"));
    // Names are case-sensitive.
    EXPECT_FALSE(input.GetButton("fire"));
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    // Lookups compare the view, not a terminated string behind it.
    EXPECT_TRUE(input.GetButton(std::string_view("Fire2", 4)));
    EXPECT_EQ(input.GetAxis("Vertical"), -1.0f);
    // The length of 8 cuts the view to "Vertical".
    EXPECT_EQ(input.GetAxis(std::string_view("Vertical2", 8)), -1.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_FALSE(input.GetKey(KeyCode::S));
    EXPECT_TRUE(input.GetMouseButton(2));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(InputTest, OutOfRangeKeysAndMouseButtonsAreIgnored) {
    Input input;
    // The setters must drop these values before they index the fixed arrays. kKeyCodeCount and
    // kMouseButtonCount are the first values past the end, which catches a check that is off by
    // one.
    input.SetKey(KeyCode::None, true);
    input.SetKey(static_cast<KeyCode>(kKeyCodeCount), true);
    input.SetKey(static_cast<KeyCode>(-1), true);
    input.SetMouseButton(-1, true);
    input.SetMouseButton(Input::kMouseButtonCount, true);
    input.BeginFrame();

    EXPECT_FALSE(input.GetKey(KeyCode::None));
    EXPECT_FALSE(input.GetKeyDown(static_cast<KeyCode>(kKeyCodeCount)));
    EXPECT_FALSE(input.GetKey(static_cast<KeyCode>(-1)));
    EXPECT_FALSE(input.GetMouseButton(-1));
    EXPECT_FALSE(input.GetMouseButtonDown(Input::kMouseButtonCount));
    // None of the refused calls may have landed on a real button.
    for (int b = 0; b < Input::kMouseButtonCount; ++b) EXPECT_FALSE(input.GetMouseButton(b));
}

// Follows two fingers through four frames: both begin, one moves while the other lifts, nothing is
// fed, and finally an empty list is fed.
TEST(InputTest, TouchesCarryOverAsStationaryAndEndedOnesLeave) {
    Input input;
    input.SetTouches({Touch{7, {100.0f, 50.0f}, {0.0f, 0.0f}, TouchPhase::Began},
                      Touch{8, {10.0f, 5.0f}, {0.0f, 0.0f}, TouchPhase::Began}});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);

    input.SetTouches({Touch{7, {110.0f, 50.0f}, {10.0f, 0.0f}, TouchPhase::Moved},
                      Touch{8, {10.0f, 5.0f}, {0.0f, 0.0f}, TouchPhase::Ended}});
    input.BeginFrame();
    // The lifted finger is still listed for this one frame, so game code gets to see its Ended
    // phase.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).deltaPosition.x, 10.0f);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);

    // Nothing new fed: the moving finger holds still, the lifted one is gone.
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    const Touch& still = input.GetTouch(0);
    EXPECT_EQ(still.fingerId, 7);
    EXPECT_EQ(still.phase, TouchPhase::Stationary);
    // The position stays where the last feed put it, while the delta drops from 10 to 0.
    EXPECT_EQ(still.position.x, 110.0f);
    EXPECT_EQ(still.deltaPosition.x, 0.0f);

    // Feeding an empty list differs from feeding nothing: without this call finger 7 would stay on
    // as Stationary.
    input.SetTouches({});
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    // With no touches left even index 0 is out of range, so the placeholder touch comes back
    // instead of a bad reference.
    EXPECT_EQ(input.GetTouch(0).fingerId, -1);
    EXPECT_EQ(input.GetTouch(-1).fingerId, -1);
}

// Walks the whole enum range, so two codes sharing a name, or a name that does not parse, would
// fail here.
TEST(KeyCodeTest, EveryKeyRoundTripsThroughItsName) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    // One past the last code must give a fallback name rather than read beyond the names.
    EXPECT_STREQ(KeyCodeName(static_cast<KeyCode>(kKeyCodeCount)), "None");
}

TEST(KeyCodeTest, ParsesFriendlyNamesAndRejectsOthers) {
    // nullopt marks names that must be refused. The accepted rows show that letter case is ignored
    // ("z", "return") and that a single digit stands for its Alpha key; the refused ones cover an
    // empty name, a number past F12, two characters where one is expected, a leading space and a
    // modifier without its side.
    const struct {
        const char* name;
        std::optional<KeyCode> key;
    } cases[] = {
        {"A", KeyCode::A},
        {"z", KeyCode::Z},
        {"0", KeyCode::Alpha0},
        {"9", KeyCode::Alpha9},
        {"Alpha5", KeyCode::Alpha5},
        {"Space", KeyCode::Space},
        {"return", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"LeftShift", KeyCode::LeftShift},
        {"UpArrow", KeyCode::UpArrow},
        {"F1", KeyCode::F1},
        {"F12", KeyCode::F12},
        {"", std::nullopt},
        {"F13", std::nullopt},
        {"10", std::nullopt},
        {"AA", std::nullopt},
        {" Space", std::nullopt},
        {"Shift", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << '"' << c.name << '"';
}

}  // namespace
}  // namespace engine
