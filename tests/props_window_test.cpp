// The windowed player under a virtual X server draws every active camera in depth order, each
// clearing and filling its own rect, and the interface once on top: a probe scene with three
// cameras, and the gameplay scene's presentation camera over the main one after a landed fish.
// Skipped on machines without xvfb-run or without the windowed player.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <png.h>
#include <nlohmann/json.hpp>

#include "tests/window_shot.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

std::string Describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // top row first
    // y from the top, as the file stores rows.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

bool ReadPng(const fs::path& file, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return true;
}

void WriteJson(const fs::path& file, const json& value) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << value.dump(1);
}

json Box(const char* id, json position, const char* material) {
    return {
        {"id", id},
        {"position", position},
        {"components",
         {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "Box"}, {"materials", {material}}}}}}}};
}

json CameraObject(const char* id, json position, json fields, bool main) {
    json o = {{"id", id},
              {"position", position},
              {"components", {{{"type", "Camera"}, {"fields", fields}}}}};
    if (main) o["tag"] = "MainCamera";
    return o;
}

// A scratch folder per test and the player run in a virtual display (tests/window_shot.h).
class CameraWindowTest : public window_shot::WindowTest {};

TEST_F(CameraWindowTest, DrawsEveryCameraInDepthOrderEachInItsOwnRect) {
    // Three views of three places: a green box seen by the full-screen camera drawn first (depth
    // -1), red boxes by the main camera over it (depth 0, full screen), a yellow box by the
    // camera drawn last into the right half (depth 1).
    const fs::path content = dir_ / "content";
    WriteJson(content / "build.json", {{"scenes", {"probe"}}});
    const auto material = [&](const char* name, json colour) {
        WriteJson(content / "assets" / (std::string(name) + ".json"),
                  {{"type", "Material"}, {"fields", {{"name", name}, {"color", colour}}}});
    };
    material("red", {0.9, 0.1, 0.1, 1});
    material("green", {0.1, 0.9, 0.1, 1});
    material("yellow", {0.95, 0.9, 0.1, 1});
    json objects = json::array();
    objects.push_back(
        {{"id", "look"},
         {"components",
          {{{"type", "RenderSettings"},
            {"fields",
             {{"skyColor", {0.25, 0.55, 0.85, 1}}, {"ambientLight", {0.6, 0.6, 0.6, 1}}}}}}}});
    objects.push_back(CameraObject("under", {-100, 1, -5}, {{"depth", -1}}, false));
    objects.push_back(CameraObject("main", {0, 1, -5}, json::object(), true));
    objects.push_back(
        CameraObject("right", {100, 1, -5}, {{"depth", 1}, {"rect", {0.5, 0, 0.5, 1}}}, false));
    objects.push_back(Box("green_box", {-100, 1, 0}, "assets/green.json"));
    // At 5 m with a 60 degree view, 2.2 m to the side is 274 pixels from the middle.
    objects.push_back(Box("red_left", {-2.2, 1, 0}, "assets/red.json"));
    objects.push_back(Box("red_right", {2.2, 1, 0}, "assets/red.json"));
    objects.push_back(Box("yellow_box", {100, 1, 0}, "assets/yellow.json"));
    WriteJson(content / "scenes" / "probe.json", {{"objects", objects}});

    const fs::path png = dir_ / "shot.png";
    if (!Run("--scene probe --frames 30 --screenshot '" + png.string() + "' --content '" +
             content.string() + "'"))
        GTEST_SKIP() << "this build has no windowed player";
    Picture picture;
    ASSERT_TRUE(ReadPng(png, picture)) << output_;
    ASSERT_EQ(picture.width, 1280);

    const auto red = [](Rgb c) { return c.r > 120 && c.g < 90 && c.b < 90; };
    const auto yellow = [](Rgb c) { return c.r > 120 && c.g > 120 && c.b < 90; };
    const auto green = [](Rgb c) { return c.g > 120 && c.r < 90 && c.b < 90; };
    // The main camera's left box, where it maps it on the whole screen.
    EXPECT_TRUE(red(picture.At(366, 360))) << Describe(picture.At(366, 360));
    // The right half is the last camera's own: its box in the middle of the half, squeezed to
    // the half's aspect (the 1 m box is about 124 pixels wide there), and no red box of the main's.
    EXPECT_TRUE(yellow(picture.At(960, 360))) << Describe(picture.At(960, 360));
    EXPECT_TRUE(yellow(picture.At(1010, 360))) << Describe(picture.At(1010, 360));
    EXPECT_FALSE(yellow(picture.At(1040, 360))) << Describe(picture.At(1040, 360));
    EXPECT_FALSE(red(picture.At(870, 300))) << "the main camera's right box is covered";
    EXPECT_FALSE(yellow(picture.At(600, 360))) << "the half camera stays in its half";
    // The first camera is cleared over by the main one, which fills the screen.
    int greens = 0;
    for (int y = 0; y < 720; y += 20)
        for (int x = 0; x < 1280; x += 20) greens += green(picture.At(x, y));
    EXPECT_EQ(greens, 0);
}

TEST_F(CameraWindowTest, ThePresentationShowsThePresentationCameraOverTheMainOne) {
    const fs::path before = dir_ / "before.png", landed = dir_ / "landed.png";
    const json steps = {
        {{"wait", 0.5}},
        {{"shot", before.string()}},
        {{"hold", "left"}, {"seconds", 1.0}},
        {{"waitFor", "Fish on! Reel now"}, {"within", 60}},
        {{"reel", "right"}, {"on", 0.3}, {"off", 0.2}, {"until", "Landed"}, {"within", 90}},
        {{"shot", landed.string()}}};
    WriteJson(dir_ / "script.json", {{"steps", steps}});
    if (!Run("--scene 08_GamePlay --seed 15 --drive '" + (dir_ / "script.json").string() + "'"))
        GTEST_SKIP() << "this build has no windowed player";
    Picture ready, shown;
    ASSERT_TRUE(ReadPng(before, ready)) << output_;
    ASSERT_TRUE(ReadPng(landed, shown)) << output_;
    // The stage's backdrop (0.2, 0.32, 0.45) fills the middle of the presentation camera's view,
    // where the main camera shows bright sky and lake.
    const auto backdrop = [](Rgb c) { return c.b < 160 && c.r < 100 && c.g < 120 && c.b > c.r; };
    for (const auto& [x, y] : {std::pair{700, 260}, std::pair{500, 450}, std::pair{800, 230}}) {
        EXPECT_FALSE(backdrop(ready.At(x, y)))
            << "before, at " << x << ", " << y << ": " << Describe(ready.At(x, y));
        EXPECT_TRUE(backdrop(shown.At(x, y)))
            << "landed, at " << x << ", " << y << ": " << Describe(shown.At(x, y));
    }
    // The interface is drawn once, over both: the pause button keeps its place and colour.
    const Rgb pause = shown.At(30, 30), pauseBefore = ready.At(30, 30);
    EXPECT_LE(std::abs(pause.r - pauseBefore.r) + std::abs(pause.b - pauseBefore.b), 6)
        << Describe(pause) << " vs " << Describe(pauseBefore);
}

}  // namespace
