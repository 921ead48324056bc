// The lakeside walk in the window: the terrain is drawn where it is walked, the stick where the
// canvas puts it, and the camera button swaps the follow camera's view (the angler seen from
// behind) for the first-person one. Skipped without xvfb-run or the windowed player.
#include <nlohmann/json.hpp>

#include "tests/window_shot.h"

namespace {

namespace fs = std::filesystem;
using window_shot::Describe;
using window_shot::Picture;
using window_shot::Rgb;

class WalkWindowTest : public window_shot::WindowTest {};

// The angler's shirt (0.75, 0.2, 0.15), lit or in shade.
bool Shirt(Rgb c) {
    return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b;
}
// Grass (0.33, 0.56, 0.25): green above red and blue.
bool Grass(Rgb c) {
    return c.g > c.r + 15 && c.g > c.b + 15;
}

TEST_F(WalkWindowTest, TerrainAndStickAreDrawnAndTheCameraButtonShowsFirstPerson) {
    const fs::path follow = dir_ / "follow.png", first = dir_ / "first.png";
    const nlohmann::json steps = {{{"wait", 0.5}},
                                  {{"shot", follow.string()}},
                                  {{"click", "CAMERA"}, {"within", 5}},
                                  {{"wait", 0.5}},
                                  {{"shot", first.string()}}};
    std::ofstream(dir_ / "script.json") << nlohmann::json{{"steps", steps}}.dump();
    if (!Run("--scene 09_StoryMode --drive '" + (dir_ / "script.json").string() + "'"))
        GTEST_SKIP() << "this build has no windowed player";
    Picture behind, eyes;
    ASSERT_TRUE(ReadPng(follow, behind)) << output_;
    ASSERT_TRUE(ReadPng(first, eyes)) << output_;
    ASSERT_EQ(behind.width, 1280);

    // The follow camera stands 3 m behind and 1.5 m over the angler's feet, looking level: the
    // shirt shows a little below the middle, the hill's grass to either side below the horizon.
    EXPECT_TRUE(Shirt(behind.At(640, 280))) << Describe(behind.At(640, 280));
    for (const auto& [x, y] : {std::pair{420, 120}, std::pair{860, 120}, std::pair{640, 40}})
        EXPECT_TRUE(Grass(behind.At(x, y))) << x << ", " << y << ": " << Describe(behind.At(x, y));
    // The stick, bottom left at (190, 190): its bright knob over the grass.
    const Rgb knob = behind.At(190, 190), beside = behind.At(420, 190);
    EXPECT_GT(knob.r + knob.g + knob.b, beside.r + beside.g + beside.b + 120)
        << Describe(knob) << " vs " << Describe(beside);

    // First person: no shirt in the middle, the grass of the hill ahead below the horizon.
    EXPECT_FALSE(Shirt(eyes.At(640, 280))) << Describe(eyes.At(640, 280));
    EXPECT_TRUE(Grass(eyes.At(640, 120))) << Describe(eyes.At(640, 120));
}

}  // namespace
