// `reelcraft balance` on real content and on content copies with a rigged loot table and a
// planted soft-lock: the report, its JSON and plots, loot shares against the content's rarities,
// and a stuck play listed with a seed that `reelcraft play` replays.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/balance_command.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

json ReadJson(const fs::path& file) {
    return json::parse(ReadFile(file));
}

void WriteJson(const fs::path& file, const json& value) {
    std::ofstream(file) << value.dump(1);
}

// Calls `edit` on every JSON object of a scene document whose `key` is `value`, at any depth, so
// the edit holds however the scene nests its objects.
int ForEachNode(json& node, const std::string& key, const std::string& value,
                const std::function<void(json&)>& edit) {
    int found = 0;
    if (node.is_object()) {
        if (node.contains(key) && node[key] == value) {
            edit(node);
            ++found;
        }
        for (auto& [unused, child] : node.items()) found += ForEachNode(child, key, value, edit);
    } else if (node.is_array()) {
        for (json& child : node) found += ForEachNode(child, key, value, edit);
    }
    return found;
}

std::string RunShell(const std::string& command, int& code) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

class BalanceTest : public ::testing::Test {
protected:
    BalanceTest()
        : root_(fs::temp_directory_path() /
                ("reelcraft-balance-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        options_.workerBinary = REELCRAFT_BINARY;
        options_.progress = false;
        options_.outDir = root_ / "report";
    }
    ~BalanceTest() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // A copy of the built-in content to plant things in; the run plays it.
    fs::path CopyContent() {
        const fs::path content = root_ / "content";
        fs::copy(REELCRAFT_CONTENT_DIR, content, fs::copy_options::recursive);
        options_.setup.contentDir = content;
        return content;
    }

    // Edits the objects (or components) whose `key` is `value` in every scene and template of the
    // copy, wherever the gameplay scene keeps them.
    void EditContent(const std::string& key, const std::string& value,
                     const std::function<void(json&)>& edit) {
        int found = 0;
        for (const char* folder : {"scenes", "templates"}) {
            for (const auto& entry :
                 fs::recursive_directory_iterator(options_.setup.contentDir / folder)) {
                if (entry.path().extension() != ".json") continue;
                json document = ReadJson(entry.path());
                const int here = ForEachNode(document, key, value, edit);
                if (here > 0) WriteJson(entry.path(), document);
                found += here;
            }
        }
        ASSERT_GT(found, 0) << "no " << key << " " << value << " in the content";
    }

    int Run() {
        out_.str("");
        err_.str("");
        return app::RunBalance(options_, out_, err_);
    }

    json Report() const { return ReadJson(options_.outDir / "report.json"); }

    fs::path root_;
    app::BalanceOptions options_;
    std::ostringstream out_, err_;
};

TEST_F(BalanceTest, FiftySeedsOfThreeLevelsWriteTheReportItsJsonAndItsPlots) {
    options_.seeds = 50;
    ASSERT_EQ(Run(), 0) << out_.str() << err_.str();
    EXPECT_NE(out_.str().find("balance: 50 plays of levels 1-3"), std::string::npos) << out_.str();

    const json report = Report();
    EXPECT_EQ(report["plays"], 50);
    EXPECT_GT(report["gameSecondsPerWallSecond"].get<double>(), 0);
    ASSERT_EQ(report["perLevel"].size(), 3u);
    const std::string markdown = ReadFile(options_.outDir / "report.md");
    for (int i = 0; i < 3; ++i) {
        const json& level = report["perLevel"][i];
        EXPECT_EQ(level["level"], i + 1);
        // Every play starts level 1; a play stuck on a level plays no further.
        if (i == 0) {
            EXPECT_EQ(level["plays"], 50);
        }
        EXPECT_GE(level["bites"].get<int>(), level["complete"].get<int>());
        EXPECT_GT(level["landingRate"].get<double>(), 0.5) << level.dump();
        EXPECT_GT(level["biteSeconds"]["median"].get<double>(), 0);
        EXPECT_GT(level["fightSeconds"]["median"].get<double>(), 0);
        EXPECT_EQ(level["biteSamples"].size(), level["bites"].get<size_t>());
        // The scene's worm takes Common and Uncommon loot only.
        for (const json& tier : level["lootByTier"]["categories"])
            EXPECT_TRUE(tier["name"] == "Common" || tier["name"] == "Uncommon") << tier.dump();
        EXPECT_NE(markdown.find("### Level " + std::to_string(i + 1)), std::string::npos);
    }
    for (const json& lock : report["softLocks"])
        EXPECT_NE(markdown.find("--seed " + std::to_string(lock["seed"].get<int>()) + " "),
                  std::string::npos)
            << lock.dump();

    ASSERT_EQ(report["plots"].size(), 4u);
    for (const json& plot : report["plots"]) {
        const std::string svg = ReadFile(options_.outDir / plot.get<std::string>());
        EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u) << plot;
        EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n") << plot;
        EXPECT_NE(markdown.find("](" + plot.get<std::string>() + ")"), std::string::npos);
    }
}

