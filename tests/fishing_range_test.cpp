// The fishing range played end to end through the buttons only: cast, bite, fight and landing;
// a line held at full load until it breaks; and the lake's loot as the scene ships it.
#include <gtest/gtest.h>

#include <functional>

#include "app/type_registration.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"
#include "fishing/float/fishing_float.h"
#include "fishing/loot/fishing_loot.h"
#include "fishing/rod/fishing_rod.h"

namespace {

using Reelcraft::Fishing::FishingSystem;
using Reelcraft::Fishing::Float::FishingFloat;
using Reelcraft::Fishing::Rod::FishingRod;

constexpr float kDt = 1.0f / 60.0f;

struct TypesRegistered {
    TypesRegistered() { app::EnsureTypesRegistered(); }
};

class FishingRangeTest : public ::testing::Test {
protected:
    TypesRegistered registered;
    engine::CapturingLog log;
    engine::World world;
    FishingSystem* system = nullptr;
    FishingRod* rod = nullptr;

    void SetUp() override {
        ASSERT_TRUE(world.LoadSceneNow("fishing_range")) << LogText();
        engine::Object* angler = world.FindByPath("Angler");
        ASSERT_NE(angler, nullptr);
        system = angler->GetComponent<FishingSystem>();
        rod = system ? system->_fishingRod.Get() : nullptr;
        ASSERT_NE(rod, nullptr);
        ASSERT_EQ(ErrorCount(), 0) << LogText();
    }

    int ErrorCount() const {
        int errors = 0;
        for (const engine::LogLine& line : log.lines())
            if (line.level == engine::LogLevel::Error) ++errors;
        return errors;
    }

    std::string LogText() const {
        std::string text;
        for (const engine::LogLine& line : log.lines())
            text += std::string(engine::LogLevelName(line.level)) + ": " + line.text + "\n";
        return text;
    }

    engine::Object* Float() const { return rod->_fishingFloat.Get(); }

    // Steps frames until the condition holds; false when `seconds` pass first.
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame) {
            if (condition()) return true;
            world.Step(kDt);
        }
        return condition();
    }

    // Holds "Fire1" for a second and releases it; the float flies and settles on the lake.
    void CastOntoTheLake() {
        world.input().SetButton("Fire1", true);
        world.RunSeconds(1.0f, kDt);
        EXPECT_NEAR(system->_currentCastForce, 4.0f, 0.1f);
        world.input().SetButton("Fire1", false);
        world.Step(kDt);  // the frame that reads the release
        world.Step(kDt);  // the frame that acts on it: the launch delay starts
        ASSERT_TRUE(system->_castFloat);
        int delayFrames = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                ++delayFrames;
                return Float() != nullptr;
            },
            1.0f));
        EXPECT_NEAR((delayFrames - 1) * kDt, 0.3f, 2 * kDt);
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* fishingFloat = Float()->GetComponent<FishingFloat>();
                return fishingFloat->waterObject() == world.FindByPath("Lake");
            },
            5.0f));
    }

    void WaitForBite() {
        ASSERT_TRUE(RunUntil([&] { return system->_advanced._caughtLoot; }, 120.0f));
    }
};

