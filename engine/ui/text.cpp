/*
 * Stores a label's words and describes the label to the type builder.
 */
#include "engine/ui/text.h"

#include "engine/core/registry.h"

namespace engine {

void Text::SetText(std::string_view text) {
    // Setting "12" twice in a row raises the revision once.
    if (text == text_) return;
    text_.assign(text.data(), text.size());
    ++revision_;
}

void Text::Describe(TypeBuilder<Text>& b) {
    b.Base<Graphic>();
    b.Field("text", &Text::text_);
    REELCRAFT_FIELD(b, fontSize);
    REELCRAFT_FIELD(b, alignment);
    b.Operation("SetText", &Text::SetTextOperation);
}

}  // namespace engine
