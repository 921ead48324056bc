/*
 * Writes and reads whole pictures through libpng's simplified API, with pixels as tightly packed
 * RGB bytes. Both functions return false and fill `error` on failure.
 */
#include "frontend/png_writer.h"

#include <png.h>

namespace frontend {

bool WritePng(const std::filesystem::path& file, int width, int height,
              std::span<const uint8_t> rgb, std::string& error) {
    // libpng takes the buffer's length on trust from width and height, so a short span would be
    // read past its end. A 2 x 2 picture needs exactly 12 bytes.
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        error = "the picture's size does not match its pixels";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr)) {
        error = file.string() + ": " + image.message;
        return false;
    }
    return true;
}

bool ReadPng(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& rgb,
             std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = file.string() + ": " + image.message;
        return false;
    }
    // Must be set between the two read calls: it makes libpng convert to three bytes a pixel, and
    // PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        error = file.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // Set on success alone; after a failed read `rgb` may already have been resized.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace frontend
