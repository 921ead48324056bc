#pragma once
// A line or block of text. The revision counts content changes so the windowed player
// re-renders a label only when its words change.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/type_builder_fwd.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
constexpr int EnumCount(TextAnchor) {
    return 9;
}

class Text final : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& b);

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& text() const { return text_; }
    // Reuses the string's storage: setting a label of similar length each frame allocates nothing.
    void SetText(std::string_view text);
    uint64_t revision() const { return revision_; }

private:
    std::string text_;
    uint64_t revision_ = 0;

    void SetTextOperation(std::string text) { SetText(text); }
};

}  // namespace engine
