#include "frontend/screenshot.h"

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "frontend/png_writer.h"

namespace frontend {

bool SaveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no pixels";
        return false;
    }
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    // RGBA is the one read-back format every GL and GL ES driver takes.
    std::vector<uint8_t> rgba(w * h * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows start at the bottom; PNG rows at the top.
    std::vector<uint8_t> rgb(w * h * 3);
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* from = rgba.data() + (h - 1 - y) * w * 4;
        uint8_t* to = rgb.data() + y * w * 3;
        for (size_t x = 0; x < w; ++x) {
            to[x * 3] = from[x * 4];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    return WritePng(file, width, height, rgb, error);
}

}  // namespace frontend
