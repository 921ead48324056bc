/*
 * Watches a play from outside, once a frame, and turns what it sees into the levels, bites and
 * soft-lock of a PlayRecord. BeforeFrame starts or continues a level record when the scene
 * changes, then Watch compares the game's state with what it kept from the frame before. BiteSeen
 * opens a fight and FightEnded closes it with an outcome, with fighting_ marking the time between.
 * Finish has to come last, to close what is still open. The bait is the one thing set in the game
 * itself.
 */
#include "app/balance_observer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"
#include "fishing/float/fishing_float.h"
#include "fishing/loot/fishing_loot.h"
#include "fishing/rod/fishing_rod.h"
#include "fishing_scene/image_fill_controller.h"
#include "flow/game_manager.h"
#include "flow/progress_keys.h"

namespace app {
namespace {

using Reelcraft::Fishing::FishingSystem;
using Reelcraft::Fishing::LootData::FishingLootData;

// The landing happens once the float comes within the catch distance; it moves a little in the
// frame it does, so the last distance seen may be slightly beyond.
constexpr float kLandingSlack = 1.5f;

constexpr const char* kTierNames[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};

std::string TierName(int tier) {
    return tier >= 0 && tier < 5 ? kTierNames[tier] : fmt::format("tier {}", tier);
}

int StoredCoins(engine::World& world) {
    return world.settings().GetInt(ProgressKeys::kCash);
}

// What the water under the float gives with `bait`: the loot the choice can return, each with
// its share of the rarity of all such loot (a draw that lands on loot the bait cannot take is
// drawn again).
LootTable TableOf(const Reelcraft::Fishing::Loot::FishingLoot& water,
                  const Reelcraft::Fishing::BaitDataRef& bait) {
    const int limit = FishingSystem::LootTierLimit(bait);
    LootTable table;
    double total = 0;
    for (const auto& loot : water._fishingLoot) {
        if (!loot || !(loot->_lootRarity > 0)) continue;
        const int tier = static_cast<int>(loot->_lootTier);
        if (!Reelcraft::Fishing::LootData::IsValidTier(tier) || tier > limit) continue;
        table.push_back(
            {loot->_lootName, tier, static_cast<int>(loot->_lootType), loot->_lootRarity});
        total += loot->_lootRarity;
    }
    // Rarities 3 and 1 become shares 0.75 and 0.25. With an empty table the loop does not run, so
    // a total of 0 is never divided by.
    for (LootOdds& odds : table) odds.share /= total;
    // Sorting by name lets waters that list the same loot in another order compare equal in
    // TableIndex.
    std::sort(table.begin(), table.end(),
              [](const LootOdds& a, const LootOdds& b) { return a.name < b.name; });
    return table;
}

}  // namespace

BalanceObserver::BalanceObserver(
    PlayRecord& record, double fightTimeout,
    std::shared_ptr<Reelcraft::Fishing::BaitData::FishingBaitData> bait)
    : record_(record), fightTimeout_(fightTimeout), bait_(std::move(bait)) {}

void BalanceObserver::BeforeFrame(engine::World& world) {
    now_ = world.time().time;
    if (world.activeScene().serial != sceneSerial_) SceneStarted(world);
    Watch();
    ++record_.frames;
}

void BalanceObserver::SceneStarted(engine::World& world) {
    // Has to come before a new level record is added, as FightEnded writes to the last bite of the
    // current level.
    if (fighting_) FightEnded(FightOutcome::Unended);
    sceneSerial_ = world.activeScene().serial;
    fishing_ = FishingSystem::instance;
    if (!fishing_) fishing_ = world.FindObjectOfType<FishingSystem>();
    manager_ = gameManager::instance;
    if (!manager_) manager_ = world.FindObjectOfType<gameManager>();
    if (FishingSystem* fishing = fishing_.Get(); fishing && bait_) fishing->_bait = bait_;

    const gameManager* manager = manager_.Get();
    // LevelNumber counts from 0 and the record from 1. Without a manager the next free number is
    // used, so each scene then counts as a new level.
    const int level =
        manager ? manager->LevelNumber + 1 : static_cast<int>(record_.levels.size()) + 1;
    // levelStart_ and levelStartCoins_ are left alone on a retry, so the level's seconds and coins
    // cover all its attempts.
    if (!record_.levels.empty() && Level().level == level && !Level().complete) {
        ++Level().attempts;  // a retry reloads the scene on the same level
    } else {
        // Coins are settled when the next level starts, so a reward paid after the completion
        // still counts: 120 at the start and 170 now give 50.
        if (!record_.levels.empty()) Level().coins = StoredCoins(world) - levelStartCoins_;
        record_.levels.emplace_back().level = level;
        levelStart_ = now_;
        levelStartCoins_ = StoredCoins(world);
    }
    // Takes the new scene's status as the baseline, so Watch does not mistake it for a change.
    lastStatus_ = manager ? static_cast<int>(manager->gameStatus) : -1;
    lineBroken_ = false;
    onWaterSince_ = -1;
    baitBefore_.reset();
}

void BalanceObserver::Watch() {
    if (const gameManager* manager = manager_.Get()) {
        const int status = static_cast<int>(manager->gameStatus);
        // Acts only on a change; otherwise each frame spent in GameOver could add another
        // time-over.
        if (status != lastStatus_) {
            if (manager->gameStatus == GameStatus::LevelComplete && !Level().complete) {
                Level().complete = true;
                Level().seconds = now_ - levelStart_;
            } else if (manager->gameStatus == GameStatus::GameOver) {
                const LevelsData* data = nullptr;
                // The index is kept inside the list: with 10 entries, LevelNumber 12 uses entry 9.
                // The clamp needs a non-empty list, hence the check.
                if (!manager->AllLevelsData.empty())
                    data = &manager->AllLevelsData[std::clamp<size_t>(
                        static_cast<size_t>(std::max(manager->LevelNumber, 0)), 0,
                        manager->AllLevelsData.size() - 1)];
                if (data && data->IfLevelConsistTime && manager->gameTime <= 0) ++Level().timeOvers;
            }
            lastStatus_ = status;
        }
    }

    FishingSystem* fishing = fishing_.Get();
    if (!fishing) {
        fishing_ = FishingSystem::instance;
        return;
    }
    const Reelcraft::Fishing::Rod::FishingRod* rod = fishing->_fishingRod.Get();
    const bool broken = rod && rod->_lineStatus._isLineBroken;
    // Counts the moment the line breaks, not the frames it stays broken.
    if (broken && !lineBroken_) ++Level().lineBreaks;
    lineBroken_ = broken;
    engine::Object* fishingFloat = rod ? rod->_fishingFloat.Get() : nullptr;
    const auto* floating =
        fishingFloat ? fishingFloat->GetComponent<Reelcraft::Fishing::Float::FishingFloat>()
                     : nullptr;

    if (fighting_) {
        if (const ImageFillController* meter = ImageFillController::instance.Get())
            Level().bestCombo = std::max(Level().bestCombo, meter->comboValue);
        // The fight is over once the float or the caught loot is gone. The order of the tests
        // matters: a broken line or a lost level is named before the distance is looked at. With a
        // catch distance of 2, a last distance of 3.4 counts as landed and 6 as escaped.
        if (!fishingFloat || !fishing->_advanced._caughtLootData) {
            const gameManager* manager = manager_.Get();
            if (broken)
                FightEnded(FightOutcome::LineBroke);
            else if (manager && manager->gameStatus == GameStatus::GameOver)
                FightEnded(FightOutcome::LevelLost);
            else if (lastDistance_ <= fishing->_catchDistance + kLandingSlack)
                FightEnded(FightOutcome::Landed);
            else
                FightEnded(FightOutcome::Escaped);
        } else {
            lastDistance_ = engine::Distance(fishingFloat->transform().position(),
                                             fishing->transform().position());
            if (now_ - fightStart_ > fightTimeout_) {
                const BiteRecord& bite = Level().bites.back();
                record_.softLock = SoftLock{
                    Level().level, now_,
                    fmt::format("{} ({}) hooked {:.0f} s ago and still not landed, {:.1f} m out",
                                bite.loot, TierName(bite.tier), fightTimeout_, lastDistance_)};
                FightEnded(FightOutcome::Unended);
            }
        }
    } else if (fishing->_advanced._caughtLootData) {
        BiteSeen(*fishing);
    }

    // Keeps the first time the float was seen on the water, with -1 for not on it. Skipped during
    // a fight, whose end resets the time for the next cast.
    if (!fighting_) {
        const bool onWater = floating && floating->waterObject();
        if (!onWater)
            onWaterSince_ = -1;
        else if (onWaterSince_ < 0)
            onWaterSince_ = now_;
    }
    // Stored last, so that a bite seen in the next frame is matched with the bait from before it,
    // even if fishing->_bait has changed by then.
    baitBefore_ = fishing->_bait;
}

void BalanceObserver::BiteSeen(FishingSystem& fishing) {
    const FishingLootData& loot = *fishing._advanced._caughtLootData;
    BiteRecord bite;
    // On the water since 10.0 and a bite at 23.5 give a wait of 13.5; it is 0 if the float was not
    // seen there.
    bite.wait = onWaterSince_ >= 0 ? now_ - onWaterSince_ : 0;
    bite.loot = loot._lootName;
    bite.tier = static_cast<int>(loot._lootTier);
    bite.kind = static_cast<int>(loot._lootType);
    bite.weight = fishing._advanced._lootWeight;
    bite.minWeight = loot._weightRange._minWeight;
    bite.maxWeight = loot._weightRange._maxWeight;
    const Reelcraft::Fishing::Rod::FishingRod* rod = fishing._fishingRod.Get();
    const engine::Object* fishingFloat = rod ? rod->_fishingFloat.Get() : nullptr;
    const auto* floating =
        fishingFloat ? fishingFloat->GetComponent<Reelcraft::Fishing::Float::FishingFloat>()
                     : nullptr;
    const engine::Object* water = floating ? floating->waterObject() : nullptr;
    if (const auto* table =
            water ? water->GetComponent<Reelcraft::Fishing::Loot::FishingLoot>() : nullptr)
        bite.table = TableIndex(TableOf(*table, baitBefore_));
    Level().bites.push_back(std::move(bite));
    fighting_ = true;
    fightStart_ = now_;
    lastDistance_ = fishingFloat ? engine::Distance(fishingFloat->transform().position(),
                                                    fishing.transform().position())
                                 : 0;
}

void BalanceObserver::FightEnded(FightOutcome outcome) {
    fighting_ = false;
    onWaterSince_ = -1;
    // Needs a bite to exist, which holds because BiteSeen adds one before it sets fighting_.
    BiteRecord& bite = Level().bites.back();
    bite.outcome = outcome;
    bite.fight = now_ - fightStart_;
}

int BalanceObserver::TableIndex(const LootTable& table) {
    // Equal tables are stored once and bites refer to them by index. New ones are appended, so
    // indexes given out earlier stay valid.
    for (size_t i = 0; i < record_.tables.size(); ++i)
        if (record_.tables[i] == table) return static_cast<int>(i);
    record_.tables.push_back(table);
    return static_cast<int>(record_.tables.size()) - 1;
}

void BalanceObserver::Finish(engine::World& world, const std::string& stuck) {
    now_ = world.time().time;
    // If no scene was seen there is no level to close, and the record is left as it is.
    if (record_.levels.empty()) return;
    if (fighting_) FightEnded(FightOutcome::Unended);
    // A completed level keeps the time Watch gave it; an unfinished one runs up to now.
    if (!Level().complete) Level().seconds = now_ - levelStart_;
    Level().coins = StoredCoins(world) - levelStartCoins_;
    // A soft-lock that Watch already recorded is kept, with its own time and level.
    if (!record_.softLock && !stuck.empty())
        record_.softLock = SoftLock{Level().level, now_, stuck};
    record_.gameSeconds = now_;
}

}  // namespace app
