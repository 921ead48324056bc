// Runs the windowed player under a virtual X server and checks the picture it saves: the sky
// colour where no geometry is, objects where the camera must see them, lines, and the interface
// where the scene lays it out. Skipped on machines without xvfb-run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <png.h>
#include <nlohmann/json.hpp>

#include "app/type_registration.h"
#include "engine/core/registry.h"
#include "tests/window_shot.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // top row first

    // y counts from the top, as the file stores rows.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Reads the player's screenshot as 8-bit RGB.
bool DecodePlayerPng(const fs::path& file, Picture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = file.string() + ": " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        error = file.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return true;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteJson(const fs::path& file, const json& value) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << value.dump(1);
}

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r << ", "
           << want.g << ", " << want.b << ") within " << tolerance;
}

std::string Describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// A content folder with one scene whose every pixel is predictable: a camera at (0, 1, -5)
// looking along +Z with a 60 degree field of view, a red box in the middle, a yellow ball to
// the right and a magenta line above.
json ProbeScene(bool withInterface) {
    json objects = json::array();
    objects.push_back(
        {{"id", "look"},
         {"components",
          {{{"type", "RenderSettings"},
            {"fields",
             {{"skyColor", {0.25, 0.55, 0.85, 1}}, {"ambientLight", {0.3, 0.3, 0.3, 1}}}}}}}});
    objects.push_back(
        {{"id", "sun"},
         {"rotation", {50, 30, 0}},
         {"components", {{{"type", "Light"}, {"fields", {{"type", "Directional"}}}}}}});
    objects.push_back({{"id", "camera"},
                       {"tag", "MainCamera"},
                       {"position", {0, 1, -5}},
                       {"components", {{{"type", "Camera"}, {"fields", {{"fieldOfView", 60}}}}}}});
    objects.push_back({{"id", "box"},
                       {"position", {0, 1, 0}},
                       {"scale", {2, 2, 2}},
                       {"components",
                        {{{"type", "MeshRenderer"},
                          {"fields", {{"mesh", "Box"}, {"materials", {"assets/red.json"}}}}}}}});
    objects.push_back(
        {{"id", "ball"},
         {"position", {2.5, 1, 0}},
         {"components",
          {{{"type", "MeshRenderer"},
            {"fields", {{"mesh", "Sphere"}, {"materials", {"assets/yellow.json"}}}}}}}});
    objects.push_back({{"id", "line"},
                       {"components",
                        {{{"type", "LineRenderer"},
                          {"fields",
                           {{"positions", {{-2, 3, 0}, {2, 3, 0}}},
                            {"startColor", {0.9, 0.1, 0.9, 1}},
                            {"endColor", {0.9, 0.1, 0.9, 1}},
                            {"startWidth", 0.08},
                            {"endWidth", 0.08}}}}}}});
    if (withInterface) {
        auto widget = [](const char* id, json rect, json graphic) {
            return json{{"id", id},
                        {"components", {{{"type", "RectTransform"}, {"fields", rect}}, graphic}}};
        };
        auto corner = [](json anchor, json position, json size) {
            return json{{"anchorMin", anchor},
                        {"anchorMax", anchor},
                        {"pivot", anchor},
                        {"anchoredPosition", position},
                        {"sizeDelta", size}};
        };
        json children = json::array();
        // Bottom-left: a plain blue panel, 200 x 100 pixels, 20 pixels in.
        children.push_back(
            widget("panel", corner({0, 0}, {20, 20}, {200, 100}),
                   {{"type", "Image"}, {"fields", {{"color", {0.1, 0.2, 0.9, 1}}}}}));
        // Bottom-right: a bar filled halfway from the left.
        children.push_back(widget("bar", corner({1, 0}, {-20, 20}, {200, 100}),
                                  {{"type", "Image"},
                                   {"fields",
                                    {{"color", {0.1, 0.8, 0.2, 1}},
                                     {"type", "Filled"},
                                     {"fillMethod", "Horizontal"},
                                     {"fillAmount", 0.5}}}}));
        // Top-right: a dial three quarters full, clockwise from the bottom.
        children.push_back(widget("dial", corner({1, 1}, {-20, -20}, {100, 100}),
                                  {{"type", "Image"},
                                   {"fields",
                                    {{"color", {1, 0.6, 0.1, 1}},
                                     {"type", "Filled"},
                                     {"fillMethod", "Radial360"},
                                     {"fillAmount", 0.75}}}}));
        // Top middle: a white title.
        children.push_back(widget("title", corner({0.5, 1}, {0, -20}, {600, 80}),
                                  {{"type", "Text"},
                                   {"fields",
                                    {{"text", "Reelcraft probe"},
                                     {"fontSize", 40},
                                     {"color", {1, 1, 1, 1}},
                                     {"alignment", "MiddleCenter"}}}}));
        objects.push_back(
            {{"id", "canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", children}});
    }
    return {{"objects", objects}};
}

class FrontendSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window_shot::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        dir_ = fs::temp_directory_path() /
               ("reelcraft_frontend_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    fs::path WriteProbeContent(bool withInterface) {
        const fs::path content = dir_ / "content";
        WriteJson(content / "build.json", {{"scenes", {"probe"}}});
        WriteJson(
            content / "assets" / "red.json",
            {{"type", "Material"}, {"fields", {{"name", "red"}, {"color", {0.9, 0.1, 0.1, 1}}}}});
        WriteJson(content / "assets" / "yellow.json",
                  {{"type", "Material"},
                   {"fields", {{"name", "yellow"}, {"color", {0.95, 0.9, 0.1, 1}}}}});
        WriteJson(content / "scenes" / "probe.json", ProbeScene(withInterface));
        return content;
    }

    // Plays `scene` for 120 frames in a virtual 1280 x 720 display and reads the screenshot.
    // Skips when this build has no windowed player.
    void Play(const std::string& scene, const fs::path& content, Picture& picture,
              const std::string& extraArgs = "", int frames = 120) {
        const fs::path png = dir_ / "shot.png";
        const fs::path log = dir_ / "play.log";
        std::string args = "--scene " + scene + " --frames " + std::to_string(frames) + " " +
                           extraArgs + " --screenshot '" + png.string() + "' --data-dir '" +
                           (dir_ / "data").string() + "'";
        if (!content.empty()) args += " --content '" + content.string() + "'";
        const int status = window_shot::PlayInVirtualDisplay(args, log);
        const std::string output = ReadText(log);
        if (output.find("needs the windowed player") != std::string::npos)
            GTEST_SKIP() << "this build has no windowed player";
        ASSERT_EQ(status, 0) << output;
        std::string error;
        ASSERT_TRUE(DecodePlayerPng(png, picture, error)) << error << "\n" << output;
        ASSERT_EQ(picture.width, kWidth);
        ASSERT_EQ(picture.height, kHeight);
    }

    fs::path dir_;
};

const Rgb kProbeSky{64, 140, 217};  // (0.25, 0.55, 0.85)

TEST_F(FrontendSmokeTest, DrawsTheSceneFromTheMainCamera) {
    Picture picture;
    Play("probe", WriteProbeContent(false), picture);
    if (HasFatalFailure() || IsSkipped()) return;

    // Nothing but sky in the corners and right above the line.
    const std::pair<int, int> skyPoints[] = {{5, 5}, {1274, 5}, {5, 714}, {1274, 714}, {640, 60}};
    for (const auto& [x, y] : skyPoints)
        EXPECT_TRUE(Near(picture.At(x, y), kProbeSky, 3)) << "at " << x << ", " << y;

    // The box fills the middle, lit by the sun from above and to the side: brighter than its
    // ambient share, darker than its full colour.
    const Rgb box = picture.At(640, 360);
    EXPECT_GT(box.r, 120) << Describe(box);
    EXPECT_LT(box.r, 225) << Describe(box);
    EXPECT_LT(box.g, 60) << Describe(box);
    EXPECT_LT(box.b, 60) << Describe(box);
    // Its edges sit where a 60 degree perspective puts a 2 m box 4 m away.
    EXPECT_TRUE(Near(picture.At(470, 360), kProbeSky, 3));
    EXPECT_GT(picture.At(500, 360).r, 120);
    EXPECT_TRUE(Near(picture.At(640, 190), kProbeSky, 3));
    EXPECT_GT(picture.At(640, 220).r, 120);

    // The ball is on the right (+X), never mirrored to the left.
    const Rgb ball = picture.At(952, 345);
    EXPECT_GT(ball.r, 150) << Describe(ball);
    EXPECT_GT(ball.g, 150) << Describe(ball);
    EXPECT_LT(ball.b, 90) << Describe(ball);
    EXPECT_TRUE(Near(picture.At(328, 345), kProbeSky, 3));

    // The line is a thin horizontal ribbon above the box (+Y up), in its colour.
    int magentaRows = 0;
    for (int y = 95; y < 130; ++y) {
        const Rgb c = picture.At(640, y);
        if (c.r > 150 && c.g < 80 && c.b > 150) ++magentaRows;
    }
    EXPECT_GE(magentaRows, 3);
    EXPECT_LE(magentaRows, 20);
}

