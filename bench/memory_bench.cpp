// Peak resident memory of `reelcraft play --headless --autoplay --levels 10` from a fresh data
// directory: the whole process (code, libraries and heap) as the kernel counts it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The child's peak resident set in kilobytes, or -1 when it did not run to a clean exit.
long RunAndMeasure(const std::filesystem::path& dataDir) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const std::string data = dataDir.string();
        // The bot's narration is not what is measured.
        if (!std::freopen("/dev/null", "w", stdout)) ::_exit(127);
        ::execl(REELCRAFT_BINARY, REELCRAFT_BINARY, "play", "--headless", "--autoplay", "--levels",
                "10", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

void BM_AutoplayTenLevelsPeakMemory(benchmark::State& state) {
    const std::filesystem::path base = std::filesystem::temp_directory_path() /
                                       ("reelcraft-memory-bench-" + std::to_string(::getpid()));
    long peakKb = 0;
    int run = 0;
    for (auto _ : state) {
        const std::filesystem::path dataDir = base / std::to_string(run++);
        const long kb = RunAndMeasure(dataDir);
        if (kb < 0) {
            state.SkipWithError("the headless autoplay run failed");
            break;
        }
        peakKb = std::max(peakKb, kb);
    }
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
    state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_AutoplayTenLevelsPeakMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
