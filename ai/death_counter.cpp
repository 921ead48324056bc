/*
 * Takes the goal from the container once at start, then counts kills up to it and redraws the
 * read-out after each. OnStart has to run before the first kill, because the total is 0 until
 * then.
 */
#include "ai/death_counter.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "flow/game_manager.h"

void DeathCounter::OnStart() {
    const engine::Object* container = EnemiesContainer.Get();
    TotalEnemies = container ? static_cast<int>(container->childCount()) : 0;
    EnemiesTextShown();
    if (engine::Object* hud = CounterHud.Get()) hud->SetActive(true);
}

void DeathCounter::OnDeathCount() {
    ++RemainingEnemies;
    // Equality completes the level once: with three children the third call does it, and a fourth
    // no longer matches.
    if (RemainingEnemies == TotalEnemies)
        if (gameManager* manager = gameManager::instance.Get()) manager->OnLevelComplete();
    EnemiesTextShown();
}

void DeathCounter::EnemiesTextShown() {
    if (engine::Text* text = EnemiesText.Get())
        text->SetText(std::to_string(TotalEnemies) + "/" + std::to_string(RemainingEnemies));
}

void DeathCounter::Describe(engine::TypeBuilder<DeathCounter>& b) {
    REELCRAFT_FIELD(b, EnemiesContainer);
    b.State("TotalEnemies", &DeathCounter::TotalEnemies);
    b.State("RemainingEnemies", &DeathCounter::RemainingEnemies);
    REELCRAFT_FIELD(b, EnemiesText);
    REELCRAFT_FIELD(b, CounterHud);
    b.Operation("OnDeathCount", &DeathCounter::OnDeathCount);
    b.Operation("EnemiesTextShown", &DeathCounter::EnemiesTextShown);
}
