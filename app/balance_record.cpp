/*
 * Turns a PlayRecord into JSON and back. ToJson and FromJson have to agree on every key, because
 * the reader takes the required ones with at(), which throws when a key is missing. Only softLock
 * and error may be absent, and their absence means that there was none. Fight outcomes are stored
 * as words, translated in both directions through one table of names.
 */
#include "app/balance_record.h"

#include <nlohmann/json.hpp>

namespace app {
namespace {

using nlohmann::json;

// Indexed by the value of FightOutcome, so the order must follow the enum. A new outcome needs its
// name at the same position, or the names after it shift and records read back wrongly.
constexpr const char* kOutcomeNames[] = {"landed", "line broke", "level lost", "escaped",
                                         "unended"};

json BiteJson(const BiteRecord& bite) {
    return {{"wait", bite.wait},
            {"fight", bite.fight},
            {"outcome", FightOutcomeName(bite.outcome)},
            {"loot", bite.loot},
            {"tier", bite.tier},
            {"kind", bite.kind},
            {"weight", bite.weight},
            {"minWeight", bite.minWeight},
            {"maxWeight", bite.maxWeight},
            {"table", bite.table}};
}

}  // namespace

const char* FightOutcomeName(FightOutcome outcome) {
    // There is no bounds check: the outcome must be one of the enumerators.
    return kOutcomeNames[static_cast<int>(outcome)];
}

// The position of the matching name is the enum value, so "level lost" at index 2 gives LevelLost.
// The match is exact, including case and spaces.
std::optional<FightOutcome> FightOutcomeFromName(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kOutcomeNames)); ++i)
        if (name == kOutcomeNames[i]) return static_cast<FightOutcome>(i);
    return std::nullopt;
}

json ToJson(const PlayRecord& record) {
    json levels = json::array();
    for (const LevelPlay& level : record.levels) {
        json bites = json::array();
        for (const BiteRecord& bite : level.bites) bites.push_back(BiteJson(bite));
        levels.push_back({{"level", level.level},
                          {"complete", level.complete},
                          {"attempts", level.attempts},
                          {"lineBreaks", level.lineBreaks},
                          {"timeOvers", level.timeOvers},
                          {"bestCombo", level.bestCombo},
                          {"seconds", level.seconds},
                          {"coins", level.coins},
                          {"bites", std::move(bites)}});
    }
    // Tables keep their order, since BiteRecord::table refers to them by index.
    json tables = json::array();
    for (const LootTable& table : record.tables) {
        json entries = json::array();
        for (const LootOdds& odds : table)
            entries.push_back({{"name", odds.name},
                               {"tier", odds.tier},
                               {"kind", odds.kind},
                               {"share", odds.share}});
        tables.push_back(std::move(entries));
    }
    json out = {{"seed", record.seed},
                {"bait", record.bait},
                {"levels", levels},
                {"tables", tables},
                {"gameSeconds", record.gameSeconds},
                {"frames", record.frames}};
    // The two optional keys are written only when they have something to say; FromJson tests for
    // them with contains().
    if (record.softLock)
        out["softLock"] = {{"level", record.softLock->level},
                           {"at", record.softLock->at},
                           {"what", record.softLock->what}};
    if (!record.error.empty()) out["error"] = record.error;
    return out;
}

// On failure the record may be left partly filled, so callers should use it only when this returns
// true. A missing key and a value of the wrong type both end in the catch below, which passes on
// the library's message.
bool FromJson(const json& in, PlayRecord& record, std::string& error) {
    try {
        // Clears what the caller's record held, because the loops below append to its vectors.
        record = PlayRecord{};
        record.seed = in.at("seed").get<uint32_t>();
        record.bait = in.at("bait").get<std::string>();
        record.gameSeconds = in.at("gameSeconds").get<double>();
        record.frames = in.at("frames").get<int64_t>();
        for (const json& level : in.at("levels")) {
            // The reference stays good while this level is read: the next emplace_back on levels
            // comes only in the next turn of the loop.
            LevelPlay& out = record.levels.emplace_back();
            out.level = level.at("level").get<int>();
            out.complete = level.at("complete").get<bool>();
            out.attempts = level.at("attempts").get<int>();
            out.lineBreaks = level.at("lineBreaks").get<int>();
            out.timeOvers = level.at("timeOvers").get<int>();
            out.bestCombo = level.at("bestCombo").get<int>();
            out.seconds = level.at("seconds").get<double>();
            out.coins = level.at("coins").get<int>();
            for (const json& bite : level.at("bites")) {
                BiteRecord& b = out.bites.emplace_back();
                b.wait = bite.at("wait").get<double>();
                b.fight = bite.at("fight").get<double>();
                const auto outcome = FightOutcomeFromName(bite.at("outcome").get<std::string>());
                // An unknown word raises no JSON exception, so it is refused here by hand. dump()
                // keeps the quotes, giving for example: unknown fight outcome "lost".
                if (!outcome) {
                    error = "unknown fight outcome " + bite.at("outcome").dump();
                    return false;
                }
                b.outcome = *outcome;
                b.loot = bite.at("loot").get<std::string>();
                b.tier = bite.at("tier").get<int>();
                b.kind = bite.at("kind").get<int>();
                b.weight = bite.at("weight").get<double>();
                b.minWeight = bite.at("minWeight").get<double>();
                b.maxWeight = bite.at("maxWeight").get<double>();
                // The index is taken as it stands and is not checked against the number of tables;
                // -1 is a valid value.
                b.table = bite.at("table").get<int>();
            }
        }
        for (const json& table : in.at("tables")) {
            // Appending in file order keeps the table indices of the bites read above valid.
            LootTable& out = record.tables.emplace_back();
            for (const json& odds : table)
                out.push_back({odds.at("name").get<std::string>(), odds.at("tier").get<int>(),
                               odds.at("kind").get<int>(), odds.at("share").get<double>()});
        }
        if (in.contains("softLock")) {
            const json& lock = in.at("softLock");
            record.softLock = SoftLock{lock.at("level").get<int>(), lock.at("at").get<double>(),
                                       lock.at("what").get<std::string>()};
        }
        if (in.contains("error")) record.error = in.at("error").get<std::string>();
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace app
