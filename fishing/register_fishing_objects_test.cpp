// The rod and float read from a scene by their field names, and their state reads back by name for
// scenarios.
#include "fishing/register_fishing_objects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/type_registration.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/register_engine.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"
#include "fishing/float/fishing_float.h"
#include "fishing/rod/fishing_rod.h"

namespace Reelcraft::Fishing {
namespace {

// "_lineAttachment" and "_floatRepresentation" refer to child objects by id, so loading has to
// resolve references as well as plain values. "_maxLineLength" is left out on purpose to check its
// default.
constexpr const char* kScene = R"({
  "objects": [
    {"id": "rod", "name": "Rod", "components": [
      {"type": "FishingRod", "fields": {
        "_line": {"_lineAttachment": {"ref": "tip"}, "_resolutionRange": [30, 8],
                  "_simulateGravity": -0.5, "_color": [1, 0, 0, 1], "_width": 0.01},
        "_lineStatus": {"_maxLineLoad": 25, "_overLoadDuration": 3},
        "_isLineBreakable": false, "_baseAttractSpeed": 6, "_angleRange": [-90, 90]}}],
     "children": [{"id": "tip", "name": "Tip", "position": [0, 0, 1]}]},
    {"id": "float", "name": "Float", "components": [
      {"type": "FishingFloat", "fields": {
        "_fishingFloatLayerMask": 256, "_checkerRadius": 0.1, "_enableFloatAnim": true,
        "_fishingFloatAnimationSettings": {
          "_floatRepresentation": {"ref": "bob"},
          "_floatAnimationCurve": {"keys": [[0, 0], [1, 1]], "post": "loop"},
          "_animForce": 0.2, "_animSpeed": 0.5}}}],
     "children": [{"id": "bob", "name": "Bob"}]}
  ]
})";

// Loads the scene from a real file, compares the fields with the JSON, then goes the other way: it
// changes the rod in code and reads it back through the registry by name.
TEST(RegisterFishingObjects, SceneFieldsReadByNameAndStateReadsBack) {
    app::EnsureTypesRegistered();
    engine::World world;
    const auto file = std::filesystem::temp_directory_path() / "reelcraft_fishing_objects.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(file) << kScene;
    // Created before the load so that it catches what the load logs; an unknown or misread field
    // would otherwise pass unnoticed.
    engine::CapturingLog log;
    ASSERT_TRUE(world.LoadSceneFile(file, "fishing_objects", 0));
    std::filesystem::remove(file);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    auto* rod = world.FindByPath("Rod")->GetComponent<Rod::FishingRod>();
    ASSERT_NE(rod, nullptr);
    EXPECT_EQ(rod->_line._lineAttachment.Get(), world.FindByPath("Rod/Tip"));
    EXPECT_EQ(rod->_line._resolutionRange.x, 30.0f);
    EXPECT_EQ(rod->_line._simulateGravity, -0.5f);
    EXPECT_EQ(rod->_line._color.g, 0.0f);
    EXPECT_EQ(rod->_lineStatus._maxLineLoad, 25.0f);
    EXPECT_EQ(rod->_lineStatus._maxLineLength, 15.0f) << "left out: keeps its default";
    EXPECT_FALSE(rod->_isLineBreakable);
    EXPECT_EQ(rod->_angleRange.y, 90.0f);

    auto* fishingFloat = world.FindByPath("Float")->GetComponent<Float::FishingFloat>();
    ASSERT_NE(fishingFloat, nullptr);
    // 256 is 1 << 8, a mask with only bit 8 set.
    EXPECT_EQ(fishingFloat->_fishingFloatLayerMask.value, 256u);
    EXPECT_EQ(fishingFloat->_fishingFloatAnimationSettings._floatRepresentation.Get(),
              world.FindByPath("Float/Bob"));
    EXPECT_EQ(fishingFloat->_fishingFloatAnimationSettings._animSpeed, 0.5f);

    // Set in code and not in the scene, so the value read below can only come from the live
    // object.
    rod->_lineStatus._currentLineLoad = 12.5f;
    engine::Json value;
    std::string error;
    ASSERT_TRUE(engine::ReadField(*rod, "_lineStatus", value, error)) << error;
    EXPECT_EQ(value["_currentLineLoad"].get<float>(), 12.5f);
    // Only that these names can be read is checked here, not what they hold.
    for (const char* field : {"Rod", "_fishingFloat", "_lootCaught", "_smoothedBend"})
        EXPECT_TRUE(engine::ReadField(*rod, field, value, error)) << error;
    ASSERT_TRUE(engine::ReadField(*fishingFloat, "canMove", value, error)) << error;
    EXPECT_TRUE(value.get<bool>());

    // Arguments go in as a JSON array, one element per parameter; the flag checked afterwards
    // shows that the call reached this rod.
    ASSERT_TRUE(engine::CallOperation(*rod, "LootCaught", engine::Json::array({true}), error))
        << error;
    EXPECT_TRUE(rod->_lootCaught);
}

// Tries both limits and the values just outside them: 0 and 100 must load, -1 and 101 must not. A
// refused asset has to fail the whole scene load with one message that names the file, the field
// and the value.
TEST(RegisterFishingObjects, ABiteProbabilityOutsideZeroToAHundredIsALoadErrorNamingIt) {
    app::EnsureTypesRegistered();
    const auto dir = std::filesystem::temp_directory_path() / "reelcraft_catch_odds";
    std::filesystem::create_directories(dir / "assets");
    struct Case {
        int rare;
        bool loads;
    };
    for (const Case c :
         {Case{-1, false}, Case{0, true}, Case{100, true}, Case{101, false}, Case{250, false}}) {
        // Adds the probability to any failure message, so the failing case can be told from the
        // others.
        SCOPED_TRACE(c.rare);
        engine::WorldOptions options;
        // The scene names its asset by a path relative to this directory.
        options.contentDir = dir;
        engine::World world(std::move(options));
        // The + 1 keeps a minus sign out of the file name: -1 gives odds_0.json and 250 gives
        // odds_251.json. Each case has its own asset file.
        const std::string asset = "assets/odds_" + std::to_string(c.rare + 1) + ".json";
        std::ofstream(dir / asset) << R"({"type": "CatchProbabilityData", "fields": {
            "_commonProbability": 5, "_rareProbability": )"
                                   << c.rare << "}}";
        // The same scene file is overwritten for each case and points at that case's asset.
        std::ofstream(dir / "angler.json")
            << R"({"objects": [{"name": "Angler", "components": [{"type": "FishingSystem",
                  "fields": {"_advanced": {"_catchProbabilityData": ")"
            << asset << R"("}}}]}]})";
        engine::CapturingLog log;
        EXPECT_EQ(world.LoadSceneFile(dir / "angler.json", "angler", 0), c.loads);
        if (c.loads) {
            auto* system = world.FindByPath("Angler")->GetComponent<FishingSystem>();
            ASSERT_TRUE(system->_advanced._catchProbabilityData);
            EXPECT_EQ(system->_advanced._catchProbabilityData->_rareProbability, c.rare);
            continue;
        }
        // Exactly one line: the bad value must not set off further errors.
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& error = log.lines().front().text;
        EXPECT_NE(error.find(asset), std::string::npos) << error;
        EXPECT_NE(error.find("_rareProbability"), std::string::npos) << error;
        EXPECT_NE(error.find("is " + std::to_string(c.rare) + ", outside the limits of 0 to 100"),
                  std::string::npos)
            << error;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Reelcraft::Fishing
