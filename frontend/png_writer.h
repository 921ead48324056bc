#pragma once
// A minimal PNG encoder for screenshots: 8-bit RGB, no filtering, the image data in stored
// (uncompressed) deflate blocks. Big files, but no compression library needed.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace frontend {

// `rgb` holds width * height * 3 bytes, top row first.
std::vector<uint8_t> EncodePng(int width, int height, std::span<const uint8_t> rgb);
bool WritePng(const std::filesystem::path& file, int width, int height,
              std::span<const uint8_t> rgb, std::string& error);

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
uint32_t Adler32(std::span<const uint8_t> bytes);

}  // namespace frontend
