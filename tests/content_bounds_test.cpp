// Content that would stall play or make it impossible is refused when the scene loads, with one
// error line naming the file, the object and the field. Each case edits a copy of the shipped
// content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/type_registration.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Sets `key` to `value` wherever it appears in `node`; returns how many places it changed.
int SetEverywhere(Json& node, const std::string& key, const Json& value) {
    // The count lets a case assert that its edit found a target: 0 means the key is gone from the
    // content and the case would test nothing.
    int changed = 0;
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == key) {
                // The value is replaced whole and not searched, so the same key nested inside the
                // old value is neither changed nor counted.
                it.value() = value;
                ++changed;
            } else {
                changed += SetEverywhere(it.value(), key, value);
            }
        }
    } else if (node.is_array()) {
        for (Json& item : node) changed += SetEverywhere(item, key, value);
    }
    return changed;
}

// Gives each test its own full copy of the content to spoil. Edit rewrites one file of the copy,
// and LoadError then loads a scene from it in a fresh world, so no engine state carries over
// between loads.
class ContentBoundsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app::EnsureTypesRegistered(); }

    ContentBoundsTest()
        : dir_(fs::temp_directory_path() / ("reelcraft-bounds-" + std::to_string(::getpid()))) {
        // A recursive copy without an overwrite option fails on files that already exist, so
        // whatever stands at this path has to go first.
        fs::remove_all(dir_);
        fs::copy(REELCRAFT_CONTENT_DIR, dir_, fs::copy_options::recursive);
    }
    ~ContentBoundsTest() override { fs::remove_all(dir_); }

    void Edit(const std::string& file, const std::function<void(Json&)>& change) {
        // The temporary input stream closes at the end of this statement, before the output stream
        // below truncates the same file. A missing file makes the parse throw, so a mistyped path
        // can't pass unnoticed.
        Json doc = Json::parse(std::ifstream(dir_ / file));
        change(doc);
        std::ofstream(dir_ / file) << doc.dump(1);
    }

    // The one error line of loading `scene` from the edited copy; "" when it loads.
    std::string LoadError(const std::string& scene) {
        // Declared before the world, so it exists while the world is built and is destroyed after
        // it.
        engine::CapturingLog log;
        engine::WorldOptions options;
        options.contentDir = dir_;
        engine::World world(std::move(options));
        const bool loaded = world.LoadSceneNow(scene);
        int errors = 0;
        std::string line;
        for (const engine::LogLine& entry : log.lines()) {
            if (entry.level != engine::LogLevel::Error) continue;
            ++errors;
            line = entry.text;
        }
        // Checks both ways: a scene that loads logs no error, and a refused one logs exactly one.
        // Lines of other levels don't count.
        EXPECT_EQ(errors, loaded ? 0 : 1) << line;
        return loaded ? "" : line;
    }

    fs::path dir_;
};

// The shipped untimed levels carry a time of 0, which only a timed level may not have.
TEST_F(ContentBoundsTest, TheShippedContentLoads) {
    // The baseline for the cases below: both scenes they load are among these, so a refusal there
    // comes from the edit.
    for (const char* scene : {"08_GamePlay", "fishing_range", "physics_demo"}) {
        EXPECT_EQ(LoadError(scene), "") << scene;
    }
}

