/*
 * Rebuilds the list from the container's children at start, hides them all, then shows the chosen
 * one if Show is set.
 */
#include "flow/current_text.h"

#include "engine/core/registry.h"
#include "flow/scene_helpers.h"

void CurrentText::OnStart() {
    TextList.clear();
    if (const engine::Object* container = TextContainer.Get())
        for (engine::Object* child : container->children()) TextList.emplace_back(child);
    // Hiding first means the active flags saved in the scene do not matter: at most one entry is
    // left on.
    for (const engine::Ref<engine::Object>& entry : TextList) menu_steps::SetActive(entry, false);
    // An index outside the list leaves every entry hidden.
    if (ShowText == ::ShowText::Show && TextNumToShow >= 0 &&
        TextNumToShow < static_cast<int>(TextList.size()))
        menu_steps::SetActive(TextList[TextNumToShow], true);
}

void CurrentText::Describe(engine::TypeBuilder<CurrentText>& b) {
    REELCRAFT_FIELD(b, ShowText);
    REELCRAFT_FIELD(b, TextContainer);
    b.State("TextList", &CurrentText::TextList);
    REELCRAFT_FIELD(b, TextNumToShow);
}
