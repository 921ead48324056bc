// The riding level in the window: the dressed horse, seen from behind by the follow camera, is
// drawn in the middle of the screen over the meadow. Skipped without xvfb-run or the windowed
// player.
#include <nlohmann/json.hpp>

#include "tests/window_shot.h"

namespace {

namespace fs = std::filesystem;
using window_shot::Describe;
using window_shot::Picture;
using window_shot::Rgb;

class RidingWindowTest : public window_shot::WindowTest {};

// The horse's brown coat: red well above green, green above blue.
bool Coat(Rgb c) {
    return c.r > 60 && c.r > c.g + 25 && c.g >= c.b;
}
bool Grass(Rgb c) {
    return c.g > c.r + 15 && c.g > c.b + 15;
}

TEST_F(RidingWindowTest, TheHorseIsDrawnAheadOfTheFollowCamera) {
    const fs::path shot = dir_ / "ride.png";
    const nlohmann::json steps = {{{"wait", 0.5}}, {{"shot", shot.string()}}};
    std::ofstream(dir_ / "script.json") << nlohmann::json{{"steps", steps}}.dump();
    if (!Run("--scene 10_EquestrainMode --drive '" + (dir_ / "script.json").string() + "'"))
        GTEST_SKIP() << "this build has no windowed player";
    Picture picture;
    ASSERT_TRUE(ReadPng(shot, picture)) << output_;
    // The body, a little below the middle and beside the tail; the meadow either side of it.
    EXPECT_TRUE(Coat(picture.At(665, 270))) << Describe(picture.At(665, 270));
    EXPECT_TRUE(Grass(picture.At(450, 150))) << Describe(picture.At(450, 150));
    EXPECT_TRUE(Grass(picture.At(830, 150))) << Describe(picture.At(830, 150));
}

}  // namespace
