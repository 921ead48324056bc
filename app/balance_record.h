#pragma once
// What one balance play found: per level, each bite with its wait, fight, outcome and loot, and
// the loot tables the bites were drawn from; a soft-lock when the play got stuck. A record
// travels from a worker process to the parent as one JSON line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace app {

enum class FightOutcome {
    Landed,
    LineBroke,
    LevelLost,  // the level failed (its clock ran out) mid-fight
    Escaped,    // the fish went without the line breaking or the float reaching the angler
    Unended,    // the play stopped mid-fight (a soft-lock, or the session ended)
};
const char* FightOutcomeName(FightOutcome outcome);
std::optional<FightOutcome> FightOutcomeFromName(std::string_view name);

// One loot a table can give with the bait of the moment, and its share of the draws.
struct LootOdds {
    std::string name;
    int tier = 0;  // LootTier
    int kind = 0;  // LootType
    double share = 0;
    bool operator==(const LootOdds&) const = default;
};
using LootTable = std::vector<LootOdds>;  // sorted by name

struct BiteRecord {
    double wait = 0;   // game seconds from the float settling on the water to the bite
    double fight = 0;  // game seconds from the bite to its outcome
    FightOutcome outcome = FightOutcome::Unended;
    std::string loot;
    int tier = 0;
    int kind = 0;
    double weight = 0;
    double minWeight = 0;
    double maxWeight = 0;
    int table = -1;  // into PlayRecord::tables; -1 when the water showed no table
};

struct LevelPlay {
    int level = 0;
    bool complete = false;
    int attempts = 1;
    int lineBreaks = 0;
    int timeOvers = 0;
    int bestCombo = 0;
    double seconds = 0;  // game time from the level's first start to its completion (or the end)
    int coins = 0;       // stored coins gained from the level's start to the next level's
    std::vector<BiteRecord> bites;
};

struct SoftLock {
    int level = 0;
    double at = 0;     // game seconds into the play
    std::string what;  // "a Pike (Rare) hooked 60 s ago is still not landed"
};

struct PlayRecord {
    uint32_t seed = 0;
    std::string bait;  // the bait asset path; empty for the scene's own
    std::vector<LevelPlay> levels;
    std::vector<LootTable> tables;
    std::optional<SoftLock> softLock;
    double gameSeconds = 0;
    int64_t frames = 0;
    std::string error;  // the play could not run (a scene or bait that does not load)
};

nlohmann::json ToJson(const PlayRecord& record);
// False with `error` set on a line that is not a play record.
bool FromJson(const nlohmann::json& json, PlayRecord& record, std::string& error);

}  // namespace app