TEST_F(FishingRangeTest, ACastFishIsHookedReeledInAndLanded) {
    world.random().Seed(8);
    CastOntoTheLake();
    const float castDistance =
        engine::Distance(Float()->transform().position(), system->transform().position());
    EXPECT_GT(castDistance, 8.0f);

    WaitForBite();
    // The loot is chosen in the bite's own frame, within what the worm allows.
    const auto loot = system->_advanced._caughtLootData;
    ASSERT_TRUE(loot);
    ASSERT_EQ(loot->_lootType, Reelcraft::Fishing::LootData::LootType::Fish);
    EXPECT_LE(static_cast<int>(loot->_lootTier), 1);
    EXPECT_GE(system->_advanced._lootWeight, loot->_weightRange._minWeight);
    EXPECT_LE(system->_advanced._lootWeight, loot->_weightRange._maxWeight);
    EXPECT_EQ(system->_bait, nullptr);
    EXPECT_TRUE(system->hasCaught);

    // Reel like a player: ease off when the line load climbs, pull again once it has eased.
    float closest = castDistance;
    engine::Vector3 lastFloat = Float()->transform().position();
    bool reeling = true;
    const bool landed = RunUntil(
        [&] {
            if (!Float()) return true;
            lastFloat = Float()->transform().position();
            closest =
                engine::Min(closest, engine::Distance(lastFloat, system->transform().position()));
            const float load = rod->_lineStatus._currentLineLoad;
            if (load > 14) reeling = false;
            if (load < 4) reeling = true;
            world.input().SetButton("Fire2", reeling);
            return false;
        },
        90.0f);
    world.input().SetButton("Fire2", false);
    ASSERT_TRUE(landed);
    EXPECT_FALSE(rod->_lineStatus._isLineBroken);
    EXPECT_LE(closest, system->_catchDistance + 0.1f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Zovir Devir"), 1);
    EXPECT_FALSE(system->_advanced._caughtLoot);
    EXPECT_FALSE(system->_advanced._caughtLootData);
    EXPECT_FALSE(rod->_lootCaught);
    // The fish swam the path laid out where it was hooked.
    EXPECT_TRUE(system->_fishingFloatPathfinder._isFirstPathSaved);
    EXPECT_EQ(system->_fishingFloatPathfinder._savedPathData.size(), 5u);

    // The loot's own object appears above the float and flies towards the angler.
    const std::string templateName = loot->_lootPrefab.document->at("objects")[0].at("name");
    engine::Object* spawned = world.FindByPath(templateName);
    ASSERT_NE(spawned, nullptr) << templateName;
    EXPECT_LT(engine::Distance(spawned->transform().position(), lastFloat + engine::Vector3::Up()),
              0.3f);
    const engine::Vector3 velocity = spawned->GetComponent<engine::Rigidbody>()->velocity();
    const engine::Vector3 toAngler = system->transform().position() - lastFloat;
    EXPECT_GT(engine::Dot(velocity, toAngler), 0.0f);
    EXPECT_GT(velocity.y, 0.0f);
    EXPECT_EQ(ErrorCount(), 0) << LogText();

    // Ready for the next cast.
    CastOntoTheLake();
}

TEST_F(FishingRangeTest, ALineHeldAtFullLoadBreaksAndBlocksCastingUntilMended) {
    world.random().Seed(8);
    CastOntoTheLake();
    WaitForBite();
    ASSERT_TRUE(system->_advanced._caughtLootData);

    // Turn the rod away from the float: the load angle sits at its 110-degree cap.
    engine::Object& rodObject = rod->object();
    rodObject.transform().SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    world.input().SetButton("Fire2", true);
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            return rod->_lineStatus._currentLineLoad >= rod->_lineStatus._maxLineLoad;
        },
        3.0f));
    // 110 degrees x 0.25 = 27.5 load per second: 20 after about 0.73 s (two frames of input lag).
    EXPECT_NEAR((frames - 1) * kDt, 0.73f + 2 * kDt, 2 * kDt);
    EXPECT_TRUE(Float());

    frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            return rod->_lineStatus._isLineBroken;
        },
        3.0f));
    EXPECT_NEAR((frames - 1) * kDt, 2.0f, 2 * kDt);
    EXPECT_FALSE(Float());
    EXPECT_FALSE(system->_advanced._caughtLoot);
    EXPECT_EQ(rod->_lineStatus._currentLineLoad, 0);
    world.input().SetButton("Fire2", false);
    rodObject.transform().SetLocalRotation(engine::Quaternion::Euler(7, 0, 0));

    // A broken line casts nothing.
    world.input().SetButton("Fire1", true);
    world.RunSeconds(1.0f, kDt);
    world.input().SetButton("Fire1", false);
    world.RunSeconds(1.0f, kDt);
    EXPECT_FALSE(Float());
    EXPECT_FALSE(system->_castFloat);
    EXPECT_EQ(system->_currentCastForce, 0);

    std::string error;
    ASSERT_TRUE(engine::CallOperation(*system, "FixFishingLine", nullptr, error)) << error;
    EXPECT_FALSE(rod->_lineStatus._isLineBroken);
    CastOntoTheLake();
}

TEST_F(FishingRangeTest, TheLakeHoldsEveryTierAndEachLootLandsAsAThrowableObject) {
    using Reelcraft::Fishing::LootData::LootType;
    auto* lake = world.FindByPath("Lake")->GetComponent<Reelcraft::Fishing::Loot::FishingLoot>();
    ASSERT_NE(lake, nullptr);
    bool tiers[5] = {};
    bool types[2] = {};
    for (const auto& loot : lake->GetFishingLoot()) {
        ASSERT_TRUE(loot);
        const int tier = static_cast<int>(loot->_lootTier);
        ASSERT_TRUE(tier >= 0 && tier < 5) << loot->_lootName;
        tiers[tier] = true;
        types[loot->_lootType == LootType::Item ? 1 : 0] = true;
        EXPECT_GT(loot->_lootRarity, 0) << loot->_lootName;
        EXPECT_FALSE(loot->_lootDescription.empty()) << loot->_lootName;
        EXPECT_LT(loot->_weightRange._minWeight, loot->_weightRange._maxWeight) << loot->_lootName;

        engine::Object* spawned = world.Instantiate(loot->_lootPrefab, {0, 2, 0}, {});
        ASSERT_NE(spawned, nullptr) << loot->_lootName;
        EXPECT_NE(spawned->GetComponent<engine::Rigidbody>(), nullptr) << loot->_lootName;
        EXPECT_NE(spawned->GetComponentInChildren<engine::Collider>(), nullptr) << loot->_lootName;
        EXPECT_NE(spawned->GetComponentInChildren<engine::MeshRenderer>(), nullptr)
            << loot->_lootName;
        world.Destroy(spawned);
    }
    for (bool present : tiers) EXPECT_TRUE(present);
    EXPECT_TRUE(types[0] && types[1]);
    EXPECT_EQ(ErrorCount(), 0) << LogText();
}

}  // namespace
