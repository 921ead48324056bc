#pragma once
// Screenshots as PNG files through libpng: 8-bit RGB, compressed.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace frontend {

// `rgb` holds width * height * 3 bytes, top row first.
bool WritePng(const std::filesystem::path& file, int width, int height,
              std::span<const uint8_t> rgb, std::string& error);
// The picture in `file` as 8-bit RGB, top row first.
bool ReadPng(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& rgb,
             std::string& error);

}  // namespace frontend
