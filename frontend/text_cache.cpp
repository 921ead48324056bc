/*
 * Renders labels with SDL_ttf into GL textures and keeps them while they are in use. Get looks a
 * label up by text, size, wrap width and alignment, and on a miss has Render draw it with a font
 * from Font, which keeps one per pixel size. EndFrame, called once a frame, drops entries that
 * have gone unused for too long. A GL context must be current when a label is rendered.
 */
#include "frontend/text_cache.h"

#include <system_error>

#include <epoxy/gl.h>

namespace frontend {
namespace {

constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    // Reached only by a value outside the enum.
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextCache::TextCache(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {
    std::error_code ec;
    // Checks the member because the parameter has been moved from. The error_code form does not
    // throw, so an unreadable path just leaves ok_ false.
    ok_ = std::filesystem::is_regular_file(fontFile_, ec);
}

TTF_Font* TextCache::Font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second.get();
    TtfFontPtr font(TTF_OpenFont(fontFile_.string().c_str(), pixelSize));
    TTF_Font* raw = font.get();
    fonts_.emplace(pixelSize, std::move(font));  // a failed open is remembered as null
    return raw;
}

bool TextCache::Render(const KeyView& key, TextTexture& out) {
    TTF_Font* font = Font(key.pixelSize);
    if (!font) return false;
    // Alignment is a setting of the font, which labels of the same size share, so it is set before
    // every render.
    TTF_SetFontWrappedAlign(font, WrappedAlign(key.align));
    const std::string text(key.text);
    // Drawn in white so that a colour multiplied in later tints the text exactly.
    const SDL_Color white{255, 255, 255, 255};
    SdlSurfacePtr rendered(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                          static_cast<Uint32>(key.wrapWidth)));
    if (!rendered) return false;
    SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return false;
    out.texture = MakeGlTexture();
    out.width = rgba->w;
    out.height = rgba->h;
    glBindTexture(GL_TEXTURE_2D, out.texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad its rows, and GL counts this length in pixels: a pitch of 416 bytes is 104
    // pixels even if the text is 100 wide.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    // This setting is global to the context and would skew later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

const TextTexture* TextCache::Get(std::string_view text, int pixelSize, int wrapWidth,
                                  TextAlign align) {
    if (!ok_ || text.empty()) return nullptr;
    // Clamped before the key is made, so sizes 1 and 4 share one entry instead of rendering twice.
    pixelSize = pixelSize < kMinPixelSize   ? kMinPixelSize
                : pixelSize > kMaxPixelSize ? kMaxPixelSize
                                            : pixelSize;
    const KeyView key{text, pixelSize, wrapWidth > 0 ? wrapWidth : 0, align};
    // Looking up by view copies no text; an owning Key is built only on a miss.
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TextTexture rendered;
        // A label that cannot render is kept empty, so it is not retried every frame.
        Render(key, rendered);
        it = entries_
                 .emplace(Key{std::string(text), key.pixelSize, key.wrapWidth, key.align},
                          std::move(rendered))
                 .first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A label used this frame has age 0. One goes once its age exceeds kKeepFrames, so
        // pointers from Get should not be held past this call.
        if (frame_ - it->second.lastUsed > kKeepFrames)
            it = entries_.erase(it);
        else
            ++it;
    }
    ++frame_;
}

}  // namespace frontend