TEST_F(FrontendSmokeTest, DrawsTheInterfaceWhereTheCanvasPutsIt) {
    app::EnsureTypesRegistered();
    if (!engine::TypeRegistry().Find("Canvas"))
        GTEST_SKIP() << "this build registers no interface components";
    Picture picture;
    Play("probe", WriteProbeContent(true), picture);
    if (HasFatalFailure() || IsSkipped()) return;

    const Rgb blue{26, 51, 230}, green{26, 204, 51}, orange{255, 153, 26};
    // The panel: 20..220 across, 20..120 up from the bottom.
    EXPECT_TRUE(Near(picture.At(120, 650), blue, 3));
    EXPECT_TRUE(Near(picture.At(25, 695), blue, 3));
    EXPECT_TRUE(Near(picture.At(230, 650), kProbeSky, 3));
    // The bar shows its left half only.
    EXPECT_TRUE(Near(picture.At(1085, 650), green, 3));
    EXPECT_TRUE(Near(picture.At(1235, 650), kProbeSky, 3));
    // The dial (1160..1260 across, 20..120 down from the top) misses the quarter between three
    // and six o'clock.
    EXPECT_TRUE(Near(picture.At(1235, 45), orange, 3));
    EXPECT_TRUE(Near(picture.At(1185, 45), orange, 3));
    EXPECT_TRUE(Near(picture.At(1185, 95), orange, 3));
    EXPECT_TRUE(Near(picture.At(1235, 95), kProbeSky, 3));

    // The title is white text centred at the top; the sky holds no white anywhere else.
    int white = 0;
    long sumX = 0;
    for (int y = 10; y < 110; ++y) {
        for (int x = 300; x < 980; ++x) {
            const Rgb c = picture.At(x, y);
            if (c.r > 220 && c.g > 220 && c.b > 220) {
                ++white;
                sumX += x;
            }
        }
    }
    ASSERT_GT(white, 300);
    EXPECT_NEAR(static_cast<double>(sumX) / white, 640.0, 40.0);
    const Rgb below = picture.At(640, 160);
    EXPECT_TRUE(Near(below, kProbeSky, 3));

    // The scene is still drawn underneath.
    EXPECT_GT(picture.At(640, 360).r, 120);
}

TEST_F(FrontendSmokeTest, DrawsTheFishingRange) {
    const fs::path content = REELCRAFT_CONTENT_DIR;
    const json build = json::parse(ReadText(content / "build.json"));
    const json& scenes = build["scenes"];
    if (std::find(scenes.begin(), scenes.end(), "fishing_range") == scenes.end())
        GTEST_SKIP() << "fishing_range is not in the build list";

    // The sky colour the scene asks for (the engine's default when it sets none).
    Rgb sky{115, 158, 217};
    const json scene = json::parse(ReadText(content / "scenes" / "fishing_range.json"));
    for (const json& object : scene["objects"]) {
        for (const json& component : object.value("components", json::array())) {
            if (component.value("type", "") != "RenderSettings") continue;
            const json fields = component.value("fields", json::object());
            if (fields.contains("skyColor")) {
                const json& c = fields["skyColor"];
                sky = {static_cast<int>(std::lround(c[0].get<double>() * 255)),
                       static_cast<int>(std::lround(c[1].get<double>() * 255)),
                       static_cast<int>(std::lround(c[2].get<double>() * 255))};
            }
        }
    }

    Picture picture;
    Play("fishing_range", {}, picture);
    if (HasFatalFailure() || IsSkipped()) return;

    // The camera looks out over the lake: sky along the top edge.
    for (const int x : {10, 640, 1270}) EXPECT_TRUE(Near(picture.At(x, 3), sky, 3)) << "at " << x;

    // Below the horizon the shore, the water and the angler show in many colours, none of them
    // the sky's.
    std::vector<int> seen;
    int skyLike = 0, samples = 0;
    for (int y = 400; y < kHeight; y += 16) {
        for (int x = 0; x < kWidth; x += 16) {
            const Rgb c = picture.At(x, y);
            ++samples;
            if (Near(c, sky, 3)) ++skyLike;
            const int key = (c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4);
            if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
        }
    }
    EXPECT_GE(seen.size(), 4u);
    EXPECT_LT(skyLike, samples / 20);
}

