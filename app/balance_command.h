#pragma once
// `reelcraft balance`: thousands of autoplay plays of a scene's levels, spread over worker
// processes, gathered into a report with plots. `balance-worker` is the hidden subcommand each
// worker runs; `--replay SEED` plays one of the plays again in this process with the bot's
// timeline.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/balance_play.h"

namespace app {

struct BalanceOptions {
    static constexpr int kDefaultSeeds = 1000;

    BalancePlaySetup setup;          // its bait is set per play from `baits`
    std::vector<std::string> baits;  // bait assets; empty: the scene's own
    int seeds = kDefaultSeeds;
    uint32_t firstSeed = 0;
    int jobs = 0;  // 0: one per core
    std::filesystem::path outDir = "balance-report";
    std::filesystem::path workerBinary;  // empty: this executable
    std::optional<bool> progress;        // default: when stderr is a terminal
    std::string commandLine;             // for the report's heading
};

// Parses "A-B" or "A" into the setup's first and last level; false on anything else.
bool ParseLevelRange(const std::string& text, BalancePlaySetup& setup);

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err);
// Plays the plays numbered slice, slice + jobs, ... of the run, one JSON line each on `out`.
int RunBalanceWorker(const BalanceOptions& options, int slice, int jobs, std::ostream& out,
                     std::ostream& err);
int RunBalanceReplay(const BalanceOptions& options, uint32_t seed, std::ostream& out,
                     std::ostream& err);

// The command-line arguments that give a worker these options.
std::vector<std::string> WorkerArguments(const BalanceOptions& options);

}  // namespace app
