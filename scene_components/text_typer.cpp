/*
 * Reveals a message by setting ever longer prefixes of it on the text widget, with a pause after
 * each. OnStart begins the coroutine, which types from its own copy, `message`, so a later change
 * to `objective_text` does not disturb it.
 */
#include "scene_components/text_typer.h"

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"

void TextTyper::OnStart() {
    sound = GetComponent<engine::AudioSource>();
    StartRoutine(TypeText());
}

engine::Routine TextTyper::TypeText() {
    textComp = GetComponent<engine::Text>();
    message = objective_text;
    engine::Text* text = textComp.Get();
    if (!text) co_return;
    // Sized once for the whole message, so the typing itself never reallocates.
    text->SetText(message);
    text->SetText("");
    const std::string_view all = message;
    for (size_t typed = 1; typed <= all.size(); ++typed) {
        // Fetched again after each pause, since the widget may have been destroyed during the
        // wait.
        if (!(text = textComp.Get())) co_return;
        text->SetText(all.substr(0, typed));
        co_await engine::WaitSeconds{letterPause};
    }
}

void TextTyper::Describe(engine::TypeBuilder<TextTyper>& b) {
    REELCRAFT_FIELD(b, letterPause);
    REELCRAFT_FIELD(b, sound);
    REELCRAFT_FIELD(b, objective_text);
    b.State("message", &TextTyper::message);
}