TEST_F(ContentBoundsTest, ValuesThatStallOrSpoilPlayAreRefusedNamingTheFileObjectAndField) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(Json&)> change;
        const char* scene;
        std::vector<std::string> words;  // all in the one error line
    };
    const Case cases[] = {
        {"a line of ten billion points",
         "templates/angler.json",
         [](Json& d) {
             // The braces make a JSON array of two numbers; here the first is out of range, in the
             // next case the second.
             EXPECT_EQ(SetEverywhere(d, "_resolutionRange", {1e10, 10}), 1);
         },
         "fishing_range",
         {"templates/angler.json", "FishingRod._line", "_resolutionRange",
          "outside the limits of 0 to 1000"}},
        {"a line just past the limit",
         "templates/angler.json",
         [](Json& d) {
             // 40 lies within 0 to 1000 and 1001 is one past it, so the message has to quote the
             // second number.
             SetEverywhere(d, "_resolutionRange", {40, 1001});
         },
         "fishing_range",
         {"_resolutionRange", "is 1001"}},
        {"no catch can ever bite",
         "assets/catch_probability.json",
         [](Json& d) {
             // The refusal needs all five at 0, so each key is checked to have been found once;
             // one missed key could leave a catch possible.
             for (const char* key :
                  {"_commonProbability", "_uncommonProbability", "_rareProbability",
                   "_epicProbability", "_legendaryProbability"})
                 EXPECT_EQ(SetEverywhere(d, key, 0), 1) << key;
         },
         "fishing_range",
         {"assets/catch_probability.json", "all are 0"}},
        {"a loot of rarity 0",
         "assets/loot/carp.json",
         [](Json& d) { EXPECT_EQ(SetEverywhere(d, "_lootRarity", 0), 1); },
         "08_GamePlay",
         {"assets/loot/carp.json", "_lootRarity", "rarity above 0"}},
        {"a loot of negative rarity",
         "assets/loot/carp.json",
         [](Json& d) { SetEverywhere(d, "_lootRarity", -3); },
         "08_GamePlay",
         {"_lootRarity", "is -3.0"}},
        {"a collider of no height",
         "templates/scenery/tree.json",
         [](Json& d) { EXPECT_GE(SetEverywhere(d, "height", 0), 1); },
         "08_GamePlay",
         {"templates/scenery/tree.json", "CapsuleCollider", "'height'"}},
        {"a timed level of no time",
         "scenes/08_GamePlay.json",
         [](Json& d) {
             // Stops the walk after the first level that has the field, so just one level is
             // spoiled.
             bool done = false;
             std::function<void(Json&)> walk = [&](Json& n) {
                 if (done) return;
                 if (n.is_object() && n.contains("IfLevelConsistTime")) {
                     n["IfLevelConsistTime"] = true;
                     // A time of 0 is refused only together with the flag set above.
                     n["LevelsTime"] = 0;
                     done = true;
                     return;
                 }
                 // Iterating a JSON number, string or boolean yields that value itself, so without
                 // this check the walk would call itself on it forever.
                 if (n.is_structured())
                     for (Json& child : n) walk(child);
             };
             walk(d);
             EXPECT_TRUE(done);
         },
         "08_GamePlay",
         {"scenes/08_GamePlay.json", "AllLevelsData", "LevelsTime", "above 0"}},
        {"a position a thousand kilometres out",
         "scenes/fishing_range.json",
         [](Json& d) {
             // One metre past the limit, on one axis only.
             d["objects"][0]["position"] = {0, 0, 1000001};
         },
         "fishing_range",
         {"scenes/fishing_range.json", "field 'position'", "beyond 1000000 m"}},
        {"a mirrored object",
         "scenes/fishing_range.json",
         [](Json& d) {
             d["objects"][0]["scale"] = {1, -1, 1};
         },
         "fishing_range",
         {"scenes/fishing_range.json", "field 'scale'", "negative"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from unedited content; otherwise an earlier case's fault could be the
        // one reported, as the first two edit the same file.
        fs::remove_all(dir_);
        fs::copy(REELCRAFT_CONTENT_DIR, dir_, fs::copy_options::recursive);
        Edit(c.file, c.change);
        const std::string error = LoadError(c.scene);
        // If the scene loads after all, the error is empty and every word fails here, while the
        // remaining cases still run.
        for (const std::string& word : c.words) {
            EXPECT_NE(error.find(word), std::string::npos) << word << " in: " << error;
        }
    }
    // The limits themselves are allowed.
    fs::remove_all(dir_);
    fs::copy(REELCRAFT_CONTENT_DIR, dir_, fs::copy_options::recursive);
    // Both ends of 0 to 1000, and below both ends of the position range. One load covers the two
    // edits, since this scene reads both files.
    Edit("templates/angler.json", [](Json& d) { SetEverywhere(d, "_resolutionRange", {1000, 0}); });
    Edit("scenes/fishing_range.json", [](Json& d) {
        d["objects"][0]["position"] = {-1000000, 0, 1000000};
    });
    EXPECT_EQ(LoadError("fishing_range"), "");
}

}  // namespace
