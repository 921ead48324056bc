#include "frontend/png_writer.h"

#include <gtest/gtest.h>

#include <string_view>

namespace frontend {
namespace {

std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

TEST(PngWriter, ChecksumsMatchTheirReferenceValues) {
    EXPECT_EQ(Crc32(Bytes("123456789")), 0xcbf43926u);
    EXPECT_EQ(Adler32(Bytes("Wikipedia")), 0x11e60398u);
}

TEST(PngWriter, SplitsLargeImagesIntoStoredBlocksWithValidChunks) {
    // 200 x 200 RGB is 120200 bytes of rows: two stored blocks.
    const int w = 200, h = 200;
    std::vector<uint8_t> rgb(static_cast<size_t>(w * h * 3));
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7);
    const std::vector<uint8_t> png = EncodePng(w, h, rgb);

    size_t at = 8;
    std::vector<std::string> types;
    std::vector<uint8_t> zlib;
    while (at < png.size()) {
        const uint32_t length = BigEndian(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        types.push_back(type);
        const std::span<const uint8_t> typed(png.data() + at + 4, length + 4);
        EXPECT_EQ(Crc32(typed), BigEndian(png, at + 8 + length)) << type;
        if (type == "IDAT")
            zlib.assign(png.begin() + static_cast<long>(at) + 8,
                        png.begin() + static_cast<long>(at + 8 + length));
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    std::vector<uint8_t> raw;
    size_t pos = 2;
    int blocks = 0;
    for (bool last = false; !last; ++blocks) {
        last = zlib[pos] & 1;
        const size_t len = zlib[pos + 1] | (size_t{zlib[pos + 2]} << 8);
        EXPECT_EQ((zlib[pos + 3] | (zlib[pos + 4] << 8)), static_cast<int>(~len & 0xffff));
        raw.insert(raw.end(), zlib.begin() + static_cast<long>(pos + 5),
                   zlib.begin() + static_cast<long>(pos + 5 + len));
        pos += 5 + len;
    }
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(BigEndian(zlib, pos), Adler32(raw));
    ASSERT_EQ(raw.size(), static_cast<size_t>((w * 3 + 1) * h));
    // Row 1 starts with its filter byte, then the second row's pixels.
    EXPECT_EQ(raw[static_cast<size_t>(w * 3 + 1)], 0);
    EXPECT_EQ(raw[static_cast<size_t>(w * 3 + 2)], rgb[static_cast<size_t>(w * 3)]);
}

}  // namespace
}  // namespace frontend
