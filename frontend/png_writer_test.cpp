/*
 * Checks the PNG functions against real files: a round trip must return identical pixels, a flat
 * picture must shrink, and failures must be reported. Each written file is removed after use.
 */
#include "frontend/png_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace frontend {
namespace {

namespace fs = std::filesystem;

// The process id keeps test runs going on at the same time from overwriting each other's files.
fs::path TempFile(const std::string& name) {
    return fs::temp_directory_path() / ("reelcraft_png_" + std::to_string(getpid()) + "_" + name);
}

TEST(PngWriter, WritesCompressedRgbThatReadsBackPixelForPixel) {
    // Rows differ and columns differ, so a swapped axis or a flipped row order shows.
    const int w = 200, h = 120;
    std::vector<uint8_t> rgb(static_cast<size_t>(w * h * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgb[static_cast<size_t>((y * w + x) * 3)];
            // The red and green bytes encode column and row without wrapping, at most 199 and 238,
            // so a misplaced pixel differs from the expected one.
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y * 2);
            p[2] = static_cast<uint8_t>((x + y) % 7 == 0 ? 255 : 0);
        }
    const fs::path file = TempFile("round.png");
    std::string error;
    ASSERT_TRUE(WritePng(file, w, h, rgb, error)) << error;
    int rw = 0, rh = 0;
    std::vector<uint8_t> back;
    ASSERT_TRUE(ReadPng(file, rw, rh, back, error)) << error;
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(back, rgb);
    fs::remove(file);

    // A 1280 x 720 sky is 2.7 MB of pixels; compressed it is a few kilobytes.
    std::vector<uint8_t> sky(static_cast<size_t>(1280 * 720 * 3));
    for (size_t i = 0; i < sky.size(); i += 3) sky[i] = 64, sky[i + 1] = 140, sky[i + 2] = 217;
    ASSERT_TRUE(WritePng(file, 1280, 720, sky, error)) << error;
    // The raw pixels take 2,764,800 bytes, so this limit fails if the data is stored uncompressed.
    EXPECT_LT(fs::file_size(file), 100u * 1024u);
    fs::remove(file);
}

TEST(PngWriter, NamesTheFileItCannotWrite) {
    // Twelve bytes suit 2 x 2, so the first write fails because of its path. The second fails the
    // size check before a file is opened, leaving nothing to remove.
    const std::vector<uint8_t> rgb(3 * 4, 0);
    std::string error;
    EXPECT_FALSE(WritePng("/nonexistent/dir/shot.png", 2, 2, rgb, error));
    EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos) << error;
    EXPECT_FALSE(WritePng(TempFile("short.png"), 3, 2, rgb, error)) << "6 pixels need 18 bytes";
}

}  // namespace
}  // namespace frontend
