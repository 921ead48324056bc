// The windowed player under a virtual X server draws the environment's looks: the gameplay lake's
// striped texture crawling between two pictures a second apart, and the story level's dusk sky
// material as the clear colour. Skipped on machines without xvfb-run or the windowed player.
#include <cstdlib>

#include "tests/window_shot.h"

namespace {

using window_shot::Picture;
using window_shot::Rgb;

class EnvironmentWindowTest : public window_shot::WindowTest {
protected:
    // `scene` played for `frames` frames; false when this build has no windowed player.
    bool Shot(const char* scene, int frames, Picture& picture) {
        const window_shot::fs::path png = dir_ / ("shot_" + std::to_string(frames) + ".png");
        if (!Run(std::string("--scene ") + scene + " --frames " + std::to_string(frames) +
                 " --screenshot '" + png.string() + "'"))
            return false;
        EXPECT_TRUE(window_shot::ReadPng(png, picture)) << output_;
        return true;
    }
};

int Difference(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST_F(EnvironmentWindowTest, TheLakesTextureMovesBetweenTwoPicturesASecondApart) {
    Picture early, late;
    if (!Shot("08_GamePlay", 30, early) || !Shot("08_GamePlay", 90, late))
        GTEST_SKIP() << "this build has no windowed player";
    ASSERT_EQ(early.width, 1280);
    ASSERT_EQ(late.width, 1280);
    // Open water right of the angler and left of the buttons, below the far bank: nothing else
    // there moves while the level waits for the first cast. The stripes are 40 m / 48 wide and
    // crawl 0.6 of a stripe a second, so about half the pixels swap between the two shades.
    int pixels = 0, changed = 0, striped = 0;
    for (int y = 180; y < 340; y += 2) {
        for (int x = 560; x < 820; x += 2) {
            const Rgb a = early.At(x, y), b = late.At(x, y);
            ++pixels;
            changed += Difference(a, b) > 8;
            striped += Difference(a, early.At(x + 2, y)) > 8;
        }
    }
    EXPECT_GT(changed, pixels / 5) << changed << " of " << pixels << " changed";
    EXPECT_GT(striped, pixels / 50) << "stripe edges within the first picture";
    // The water stays water: blue over green over red.
    const Rgb sample = late.At(700, 260);
    EXPECT_GT(sample.b, sample.g) << window_shot::Describe(sample);
    EXPECT_GT(sample.g, sample.r) << window_shot::Describe(sample);
}

TEST_F(EnvironmentWindowTest, TheStoryLevelClearsToItsDuskSky) {
    Picture picture;
    if (!Shot("09_StoryMode", 30, picture)) GTEST_SKIP() << "this build has no windowed player";
    // The dusk material (0.93, 0.6, 0.5) over clouds of white and (0.8, 0.7, 0.9), seen as their
    // mean (0.9, 0.85, 0.95): (0.837, 0.51, 0.475), in bytes (213, 130, 121). Sampled between
    // the help panel and the quit button, above the horizon.
    const Rgb want{213, 130, 121};
    for (const auto& [x, y] : {std::pair{640, 700}, std::pair{800, 560}, std::pair{500, 600}}) {
        const Rgb got = picture.At(x, y);
        EXPECT_LE(Difference(got, want), 2) << x << ", " << y << ": " << window_shot::Describe(got);
    }
}

}  // namespace
