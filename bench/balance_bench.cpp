// `reelcraft balance --seeds 1000` on levels 1 to 3 with one worker process per core, from the
// start of the workers to the written report: plays per second of wall time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "app/balance_command.h"

namespace {

void BM_BalanceThousandSeedsAllCores(benchmark::State& state) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("reelcraft-balance-bench-" + std::to_string(::getpid()));
    app::BalanceOptions options;
    options.seeds = 1000;
    options.setup.firstLevel = 1;
    options.setup.lastLevel = 3;
    options.jobs = static_cast<int>(std::thread::hardware_concurrency());
    options.workerBinary = REELCRAFT_BINARY;
    options.progress = false;
    options.outDir = out;
    int64_t plays = 0;
    for (auto _ : state) {
        std::ostringstream text, errors;
        if (app::RunBalance(options, text, errors) != 0) {
            state.SkipWithError(errors.str().c_str());
            break;
        }
        plays += options.seeds;
    }
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
    state.counters["plays_per_wall_s"] =
        benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
    state.counters["jobs"] = options.jobs;
}
BENCHMARK(BM_BalanceThousandSeedsAllCores)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
