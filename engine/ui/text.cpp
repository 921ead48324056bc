#include "engine/ui/text.h"

namespace engine {

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text.data(), text.size());
    ++revision_;
}

}  // namespace engine
