#pragma once
// Writes the balance report into a folder: report.md (tables), report.json (every figure, for
// scripts) and plots/*.svg (bite and fight time histograms per level, landing rate per level,
// loot share observed against expected).
#include <filesystem>
#include <string>
#include <vector>

#include "app/balance_stats.h"

namespace app {

struct ReportHeading {
    std::string command;  // the command line as given
    std::string scene;
    int firstLevel = 1;
    int lastLevel = 1;
    int seeds = 0;
    uint32_t firstSeed = 0;
    std::vector<std::string> baits;
    int jobs = 1;
};

// False with `error` set when a file cannot be written.
bool WriteBalanceReport(const BalanceFigures& figures, const ReportHeading& heading,
                        const std::filesystem::path& outDir, std::string& error);

// The plots' file names under outDir, in the order report.md shows them.
std::vector<std::string> PlotFiles(const ReportHeading& heading);

}  // namespace app
