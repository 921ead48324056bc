// The attract mode in the window: the bot from the first scene on a fresh store, through the demo
// and the privacy notice, reaches the main menu, whose Play button is drawn where the layout puts
// it (300 x 80 at 0, 130 from the middle of the 1280 x 720 screen).
#include "tests/window_shot.h"

namespace {

using window_shot::Picture;
using window_shot::ReadPng;

class AutoplayWindowTest : public window_shot::WindowTest {};

TEST_F(AutoplayWindowTest, TheAttractModeShowsTheMainMenuWithItsPlayButton) {
    // The menu shows 5.65 s in and the notice goes with the bot's I agree at 6.15 s; its Play
    // comes at 6.65 s. Frame 385 (6.42 s) falls between.
    const window_shot::fs::path shot = dir_ / "menu.png";
    if (!Run("--autoplay --frames 385 --screenshot '" + shot.string() + "'"))
        GTEST_SKIP() << "this build has no windowed player";
    Picture picture;
    ASSERT_TRUE(ReadPng(shot, picture)) << output_;
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    // The button's green, (0.2, 0.6, 0.3), beside its label and inside its edges; the menu's
    // backdrop just above and to the side of it.
    auto isButton = [](window_shot::Rgb c) { return c.g > c.r + 60 && c.g > c.b + 40; };
    for (const int x : {500, 560, 720, 780})
        EXPECT_TRUE(isButton(picture.At(x, 490)))
            << x << " " << window_shot::Describe(picture.At(x, 490)) << "\n"
            << output_;
    EXPECT_TRUE(isButton(picture.At(640, 455))) << window_shot::Describe(picture.At(640, 455));
    for (const auto& [x, y] : {std::pair{640, 545}, std::pair{470, 490}, std::pair{810, 490}})
        EXPECT_FALSE(isButton(picture.At(x, y)))
            << x << "," << y << " " << window_shot::Describe(picture.At(x, y));
}

}  // namespace