TEST_F(BalanceTest, TheFiguresDoNotDependOnHowManyWorkersPlayed) {
    options_.seeds = 6;
    options_.setup.lastLevel = 1;
    options_.jobs = 1;
    ASSERT_EQ(Run(), 0) << err_.str();
    const json alone = Report();
    options_.jobs = 4;
    ASSERT_EQ(Run(), 0) << err_.str();
    const json shared = Report();
    EXPECT_EQ(alone["perLevel"], shared["perLevel"]);
    EXPECT_EQ(alone["softLocks"], shared["softLocks"]);
    EXPECT_EQ(alone["frames"], shared["frames"]);
}

// A loot of rarity 0 is refused when the scene loads (tests/content_bounds_test.cpp), so the table
// rigs only the equal pair.
TEST_F(BalanceTest, ARiggedTableDrawsItsEqualPairEvenly) {
    const fs::path content = CopyContent();
    json perch = ReadJson(content / "assets/loot/perch.json");
    const auto rig = [&](const std::string& file, const std::string& name, double rarity,
                         const std::string& kind) {
        json loot = perch;
        loot["fields"]["_lootName"] = name;
        loot["fields"]["_lootRarity"] = rarity;
        loot["fields"]["_lootType"] = kind;
        WriteJson(content / file, loot);
    };
    rig("assets/loot/rig_left.json", "Left", 40, "Fish");
    rig("assets/loot/rig_right.json", "Right", 40, "Item");
    EditContent("type", "FishingLoot", [](json& component) {
        component["fields"]["_fishingLoot"] = {"assets/loot/rig_left.json",
                                               "assets/loot/rig_right.json"};
    });
    options_.seeds = 60;
    ASSERT_EQ(Run(), 0) << err_.str();

    std::map<std::string, double> observed, expected;
    double bites = 0;
    const json report = Report();
    for (const json& level : report["perLevel"]) {
        for (const json& loot : level["lootByName"]["categories"]) {
            observed[loot["name"]] += loot["observed"].get<double>();
            expected[loot["name"]] += loot["expected"].get<double>();
        }
        bites += level["bites"].get<double>();
        // 40 of 80: half each, by name and by kind alike.
        for (const char* table : {"lootByName", "lootByKind"}) {
            ASSERT_EQ(level[table]["categories"].size(), 2u) << level[table].dump();
            for (const json& category : level[table]["categories"])
                EXPECT_DOUBLE_EQ(category["expectedShare"].get<double>(), 0.5) << table;
            EXPECT_GT(level[table]["pValue"].get<double>(), 0.001) << level[table].dump();
        }
    }
    ASSERT_GE(bites, 150);
    EXPECT_EQ(observed["Left"] + observed["Right"], bites);
    // About 180 draws at one half: one standard deviation is under 4%.
    EXPECT_NEAR(observed["Left"] / bites, 0.5, 0.1);
    EXPECT_DOUBLE_EQ(expected["Left"], bites / 2);
}

