/*
 * Numbers the plays of a run from 0, bait by bait, and spreads them over worker processes by
 * stride. RunBalance starts the workers, reads one JSON record per line from them, sorts the
 * records and writes the report. RunBalanceWorker plays one slice, and RunBalanceReplay plays a
 * single seed in this process through the same PlayBalanceSeed call. A worker knows the run only
 * by its arguments, so these have to lead to the same numbering on both sides. All three check the
 * options first and return 0 on success or 1 on failure.
 */
#include "app/balance_command.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/balance_progress.h"
#include "app/balance_report.h"
#include "app/balance_stats.h"
#include "app/balance_workers.h"

namespace app {
namespace {

// Never empty: without baits it holds one empty name for the scene's own bait, so the play count
// and the division in SetupOf need no special case.
std::vector<std::string> BaitsOf(const BalanceOptions& options) {
    return options.baits.empty() ? std::vector<std::string>{""} : options.baits;
}

int64_t PlayCount(const BalanceOptions& options) {
    return static_cast<int64_t>(options.seeds) * static_cast<int64_t>(BaitsOf(options).size());
}

// Play number `play` of the run: its bait and its seed.
BalancePlaySetup SetupOf(const BalanceOptions& options, int64_t play, uint32_t& seed) {
    const std::vector<std::string> baits = BaitsOf(options);
    BalancePlaySetup setup = options.setup;
    // With 1000 seeds starting at 0, play 2500 is bait index 2 with seed 500. This needs at least
    // one seed, which Validate ensures, and a play below PlayCount.
    setup.bait = baits[static_cast<size_t>(play / options.seeds)];
    seed = options.firstSeed + static_cast<uint32_t>(play % options.seeds);
    return setup;
}

bool Validate(const BalanceOptions& options, std::ostream& err) {
    // The error_code overloads make a path that cannot be examined count as absent instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(options.setup.contentDir, ec)) {
        err << "reelcraft balance: the content folder " << options.setup.contentDir.string()
            << " does not exist\n";
        return false;
    }
    if (options.seeds < 1) {
        err << "reelcraft balance: --seeds must be at least 1\n";
        return false;
    }
    for (const std::string& bait : options.baits) {
        if (!std::filesystem::is_regular_file(options.setup.contentDir / bait, ec)) {
            err << "reelcraft balance: bait asset " << bait << " is not in "
                << options.setup.contentDir.string() << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseLevelRange(const std::string& text, BalancePlaySetup& setup) {
    // Accepts "2-5" and a lone "3", which becomes 3 to 3. Text left after the numbers fails, as in
    // "1-3x", and so do "0-2" and "5-2". The setup is written only at the end, so a failure leaves
    // it as it was.
    int first = 0, last = 0;
    char extra = 0;
    std::istringstream in(text);
    if (!(in >> first)) return false;
    if (in.peek() == '-') {
        in.get();
        if (!(in >> last)) return false;
    } else {
        last = first;
    }
    if (in >> extra) return false;
    if (first < 1 || last < first) return false;
    setup.firstLevel = first;
    setup.lastLevel = last;
    return true;
}

std::vector<std::string> WorkerArguments(const BalanceOptions& options) {
    // Whatever affects a play has to be passed on, or a worker would use its default and a replay
    // would no longer match. The required --slice is left out because it differs per worker.
    std::vector<std::string> args = {
        "balance-worker",
        "--scene",
        options.setup.scene,
        "--levels",
        fmt::format("{}-{}", options.setup.firstLevel, options.setup.lastLevel),
        "--seeds",
        std::to_string(options.seeds),
        "--first-seed",
        std::to_string(options.firstSeed),
        "--fight-timeout",
        fmt::format("{}", options.setup.fightTimeout),
        "--content",
        options.setup.contentDir.string()};
    for (const std::string& bait : options.baits) {
        args.push_back("--bait");
        args.push_back(bait);
    }
    return args;
}

int RunBalanceWorker(const BalanceOptions& options, int slice, int jobs, std::ostream& out,
                     std::ostream& err) {
    if (!Validate(options, err)) return 1;
    const int64_t plays = PlayCount(options);
    // With 4 jobs, slice 1 of 10 plays takes 1, 5 and 9. The slices from 0 to jobs - 1 never
    // overlap and together cover the whole run.
    for (int64_t play = slice; play < plays; play += jobs) {
        uint32_t seed = 0;
        const BalancePlaySetup setup = SetupOf(options, play, seed);
        // The narration is collected and dropped, because the parent parses each line on out as a
        // record.
        std::ostringstream timeline;
        const PlayRecord record = PlayBalanceSeed(setup, seed, timeline);
        // A failed play is written before the early return, so its error text reaches the parent.
        // Flushing lets the parent count plays as they finish.
        out << ToJson(record).dump() << '\n';
        out.flush();
        if (!record.error.empty()) return 1;
    }
    return 0;
}

int RunBalanceReplay(const BalanceOptions& options, uint32_t seed, std::ostream& out,
                     std::ostream& err) {
    if (!Validate(options, err)) return 1;
    BalancePlaySetup setup = options.setup;
    setup.bait = BaitsOf(options).front();
    const PlayRecord record = PlayBalanceSeed(setup, seed, out);
    if (!record.error.empty()) {
        err << "reelcraft balance: " << record.error << '\n';
        return 1;
    }
    out << "balance record: " << ToJson(record).dump() << '\n';
    // A soft-lock is a result of the play, not a failure of the command, so the exit code stays 0.
    if (record.softLock)
        out << fmt::format("soft-lock on level {} at {:.1f} s: {}\n", record.softLock->level,
                           record.softLock->at, record.softLock->what);
    return 0;
}

int RunBalance(const BalanceOptions& requested, std::ostream& out, std::ostream& err) {
    BalanceOptions options = requested;
    if (!Validate(options, err)) return 1;
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
    if (options.jobs <= 0)
        options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int64_t plays = PlayCount(options);
    // Gives each worker at least one play: 16 jobs for 3 plays become 3.
    options.jobs = static_cast<int>(std::min<int64_t>(options.jobs, plays));
    const std::filesystem::path binary =
        options.workerBinary.empty() ? ThisExecutable() : options.workerBinary;
    const std::vector<std::string> baits = BaitsOf(options);

    std::vector<PlayRecord> records;
    records.reserve(static_cast<size_t>(plays));
    std::string firstError;
    ProgressBar progress(err, plays, options.progress.value_or(::isatty(STDERR_FILENO) == 1));
    const auto start = std::chrono::steady_clock::now();
    std::string workerError;
    const bool workersOk = RunWorkers(
        binary, WorkerArguments(options), options.jobs,
        [&](std::string_view line) {
            PlayRecord record;
            std::string error;
            // With exceptions off, bad text comes back as a discarded value. Such a line is noted
            // and skipped, and only the first error of the run is kept.
            nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_discarded() || !FromJson(json, record, error)) {
                if (firstError.empty())
                    firstError = "a worker wrote a line that is not a play record: " +
                                 std::string(line.substr(0, 200));
                return;
            }
            if (!record.error.empty() && firstError.empty()) firstError = record.error;
            records.push_back(std::move(record));
            progress.Update(static_cast<int64_t>(records.size()));
        },
        workerError);
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    progress.Done();
    // Comes ahead of the worker failure, because a play's own error says more than the exit of the
    // process that hit it.
    if (!firstError.empty()) {
        err << "reelcraft balance: " << firstError << '\n';
        return 1;
    }
    // The count is checked even when the workers succeeded, since missing plays would shift the
    // figures unnoticed.
    if (!workersOk || static_cast<int64_t>(records.size()) != plays) {
        err << "reelcraft balance: "
            << (workersOk
                    ? fmt::format("the workers returned {} of {} plays", records.size(), plays)
                    : workerError)
            << '\n';
        return 1;
    }
    // Workers finish in any order; the report must not depend on it.
    std::sort(records.begin(), records.end(), [&](const PlayRecord& a, const PlayRecord& b) {
        // Baits rank by their position in the options, not by name, and seeds rise within a bait.
        const auto ai = std::find(baits.begin(), baits.end(), a.bait) - baits.begin();
        const auto bi = std::find(baits.begin(), baits.end(), b.bait) - baits.begin();
        return ai != bi ? ai < bi : a.seed < b.seed;
    });

    const BalanceFigures figures = Aggregate(records, baits, options.setup, wallSeconds);
    ReportHeading heading;
    heading.command = options.commandLine.empty() ? "reelcraft balance" : options.commandLine;
    heading.scene = options.setup.scene;
    heading.firstLevel = options.setup.firstLevel;
    heading.lastLevel = options.setup.lastLevel;
    heading.seeds = options.seeds;
    heading.firstSeed = options.firstSeed;
    heading.baits = baits;
    heading.jobs = options.jobs;
    std::string error;
    if (!WriteBalanceReport(figures, heading, options.outDir, error)) {
        err << "reelcraft balance: " << error << '\n';
        return 1;
    }
    out << fmt::format(
        "balance: {} plays of levels {}-{} in {:.1f} s on {} workers ({:.0f} plays per wall "
        "second, {:.0f} game s per wall s); {} soft-lock{}; report in {}\n",
        figures.plays, options.setup.firstLevel, options.setup.lastLevel, wallSeconds, options.jobs,
        wallSeconds > 0 ? figures.plays / wallSeconds : 0,
        wallSeconds > 0 ? figures.gameSeconds / wallSeconds : 0, figures.softLocks.size(),
        figures.softLocks.size() == 1 ? "" : "s", (options.outDir / "report.md").string());
    return 0;
}

}  // namespace app
