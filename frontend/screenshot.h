#pragma once
// Saves what the current GL back buffer shows as a PNG.
#include <filesystem>
#include <string>

namespace frontend {

bool SaveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace frontend