TEST_F(BalanceTest, AFishThatCannotBeLandedIsASoftLockListedWithASeedPlayReplays) {
    CopyContent();
    // An unreachable shore: the angler steps 5.5 m back from the beach, so a hooked fish drawn to
    // the water's edge stays beyond the 4 m of the final pull's reach.
    int moved = 0;
    EditContent("name", "Angler", [&](json& angler) {
        if (!angler.contains("position")) return;
        angler["position"][2] = angler["position"][2].get<double>() - 5.5;
        ++moved;
    });
    ASSERT_GT(moved, 0);
    options_.seeds = 3;
    options_.firstSeed = 11;
    options_.setup.lastLevel = 2;
    // Longer than any fight on the real content takes (about half a minute).
    options_.setup.fightTimeout = 45;
    ASSERT_EQ(Run(), 0) << err_.str();
    EXPECT_NE(out_.str().find("3 soft-locks"), std::string::npos) << out_.str();

    const json report = Report();
    ASSERT_EQ(report["softLocks"].size(), 3u) << report["softLocks"].dump();
    ASSERT_EQ(report["perLevel"].size(), 1u) << "a stuck play goes no further";
    EXPECT_EQ(report["perLevel"][0]["landed"], 0);
    EXPECT_EQ(report["perLevel"][0]["softLocks"], 3);
    const std::string markdown = ReadFile(options_.outDir / "report.md");
    for (int i = 0; i < 3; ++i) {
        const json& lock = report["softLocks"][i];
        EXPECT_EQ(lock["seed"], 11 + i);
        EXPECT_EQ(lock["level"], 1);
        EXPECT_NE(lock["what"].get<std::string>().find("hooked 45 s ago"), std::string::npos);
        EXPECT_NE(markdown.find("| " + std::to_string(11 + i) + " |"), std::string::npos);
    }

    // The listed command replays the play: the bot hooks a fish at the same moment and never
    // lands it; the soft-lock falls in the first frame past 45 s of fighting.
    const json& lock = report["softLocks"][1];
    std::string replay = lock["replay"];
    ASSERT_EQ(replay.rfind("reelcraft play ", 0), 0u) << replay;
    EXPECT_NE(replay.find(" --content " + options_.setup.contentDir.string()), std::string::npos)
        << replay;
    replay.replace(0, std::string("reelcraft").size(), REELCRAFT_BINARY);
    const std::string fresh = "\"$(mktemp -d)\"";
    const size_t at = replay.find(fresh);
    ASSERT_NE(at, std::string::npos) << replay;
    replay.replace(at, fresh.size(), (root_ / "replay-data").string());
    int code = -1;
    const std::string timeline = RunShell(replay + " 2>&1", code);
    EXPECT_EQ(code, 1) << timeline;
    EXPECT_EQ(timeline.find("landed"), std::string::npos) << timeline;
    const size_t bite = timeline.find("  level 1  bite: ");
    ASSERT_NE(bite, std::string::npos) << timeline;
    const size_t lineEnd = timeline.rfind('\n', bite);
    const size_t lineStart = lineEnd == std::string::npos ? 0 : lineEnd + 1;
    const double biteTime = std::stod(timeline.substr(lineStart, bite - lineStart));
    const double fought = lock["at"].get<double>() - biteTime;
    // The timeline shows hundredths: +-0.005 s, less than the frame that tells the two apart.
    EXPECT_GT(fought, 45 - 0.005) << timeline;
    EXPECT_LE(fought, 45 + 1.0 / 60 + 0.005) << timeline;
}

TEST_F(BalanceTest, ABaitThatIsNotThereStopsTheRunBeforeAnyPlay) {
    options_.baits = {"assets/bait/no_such_bait.json"};
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(err_.str().find("no_such_bait.json"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(options_.outDir / "report.md"));
}

}  // namespace
