/*
 * Reads the level number once at start, so a later change of the number does not reach the text.
 */
#include "scene_components/level_banner.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "flow/game_manager.h"

void LevelBanner::OnStart() {
    const gameManager* manager = gameManager::instance.Get();
    engine::Text* text = object().GetComponent<engine::Text>();
    // The stored number counts from 0: 4 is written as "Level 5".
    if (manager && text) text->SetText("Level " + std::to_string(manager->LevelNumber + 1));
}

void LevelBanner::Describe(engine::TypeBuilder<LevelBanner>&) {}