TEST_F(FrontendSmokeTest, DrawsAGameplayCastWithTheLineAndTheHud) {
    const fs::path content = REELCRAFT_CONTENT_DIR;
    const json build = json::parse(ReadText(content / "build.json"));
    const json& scenes = build["scenes"];
    if (std::find(scenes.begin(), scenes.end(), "08_GamePlay") == scenes.end())
        GTEST_SKIP() << "08_GamePlay is not in the build list";

    // Seven seconds of the first level with the bot at the controls: it has cast by 1.5 s and the
    // float rests on the water by 3 s.
    Picture picture;
    Play("08_GamePlay", {}, picture, "--autoplay", 420);
    if (HasFatalFailure() || IsSkipped()) return;

    auto isWater = [](Rgb c) { return c.b > c.r + 80 && c.b > c.g + 30; };
    int water = 0, samples = 0;
    for (int y = 330; y < 480; y += 10) {
        for (int x = 560; x < 1000; x += 20) {
            ++samples;
            if (isWater(picture.At(x, y))) ++water;
        }
    }
    EXPECT_GT(water, samples * 3 / 4) << "the lake fills the middle of the view";

    // The line sags from the rod tip (top of the rod, about 500 to 590 across, 290 up, as the
    // camera turns after the first bite check) to the float on the water: dark pixels right of
    // the rod, over the water.
    int line = 0;
    for (int y = 295; y < 370; ++y) {
        for (int x = 500; x < 680; ++x) {
            const Rgb c = picture.At(x, y);
            if (std::max({c.r, c.g, c.b}) < 80) ++line;
        }
    }
    EXPECT_GE(line, 15) << "the fishing line is drawn";

    // The on-screen controls where the thumbs reach, clear of the banner strip at the bottom:
    // REEL (green) above CAST (blue), bottom right.
    const Rgb reel = picture.At(1110, 370);
    EXPECT_TRUE(reel.g > reel.r + 60 && reel.g > reel.b + 30) << Describe(reel);
    const Rgb cast = picture.At(1110, 570);
    EXPECT_TRUE(cast.b > cast.r + 80 && cast.b > cast.g + 40) << Describe(cast);
}

// A person at the window: real SDL mouse and key events pushed into the window's queue (not the
// engine's input), the screen read for what it says. The pictures of each step are kept under
// test-artefacts/ beside the binary.
class PersonPlaysTest : public FrontendSmokeTest {
protected:
    void SetUp() override {
        FrontendSmokeTest::SetUp();
        if (IsSkipped()) return;
        artefacts_ = fs::path(REELCRAFT_BINARY).parent_path() / "test-artefacts" /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(artefacts_);
        fs::create_directories(artefacts_);
    }

    std::string Shot(const std::string& name) const { return (artefacts_ / name).string(); }

