#pragma once
// One balance play: the autoplay bot plays levels of a scene on a fresh in-memory store, from the
// first level asked for to the last, deterministically by its seed, while a BalanceObserver
// records what happens.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/balance_record.h"

namespace app {

struct BalancePlaySetup {
    // A hooked fish not landed within this many game seconds is a soft-lock.
    static constexpr double kDefaultFightTimeout = 60;

    std::string scene = "08_GamePlay";
    int firstLevel = 1;
    int lastLevel = 3;
    std::string bait;  // a bait asset under the content folder; empty: the scene's own
    std::filesystem::path contentDir = REELCRAFT_CONTENT_DIR;
    double fightTimeout = kDefaultFightTimeout;
};

// Plays seed `seed`; the bot's timeline goes to `timeline`.
PlayRecord PlayBalanceSeed(const BalancePlaySetup& setup, uint32_t seed, std::ostream& timeline);

// The `reelcraft play` command line that replays this play exactly, or "" when play cannot
// (another bait, or a first level other than 1, which play only reaches through stored progress).
std::string PlayReplayCommand(const BalancePlaySetup& setup, uint32_t seed, int throughLevel);

// The `reelcraft balance --replay` command line that replays this play, whatever its setup.
std::string BalanceReplayCommand(const BalancePlaySetup& setup, uint32_t seed);

}  // namespace app
