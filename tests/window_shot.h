#pragma once
// Test-only: runs the windowed player under a virtual 1280 x 720 X display and reads the pictures
// it saves. For window tests that skip on machines without xvfb-run or the windowed player.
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

namespace window_shot {

namespace fs = std::filesystem;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline std::string Describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // top row first
    // x from the left, y from the bottom, as the engine lays the interface out.
    Rgb At(int x, int yUp) const {
        const int y = height - 1 - yUp;
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline bool ReadPng(const fs::path& file, Picture& picture) {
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

inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::error_code ec;
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && fs::exists(fs::path(dir) / program, ec)) return true;
    return false;
}

// Runs `reelcraft play ARGS` in a virtual 1280 x 720 display, its output into `log`; the exit
// status as std::system gives it. Tests run in parallel, so each run starts its search for a free
// display elsewhere, and a run whose X server lost that race to another test is started again.
inline int PlayInVirtualDisplay(const std::string& args, const fs::path& log) {
    static int runs = 0;
    for (int attempt = 0;; ++attempt) {
        const int display = 100 + static_cast<int>((getpid() * 13 + 37 * runs++) % 800);
        // Our own authority file beside the log: without one xvfb-run makes a temporary folder
        // and, when removing it races the server's exit, reports 5 in place of the game's status.
        const fs::path auth = log.parent_path() / ("xauth-" + std::to_string(display));
        std::ofstream{auth};
        const std::string command =
            "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -n " +
            std::to_string(display) + " -f '" + auth.string() + "' -s \"-screen 0 1280x720x24\" '" +
            std::string(REELCRAFT_BINARY) + "' play " + args + " >'" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        if (status == 0 || attempt == 2) return status;
        std::ifstream in(log);
        const std::string output{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
        if (output.find("Xvfb failed to start") == std::string::npos) return status;
    }
}

// A scratch folder per test, and `reelcraft play ARGS` in a virtual display.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        dir_ = fs::temp_directory_path() /
               ("reelcraft_window_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    // False (the caller skips) when this build has no windowed player.
    bool Run(const std::string& args) {
        const fs::path log = dir_ / "play.log";
        const int status =
            PlayInVirtualDisplay(args + " --data-dir '" + (dir_ / "data").string() + "'", log);
        std::ifstream in(log);
        output_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (output_.find("needs the windowed player") != std::string::npos) return false;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output_;
        return true;
    }

    fs::path dir_;
    std::string output_;
};

}  // namespace window_shot
