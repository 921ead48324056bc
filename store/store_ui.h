#pragma once
// Small helpers the store screens share: showing and hiding optional panels, writing numbers
// into texts without a heap allocation, and the sound manager's click.
#include <fmt/format.h>

#include <string_view>

#include "audio/sounds_manager.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/runtime/world.h"
#include "engine/ui/text.h"

namespace store_ui {

inline void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

// `prefix` followed by `value` in decimal; an unchanged text is left alone.
inline void ShowNumber(const engine::Ref<engine::Text>& text, int value,
                       std::string_view prefix = {}) {
    engine::Text* t = text.Get();
    if (!t) return;
    char buffer[32];
    const auto end = fmt::format_to_n(buffer, sizeof buffer, "{}{}", prefix, value).out;
    t->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

inline void ShowText(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// The sound manager's cue, skipped when there is no manager.
inline void PlayCue(SoundsLocation location) {
    if (SoundsManager* sounds = LiveSoundsManager()) sounds->Play_Sound(location);
}

// Requests the scene `offset` places from the active one in build order; past either end of the
// build list nothing is requested.
inline void LoadNeighbour(engine::World& world, int offset) {
    const int index = world.activeScene().buildIndex + offset;
    if (index < 0 || index >= static_cast<int>(world.buildList().scenes.size())) return;
    world.LoadScene(index);
}

}  // namespace store_ui
