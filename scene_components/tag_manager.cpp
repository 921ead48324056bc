/*
 * Keeps a static handle to the newest manager; destroying an older one leaves the handle as it is.
 */
#include "scene_components/tag_manager.h"

#include "engine/core/registry.h"

void TagManager::OnCreate() {
    instance = this;
}

void TagManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void TagManager::Describe(engine::TypeBuilder<TagManager>& b) {
    REELCRAFT_FIELD(b, Player);
    REELCRAFT_FIELD(b, PlayerCollider);
    REELCRAFT_FIELD(b, Park);
    REELCRAFT_FIELD(b, GameOver);
}
