/*
 * Watches the fishing controller, the sequencer and the level manager once per frame and turns the
 * changes it sees into text. Name, kind and weight are copied while the loot is on the line,
 * because the landing text is written after the controller has let go of it. The order inside
 * OnUpdate matters: a failure is judged on last frame's state, then the line is read, then a
 * landing is tested, and only then is the hook forgotten.
 */
#include "fishing_scene/catch_report.h"

#include <fmt/format.h>

#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "fishing/fishing_system.h"
#include "fishing_scene/countdown_timer.h"
#include "fishing_scene/sequential_activator.h"
#include "flow/game_manager.h"

void CatchReport::Describe(engine::TypeBuilder<CatchReport>& b) {
    REELCRAFT_FIELD(b, fishingSystem);
    REELCRAFT_FIELD(b, plate);
    REELCRAFT_FIELD(b, plateText);
    REELCRAFT_FIELD(b, plateHiddenBy);
    REELCRAFT_FIELD(b, completeText);
    REELCRAFT_FIELD(b, failedText);
    REELCRAFT_FIELD(b, plateFormat);
    REELCRAFT_FIELD(b, fishCompleteFormat);
    REELCRAFT_FIELD(b, itemCompleteFormat);
    REELCRAFT_FIELD(b, lineBrokeText);
    REELCRAFT_FIELD(b, gotAwayFormat);
    REELCRAFT_FIELD(b, timeUpText);
}

namespace {

// An empty reference counts as not shown, and so does an active object under an inactive parent.
bool Shown(const engine::Ref<engine::Object>& ref) {
    const engine::Object* o = ref.Get();
    return o && o->activeInHierarchy();
}

void SetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
    if (engine::Text* t = ref.Get()) t->SetText(text);
}

}  // namespace

std::string CatchReport::Filled(const std::string& format) const {
    const CountdownTimer* countdown = CountdownTimer::instance.Get();
    // Rounds to whole seconds, so 9.6 reads as 10. Without a countdown it falls back to 10, the
    // default startTime.
    const int seconds = countdown ? static_cast<int>(countdown->startTime + 0.5f) : 10;
    try {
        return fmt::format(fmt::runtime(format), fmt::arg("name", name_),
                           fmt::arg("weight", fmt::format("{:.2f}", weight_)),
                           fmt::arg("seconds", seconds));
    } catch (const fmt::format_error&) {
        return format;  // content with a stray brace shows as written
    }
}

void CatchReport::OnUpdate() {
    // The failure first, read against last frame's line: the stop that failed the level has
    // cleared the loot by now.
    const gameManager* manager = gameManager::instance.Get();
    // Runs once per failure, since the next line clears playing_. It starts out true, so a level
    // already lost at the first update is reported too.
    if (playing_ && manager && manager->gameStatus == GameStatus::GameOver) Failed();
    playing_ = manager && manager->gameStatus == GameStatus::GamePlaying;

    const Reelcraft::Fishing::FishingSystem* system = fishingSystem.Get();
    if (!system) return;
    const auto& advanced = system->_advanced;
    const bool onLine = advanced._caughtLoot && advanced._caughtLootData;
    // Hooks are told apart by the address of their data. An empty line resets hookedData_, so the
    // same loot data hooked again counts as new.
    if (onLine && advanced._caughtLootData.get() != hookedData_)
        Hooked(*advanced._caughtLootData, advanced._lootWeight);
    if (onLine) {
        weight_ = advanced._lootWeight;
        item_ = advanced._caughtLootData->_lootType == Reelcraft::Fishing::LootData::LootType::Item;
    }

    // Landed: the sequencer's stage shows right after the controller lets go of the loot.
    const SequentialActivator* sequencer = SequentialActivator::instance.Get();
    // Has to come before hookedData_ is cleared below: the stage must be showing by the first
    // update after the loot leaves the line. landed_ is not reset, so one landing is reported per
    // component.
    if (!landed_ && hookedData_ && sequencer && Shown(sequencer->FishContainer)) Landed();
    if (!onLine && !landed_) hookedData_ = nullptr;
    onLine_ = onLine;

    if (plateShown_) {
        for (const engine::Ref<engine::Object>& cover : plateHiddenBy) {
            if (!Shown(cover)) continue;
            if (engine::Object* p = plate.Get()) p->SetActive(false);
            plateShown_ = false;
            break;
        }
    }
}

void CatchReport::Hooked(const Reelcraft::Fishing::LootData::FishingLootData& loot, float weight) {
    hookedData_ = &loot;
    name_ = loot._lootName;
    item_ = loot._lootType == Reelcraft::Fishing::LootData::LootType::Item;
    weight_ = weight;
}

void CatchReport::Landed() {
    landed_ = true;
    SetText(plateText, Filled(plateFormat));
    if (engine::Object* p = plate.Get()) {
        p->SetActive(true);
        plateShown_ = true;
    }
    SetText(completeText, Filled(item_ ? itemCompleteFormat : fishCompleteFormat));
}

// The first matching reason wins. A loot lost with 3 s left on the bite countdown is a broken
// line; with 0 left and the loot still on the line last frame, the fish got away.
void CatchReport::Failed() {
    const gameManager* manager = gameManager::instance.Get();
    const CountdownTimer* countdown = CountdownTimer::instance.Get();
    if (manager && manager->timeIsOver())
        reason_ = FailReason::TimeUp;
    else if (onLine_ && countdown && countdown->remainingTime() <= 0)
        reason_ = FailReason::GotAway;
    else if (hookedData_)
        reason_ = FailReason::LineBroke;
    else
        return;  // another reporter failed the level: the dialog keeps its own words
    // Only the got-away text has its placeholders filled; the other two are shown as written.
    SetText(failedText, reason_ == FailReason::TimeUp    ? timeUpText
                        : reason_ == FailReason::GotAway ? Filled(gotAwayFormat)
                                                         : lineBrokeText);
}