    // Plays the gameplay scene from `steps` on a fresh store; the exit code and what it printed.
    int Drive(const json& steps, std::string& output) {
        const fs::path script = artefacts_ / "script.json";
        WriteJson(script, {{"steps", steps}});
        const fs::path log = artefacts_ / "play.log";
        const int status = window_shot::PlayInVirtualDisplay(
            "--scene 08_GamePlay --seed 15 --drive '" + script.string() + "' --data-dir '" +
                (dir_ / "data").string() + "'",
            log);
        output = ReadText(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Picture Read(const std::string& name) {
        Picture picture;
        std::string error;
        EXPECT_TRUE(DecodePlayerPng(Shot(name), picture, error)) << error;
        return picture;
    }

    fs::path artefacts_;
};

TEST_F(PersonPlaysTest, CastsReelsInBurstsLandsAFishAndGoesOnWithNext) {
    const json steps = {
        {{"wait", 0.5}},
        {{"shot", Shot("1-ready.png")}},
        // Hold the left button a second over the water and let go: the cast.
        {{"hold", "left"}, {"seconds", 1.0}},
        {{"waitFor", "Wait for a bite"}, {"within", 5}},
        {{"shot", Shot("2-waiting.png")}},
        {{"waitFor", "Fish on! Reel now"}, {"within", 60}},
        {{"shot", Shot("3-bite.png")}},
        {{"reel", "right"}, {"on", 0.3}, {"off", 0.2}, {"until", "Landed"}, {"within", 90}},
        {{"shot", Shot("4-landed.png")}},
        {{"waitFor", "What a catch"}, {"within", 15}},
        {{"wait", 1.1}},  // the dialog pops in over a second
        {{"shot", Shot("5-complete.png")}},
        // The result buttons come once the coins are claimed.
        {{"click", "Claim"}},
        {{"click", "Next"}},
        {{"waitFor", "Loading"}, {"within", 2}},
        {{"shot", Shot("6-next.png")}}};
    std::string output;
    const int code = Drive(steps, output);
    if (output.find("needs the windowed player") != std::string::npos)
        GTEST_SKIP() << "this build has no windowed player";
    ASSERT_EQ(code, 0) << output;
    for (const char* name : {"1-ready.png", "2-waiting.png", "3-bite.png", "4-landed.png",
                             "5-complete.png", "6-next.png"}) {
        const Picture picture = Read(name);
        EXPECT_EQ(picture.width, kWidth) << name;
        EXPECT_EQ(picture.height, kHeight) << name;
    }
    // The complete dialog is opaque, over a dimmed game: its middle is the dialog's own colour
    // (0.1, 0.14, 0.2), and the sky in the top-left corner is darker than before.
    const Picture ready = Read("1-ready.png");
    const Picture complete = Read("5-complete.png");
    if (HasFailure()) return;
    EXPECT_TRUE(Near(complete.At(640, 380), Rgb{26, 36, 51}, 3));
    const Rgb before = ready.At(640, 200), after = complete.At(1270, 400);
    EXPECT_LT(after.b, before.b / 2) << Describe(before) << " -> " << Describe(after);
}

TEST_F(PersonPlaysTest, EscapePausesAndEscapeAgainResumes) {
    const json steps = {{{"wait", 0.5}},
                        {{"shot", Shot("1-playing.png")}},
                        {{"key", "Escape"}},
                        {{"waitFor", "Paused"}, {"within", 2}},
                        {{"shot", Shot("2-paused.png")}},
                        {{"key", "Escape"}},
                        {{"wait", 0.5}},
                        {{"shot", Shot("3-resumed.png")}}};
    std::string output;
    const int code = Drive(steps, output);
    if (output.find("needs the windowed player") != std::string::npos)
        GTEST_SKIP() << "this build has no windowed player";
    ASSERT_EQ(code, 0) << output;
    const Picture playing = Read("1-playing.png");
    const Picture paused = Read("2-paused.png");
    const Picture resumed = Read("3-resumed.png");
    if (HasFailure()) return;
    // The pause dialog sits in the middle, opaque; the sky around it is dimmed and comes back.
    EXPECT_TRUE(Near(paused.At(400, 400), Rgb{26, 36, 51}, 3));
    const Rgb sky = playing.At(640, 40);
    EXPECT_LT(paused.At(640, 40).b, sky.b / 2);
    EXPECT_TRUE(Near(resumed.At(640, 40), sky, 3));
    // A script step that cannot happen fails the run and names the step.
    const int stuck = Drive({{{"waitFor", "No such words"}, {"within", 0.5}}}, output);
    EXPECT_EQ(stuck, 1);
    EXPECT_NE(output.find("step 1"), std::string::npos) << output;
    EXPECT_NE(output.find("\"No such words\" not shown within 0.5 s"), std::string::npos) << output;
}

}  // namespace
