#pragma once
// Small steps the menu screens share: show or hide an object that may be gone, and the shared
// click sounds of the sound manager when it is live.
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace menu_steps {

inline void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

// The sound manager's ButtonSound source, played directly.
void Click();
// The sound manager's PlayButtonSound source, played directly.
void PlayButtonClick();

}  // namespace menu_steps
