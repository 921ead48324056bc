#pragma once
// Text rendered through SDL_ttf into GL textures, kept by words, pixel size, wrap width and
// alignment. Glyphs are rendered white and tinted when drawn, so a colour or fade change never
// re-renders; a label unused for a while is dropped, so changing numbers do not pile up.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "frontend/gl_handle.h"
#include "frontend/sdl_handles.h"

namespace frontend {

enum class TextAlign { Left, Center, Right };

struct TextTexture {
    GlTexture texture;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
};

class TextCache {
public:
    static constexpr uint64_t kKeepFrames = 120;

    explicit TextCache(std::filesystem::path fontFile);

    bool ok() const { return ok_; }
    const std::filesystem::path& fontFile() const { return fontFile_; }

    // Null for empty text or when the font cannot render it. wrapWidth 0 breaks at newlines only.
    const TextTexture* Get(std::string_view text, int pixelSize, int wrapWidth, TextAlign align);
    // Once per drawn frame: forgets labels not asked for lately.
    void EndFrame();

    size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        int pixelSize;
        int wrapWidth;
        TextAlign align;
    };
    struct KeyView {
        std::string_view text;
        int pixelSize;
        int wrapWidth;
        TextAlign align;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.pixelSize != b.pixelSize) return a.pixelSize < b.pixelSize;
            if (a.wrapWidth != b.wrapWidth) return a.wrapWidth < b.wrapWidth;
            if (a.align != b.align) return a.align < b.align;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };

    TTF_Font* Font(int pixelSize);
    bool Render(const KeyView& key, TextTexture& out);

    std::filesystem::path fontFile_;
    bool ok_ = false;
    uint64_t frame_ = 0;
    std::map<int, TtfFontPtr> fonts_;
    std::map<Key, TextTexture, KeyLess> entries_;
};

}  // namespace frontend
