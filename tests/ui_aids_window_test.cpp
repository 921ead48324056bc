// A click in the window is a tap: on the how-to-play screen one click on Next turns one tip
// (Tip 2 of 3, never skipping to 3) and starts the hint card's fade, which reads touches only.
// Skipped without xvfb-run or the windowed player.
#include <nlohmann/json.hpp>

#include "tests/window_shot.h"

namespace {

namespace fs = std::filesystem;
using window_shot::Describe;
using window_shot::Picture;
using window_shot::Rgb;

class UiAidsWindowTest : public window_shot::WindowTest {};

// The card's dark teal (0.08, 0.2, 0.3) at 0.9 over the screen's backdrop.
bool Card(Rgb c) {
    return c.b > c.r + 25 && c.g > c.r + 15 && c.r + c.g + c.b < 260;
}

TEST_F(UiAidsWindowTest, OneClickTurnsOneTipAndStartsTheHintsFade) {
    const fs::path before = dir_ / "before.png", after = dir_ / "after.png";
    const nlohmann::json steps = {{{"waitFor", "Tip 1 of 3"}, {"within", 5}},
                                  {{"shot", before.string()}},
                                  {{"click", "Next"}, {"within", 5}},
                                  {{"waitFor", "Tip 2 of 3"}, {"within", 2}},
                                  {{"wait", 1.2}},
                                  {{"shot", after.string()}},
                                  {{"waitFor", "Tip 2 of 3"}, {"within", 1}}};
    std::ofstream(dir_ / "script.json") << nlohmann::json{{"steps", steps}}.dump();
    if (!Run("--scene HowToPlay --drive '" + (dir_ / "script.json").string() + "'"))
        GTEST_SKIP() << "this build has no windowed player";
    Picture shown, hidden;
    ASSERT_TRUE(ReadPng(before, hidden)) << output_;
    ASSERT_TRUE(ReadPng(after, shown)) << output_;
    // The card sits 150 px below the top, centred: (640, 570) from the bottom.
    EXPECT_FALSE(Card(hidden.At(640, 570))) << Describe(hidden.At(640, 570));
    EXPECT_TRUE(Card(shown.At(640, 570))) << Describe(shown.At(640, 570));
    EXPECT_TRUE(Card(shown.At(400, 560))) << Describe(shown.At(400, 560));
}

}  // namespace
