/*
 * Writes the gathered figures of a balance run to a folder as a Markdown report, a JSON report and
 * SVG charts. WriteBalanceReport makes the folders, draws the charts from the per-level figures,
 * then writes the two reports, stopping at the first file that fails and leaving the earlier ones
 * in place. The reports link to the charts through PlotFiles, so the names there have to match the
 * ones the charts are written under. The number of baits in the heading decides whether series and
 * loot charts carry a bait name.
 */
#include "app/balance_report.h"

#include <fstream>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/svg_chart.h"

namespace app {
namespace {

using nlohmann::json;

constexpr int kHistogramBins = 30;
// Below this expected count a category makes the chi-square p-value rough.
constexpr double kSmallExpected = 5;

// Keeps only the file name without folder and extension, so "baits/worm.asset" reads "worm".
std::string BaitName(const std::string& bait) {
    if (bait.empty()) return "scene's bait";
    const std::filesystem::path path(bait);
    return path.stem().string();
}

// "level 2" alone with one bait, "level 2, worm" with several.
std::string SeriesName(const LevelFigures& level, const ReportHeading& heading) {
    if (heading.baits.size() <= 1) return fmt::format("level {}", level.level);
    return fmt::format("level {}, {}", level.level, BaitName(level.bait));
}

// Works byte by byte, so "scene's bait" becomes "scene_s_bait" and a character of several bytes
// becomes several underscores in the C locale. The cast is needed because isalnum is undefined for
// negative char values.
std::string FileSafe(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

// Used both for writing the chart and for linking to it, which keeps the two names equal. With
// several baits the scene's own gives "plots/loot_share_scene_s_bait.svg".
std::string LootPlotFile(const std::string& bait, const ReportHeading& heading) {
    if (heading.baits.size() <= 1) return "plots/loot_share.svg";
    return "plots/loot_share_" + FileSafe(BaitName(bait)) + ".svg";
}

bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // Binary mode keeps the line ends as written on every platform.
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Closing before the test flushes the buffer, so a write that fails late, as on a full disk,
    // is still seen. A file that could not be opened fails the same test.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::string Percent(double share) {
    return fmt::format("{:.1f}%", share * 100);
}

// No degrees of freedom together with p = 1 means that there was nothing to test. No degrees of
// freedom with another p is still printed.
std::string PValue(const ChiSquareResult& test) {
    if (test.degreesOfFreedom == 0 && test.pValue == 1) return "n/a";
    // Four decimals would show a value such as 0.00003 as 0.0000, so small ones are written as
    // 3.0e-05.
    if (test.pValue < 1e-4) return fmt::format("{:.1e}", test.pValue);
    return fmt::format("{:.4f}", test.pValue);
}

json SpreadJson(const Spread& s) {
    return {{"count", s.count}, {"mean", s.mean}, {"median", s.median},
            {"p90", s.p90},     {"min", s.min},   {"max", s.max}};
}

// The expected and observed lists must be as long as the categories, since one index walks all
// three. Both shares are divided by the observed total: observed 30 and 10 against expected 32 and
// 8 give 0.75 and 0.25 against 0.8 and 0.2. Without draws all shares are 0.
json ShareJson(const ShareTest& share) {
    json categories = json::array();
    double total = 0;
    for (const double o : share.observed) total += o;
    for (size_t i = 0; i < share.categories.size(); ++i)
        categories.push_back({{"name", share.categories[i]},
                              {"observed", share.observed[i]},
                              {"expected", share.expected[i]},
                              {"observedShare", total > 0 ? share.observed[i] / total : 0},
                              {"expectedShare", total > 0 ? share.expected[i] / total : 0}});
    // JSON has no number for infinity, and the library would write null, so an infinite statistic
    // is stored as a word.
    return {{"categories", categories},
            {"chiSquare",
             std::isfinite(share.test.statistic) ? json(share.test.statistic) : json("infinite")},
            {"degreesOfFreedom", share.test.degreesOfFreedom},
            {"pValue", share.test.pValue}};
}

// Carries the same figures as the Markdown report but unrounded, and adds the raw bite and fight
// samples behind the histograms, so that other tools can work out their own statistics.
json ReportJson(const BalanceFigures& figures, const ReportHeading& heading) {
    json levels = json::array();
    for (const LevelFigures& f : figures.levels) {
        json weights = json::array();
        for (const WeightFigures& w : f.weights)
            weights.push_back({{"loot", w.loot},
                               {"count", w.count},
                               {"rangeMin", w.rangeMin},
                               {"rangeMax", w.rangeMax},
                               {"lowest", w.lowest},
                               {"highest", w.highest},
                               {"meanPlaceInRange", w.meanPlace},
                               {"outsideRange", w.outside}});
        levels.push_back({{"level", f.level},
                          {"bait", f.bait},
                          {"plays", f.plays},
                          {"complete", f.complete},
                          {"attempts", f.attempts},
                          {"bites", f.bites},
                          {"landed", f.landed},
                          {"landingRate", f.landingRate},
                          {"lineBreaks", f.lineBreaks},
                          {"timeOvers", f.timeOvers},
                          {"escaped", f.escaped},
                          {"softLocks", f.softLocks},
                          {"biteSeconds", SpreadJson(f.wait)},
                          {"fightSeconds", SpreadJson(f.fight)},
                          {"levelSeconds", SpreadJson(f.seconds)},
                          {"bestCombo", f.bestCombo},
                          {"meanBestCombo", f.meanBestCombo},
                          {"meanCoins", f.meanCoins},
                          {"lootByName", ShareJson(f.byLoot)},
                          {"lootByTier", ShareJson(f.byTier)},
                          {"lootByKind", ShareJson(f.byKind)},
                          {"weights", weights},
                          {"biteSamples", f.waits},
                          {"fightSamples", f.fights}});
    }
    json softLocks = json::array();
    for (const SoftLockEntry& s : figures.softLocks)
        softLocks.push_back({{"seed", s.seed},
                             {"bait", s.bait},
                             {"level", s.level},
                             {"at", s.at},
                             {"what", s.what},
                             {"replay", s.replay},
                             {"balanceReplay", s.balanceReplay}});
    // Here "levels" is the pair of first and last level asked for, while "perLevel" holds the
    // figures. A wall time of 0 gives rates of 0 rather than a division by zero.
    return {
        {"command", heading.command},
        {"scene", heading.scene},
        {"levels", {heading.firstLevel, heading.lastLevel}},
        {"seeds", heading.seeds},
        {"firstSeed", heading.firstSeed},
        {"baits", heading.baits},
        {"jobs", heading.jobs},
        {"plays", figures.plays},
        {"frames", figures.frames},
        {"gameSeconds", figures.gameSeconds},
        {"wallSeconds", figures.wallSeconds},
        {"playsPerWallSecond", figures.wallSeconds > 0 ? figures.plays / figures.wallSeconds : 0},
        {"gameSecondsPerWallSecond",
         figures.wallSeconds > 0 ? figures.gameSeconds / figures.wallSeconds : 0},
        {"perLevel", levels},
        {"softLocks", softLocks},
        {"plots", PlotFiles(heading)}};
}

// Appends one Markdown table and its test line to md. The shares are worked out as in ShareJson,
// from the observed total.
void ShareTable(std::string& md, const std::string& what, const ShareTest& share) {
    double total = 0;
    for (const double o : share.observed) total += o;
    md += fmt::format("| {} | observed | share | expected share |\n|---|---:|---:|---:|\n", what);
    bool rough = false;
    for (size_t i = 0; i < share.categories.size(); ++i) {
        // An expected count of 4.2 gets a star and the note below the table; 5 does not. An
        // expected count of exactly 0 is left unstarred, as a draw there shows up as an infinite
        // statistic instead.
        const bool small = share.expected[i] > 0 && share.expected[i] < kSmallExpected;
        rough = rough || small;
        md += fmt::format("| {} | {:.0f} | {} | {}{} |\n", share.categories[i], share.observed[i],
                          Percent(total > 0 ? share.observed[i] / total : 0),
                          Percent(total > 0 ? share.expected[i] / total : 0), small ? " *" : "");
    }
    md += fmt::format("\nChi-square {} with {} degrees of freedom: p = {}{}\n\n",
                      std::isfinite(share.test.statistic)
                          ? fmt::format("{:.2f}", share.test.statistic)
                          : std::string("infinite (a share of 0 was drawn)"),
                      share.test.degreesOfFreedom, PValue(share.test),
                      rough ? " (* fewer than 5 expected: the p-value is rough)" : "");
}

// Builds the whole text in memory, so nothing reaches the disk until it is complete. The tables
// need their header, alignment row and data rows to have the same number of columns; a new column
// has to be added to all three.
std::string ReportMarkdown(const BalanceFigures& figures, const ReportHeading& heading) {
    std::string md = "# Balance report\n\n";
    md += fmt::format("`{}`\n\n", heading.command);
    std::string baits;
    for (const std::string& bait : heading.baits)
        baits += (baits.empty() ? "" : ", ") + BaitName(bait);
    // The last seed is inclusive, hence the minus 1: 200 seeds from 1 are shown as 1 to 200.
    md += fmt::format(
        "Scene {}, levels {} to {}, seeds {} to {}, bait: {}. {} plays on {} workers in {:.1f} s "
        "of wall time: **{:.0f} plays per wall second**, {:.0f} s of game time per wall "
        "second.\n\n",
        heading.scene, heading.firstLevel, heading.lastLevel, heading.firstSeed,
        heading.firstSeed + static_cast<uint32_t>(heading.seeds) - 1, baits, figures.plays,
        heading.jobs, figures.wallSeconds,
        figures.wallSeconds > 0 ? figures.plays / figures.wallSeconds : 0,
        figures.wallSeconds > 0 ? figures.gameSeconds / figures.wallSeconds : 0);

    md += "## Per level\n\n";
    md +=
        "| level | bait | plays | complete | attempts | bites | bite s (median / p90) | "
        "fight s (median / p90) | landing rate | line breaks | time-overs | escaped | "
        "soft-locks | best combo (max / mean) | coins per level | level s (median) |\n";
    md += "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    // One row for each level and bait pair, in the order the figures come in.
    for (const LevelFigures& f : figures.levels)
        md += fmt::format(
            "| {} | {} | {} | {} | {} | {} | {:.1f} / {:.1f} | {:.1f} / {:.1f} | {} | {} | {} | "
            "{} | {} | {} / {:.1f} | {:.1f} | {:.1f} |\n",
            f.level, BaitName(f.bait), f.plays, f.complete, f.attempts, f.bites, f.wait.median,
            f.wait.p90, f.fight.median, f.fight.p90, Percent(f.landingRate), f.lineBreaks,
            f.timeOvers, f.escaped, f.softLocks, f.bestCombo, f.meanBestCombo, f.meanCoins,
            f.seconds.median);
    md +=
        "\nBite time: from the float settling on the water to the bite. Fight time: from the "
        "bite to its landing, line break or loss. Landing rate: landed per bite.\n\n";

    md += "## Soft-locks\n\n";
    if (figures.softLocks.empty()) {
        md += "None.\n\n";
    } else {
        md += "| seed | bait | level | game s | what | replay |\n|---:|---|---:|---:|---|---|\n";
        // The play command is preferred. It is empty for a replaced bait or a first level other
        // than 1, and then the balance replay command stands in.
        for (const SoftLockEntry& s : figures.softLocks)
            md += fmt::format("| {} | {} | {} | {:.1f} | {} | {} |\n", s.seed, BaitName(s.bait),
                              s.level, s.at, s.what,
                              "`" + (s.replay.empty() ? s.balanceReplay : s.replay) + "`");
        md += "\n";
    }

    md += "## Loot\n\n";
    // Each level and bait pair gets three share tests, by loot, tier and kind, over the same
    // bites, followed by the weights drawn for each loot.
    for (const LevelFigures& f : figures.levels) {
        md += fmt::format("### Level {}, {}\n\n", f.level, BaitName(f.bait));
        ShareTable(md, "loot", f.byLoot);
        ShareTable(md, "tier", f.byTier);
        ShareTable(md, "kind", f.byKind);
        md +=
            "| loot | draws | range kg | drawn kg (lowest / highest) | mean place in range | "
            "outside |\n|---|---:|---:|---:|---:|---:|\n";
        for (const WeightFigures& w : f.weights)
            md += fmt::format("| {} | {} | {:.2f} to {:.2f} | {:.2f} / {:.2f} | {:.2f} | {} |\n",
                              w.loot, w.count, w.rangeMin, w.rangeMax, w.lowest, w.highest,
                              w.meanPlace, w.outside);
        md += "\n";
    }

    md += "## Plots\n\n";
    // The links are relative, which works because report.md lies in the folder that holds plots.
    for (const std::string& plot : PlotFiles(heading))
        md += fmt::format("![{}]({})\n\n", plot, plot);
    return md;
}

}  // namespace

// The first three names are spelled out again where WriteBalanceReport writes those charts, so a
// rename has to be made in both places. After them comes one loot chart per bait, in heading
// order.
std::vector<std::string> PlotFiles(const ReportHeading& heading) {
    std::vector<std::string> files = {"plots/bite_time.svg", "plots/fight_time.svg",
                                      "plots/landing_rate.svg"};
    for (const std::string& bait : heading.baits) files.push_back(LootPlotFile(bait, heading));
    return files;
}

bool WriteBalanceReport(const BalanceFigures& figures, const ReportHeading& heading,
                        const std::filesystem::path& outDir, std::string& error) {
    std::error_code ec;
    // Makes outDir too when it is missing, and folders that already exist are no error. With ec
    // given, a failure is reported there instead of thrown.
    std::filesystem::create_directories(outDir / "plots", ec);
    if (ec) {
        error = fmt::format("cannot make {}: {}", (outDir / "plots").string(), ec.message());
        return false;
    }

    // Each level and bait pair becomes one series, so two levels with two baits give four in each
    // histogram.
    std::vector<ChartSeries> waits, fights;
    for (const LevelFigures& f : figures.levels) {
        waits.push_back({SeriesName(f, heading), f.waits});
        fights.push_back({SeriesName(f, heading), f.fights});
    }
    // The || stops at the first failed write, so error keeps the message of that file.
    if (!WriteFile(outDir / "plots/bite_time.svg",
                   HistogramSvg({"Bite time per level",
                                 "game seconds from the float on the water "
                                 "to the bite",
                                 "bites"},
                                waits, kHistogramBins),
                   error) ||
        !WriteFile(outDir / "plots/fight_time.svg",
                   HistogramSvg(
                       {"Fight time per level", "game seconds from the bite to its end", "fights"},
                       fights, kHistogramBins),
                   error))
        return false;

    // Landing rate: one group per level, one bar per bait.
    std::map<int, size_t> levelIndex;
    // Two passes are needed: the map first gathers the distinct levels in rising order, and only
    // then can positions be given. Figures for levels 3, 2 and 3 again give two groups, level 2 at
    // 0 and level 3 at 1.
    for (const LevelFigures& f : figures.levels) levelIndex.emplace(f.level, 0);
    std::vector<std::string> levelNames;
    for (auto& [level, index] : levelIndex) {
        index = levelNames.size();
        levelNames.push_back(fmt::format("level {}", level));
    }
    std::vector<ChartSeries> rates;
    for (const std::string& bait : heading.baits) {
        // The bars start at 0, so a level without figures for this bait still holds its place and
        // the later bars stay under their own level.
        ChartSeries series{BaitName(bait), std::vector<double>(levelNames.size(), 0)};
        // Matching uses the full bait path, not the shortened name. The strings in the heading
        // must therefore equal those in the figures, or the bars stay at 0.
        for (const LevelFigures& f : figures.levels)
            if (f.bait == bait) series.values[levelIndex[f.level]] = f.landingRate;
        rates.push_back(std::move(series));
    }
    if (!WriteFile(
            outDir / "plots/landing_rate.svg",
            BarChartSvg({"Landing rate per level", "", "landed per bite"}, levelNames, rates, true),
            error))
        return false;

    // Loot share over all levels, per bait.
    for (const std::string& bait : heading.baits) {
        // Counts are added up, not shares, so a level with more bites weighs more. A loot drawn 30
        // times in 40 bites on one level and 10 times in 60 on another has a share of 40 / 100 =
        // 0.4, not the mean of 0.75 and 0.17.
        std::map<std::string, std::pair<double, double>> counts;
        double total = 0;
        for (const LevelFigures& f : figures.levels) {
            if (f.bait != bait) continue;
            for (size_t i = 0; i < f.byLoot.categories.size(); ++i) {
                counts[f.byLoot.categories[i]].first += f.byLoot.observed[i];
                counts[f.byLoot.categories[i]].second += f.byLoot.expected[i];
                total += f.byLoot.observed[i];
            }
        }
        std::vector<std::string> names;
        ChartSeries observed{"observed", {}}, expected{"expected", {}};
        // The map walks the loot by name, which keeps the names and both series in step by
        // position.
        for (const auto& [name, pair] : counts) {
            names.push_back(name);
            observed.values.push_back(total > 0 ? pair.first / total : 0);
            expected.values.push_back(total > 0 ? pair.second / total : 0);
        }
        const std::string title = heading.baits.size() <= 1
                                      ? std::string("Loot share, observed and expected")
                                      : "Loot share with " + BaitName(bait);
        if (!WriteFile(
                outDir / LootPlotFile(bait, heading),
                BarChartSvg({title, "", "share of bites"}, names, {observed, expected}, true),
                error))
            return false;
    }

    // The reports come last, so when report.md exists from this run, the charts it links to have
    // been written. The JSON is skipped when the Markdown fails.
    return WriteFile(outDir / "report.md", ReportMarkdown(figures, heading), error) &&
           WriteFile(outDir / "report.json", ReportJson(figures, heading).dump(1) + "\n", error);
}

}  // namespace app
