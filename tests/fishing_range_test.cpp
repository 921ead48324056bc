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

// Seed 8: the worm's first bite comes about 12 s after the cast and hooks a perch, a Common fish
// (seeds 3, 6 and 7 hook an item, the tin can, instead).
constexpr uint32_t kPerchSeed = 8;

TEST_F(FishingRangeTest, ACastFishIsHookedReeledInAndLanded) {
    world.random().Seed(kPerchSeed);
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
    world.random().Seed(kPerchSeed);
    CastOntoTheLake();
    WaitForBite();
    ASSERT_TRUE(system->_advanced._caughtLootData);

    // Turn the rod away from the float: the load angle sits at its 110-degree cap.
    engine::Object& rodObject = rod->object();
    rodObject.transform().SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    // Frames of 1/64 s from here: their sums are exact, so the break is pinned to its frame.
    constexpr float kExactDt = 1.0f / 64;
    world.input().SetButton("Fire2", true);
    int frames = 0;
    while (rod->_lineStatus._currentLineLoad < rod->_lineStatus._maxLineLoad && frames < 192) {
        world.Step(kExactDt);
        ++frames;
    }
    // 110 degrees x 0.25 = 27.5 load per second: 20 after about 0.73 s (two frames of input lag).
    EXPECT_NEAR(frames * kExactDt, 0.73f + 2 * kExactDt, 2 * kExactDt);
    EXPECT_TRUE(Float());

    // The frame that filled the line counted 1/64 s of overload: the 127th frame at full load
    // ends 1/64 s short of the 2 s limit, and the 128th reaches it.
    for (int atFullLoad = 2; atFullLoad <= 127; ++atFullLoad) world.Step(kExactDt);
    EXPECT_FALSE(rod->_lineStatus._isLineBroken) << "the last frame before the limit";
    EXPECT_TRUE(Float());
    world.Step(kExactDt);
    EXPECT_TRUE(rod->_lineStatus._isLineBroken) << "the first frame at the limit";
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

TEST_F(FishingRangeTest, ARecastIsNotPulledBackByTheLengthOfTheLastLine) {
    world.random().Seed(kPerchSeed);
    CastOntoTheLake();
    WaitForBite();
    // The fish has run 18 m out, beyond the line's 15 m, when the attempt is stopped.
    const engine::Vector3 angler = system->transform().position();
    Float()->transform().SetPosition({angler.x, 0.04f, angler.z + 18});
    world.Step(kDt);
    ASSERT_GT(rod->_lineStatus._currentLineLength, rod->_lineStatus._maxLineLength);
    system->ForceStopFishing();
    EXPECT_EQ(rod->_lineStatus._currentLineLength, 0.0f);

    // Without the fishing spot the float flies as thrown: launched with (forward + up) x 8 from
    // a rod tilted 7 degrees down, (0, 8 (1 - sin 7), 8 cos 7) = (0, 7.03, 7.94) m/s.
    world.FindByPath("FishingSpot")->SetActive(false);
    world.input().SetButton("Fire1", true);
    world.RunSeconds(1.0f, kDt);
    world.input().SetButton("Fire1", false);
    ASSERT_TRUE(RunUntil([&] { return Float() != nullptr; }, 1.0f));
    world.Step(kDt);  // the float's first frame in the air, line limit included
    const engine::Vector3 v = Float()->GetComponent<engine::Rigidbody>()->velocity();
    // Less the drag and gravity of its first physics steps; pulled back by the old line's length
    // it would be heading for the angler at about -4.6 m/s.
    EXPECT_NEAR(v.x, 0.0f, 0.05f);
    EXPECT_GT(v.z, 7.5f);
    EXPECT_LT(v.z, 7.94f);
    EXPECT_GT(v.y, 6.4f);
    EXPECT_LT(v.y, 7.03f);
    ASSERT_TRUE(RunUntil(
        [&] {
            return Float()->GetComponent<FishingFloat>()->waterObject() == world.FindByPath("Lake");
        },
        5.0f))
        << "landed on the lake, not the beach";
}

TEST_F(FishingRangeTest, AnAnglerSwitchedOffDuringTheLaunchDelayCastsNothingAndCastsAgainAfter) {
    engine::Object& angler = system->object();
    for (const bool wholeAngler : {true, false}) {
        SCOPED_TRACE(wholeAngler ? "angler deactivated" : "controller disabled");
        world.input().SetButton("Fire1", true);
        world.RunSeconds(1.0f, kDt);
        world.input().SetButton("Fire1", false);
        world.Step(kDt);
        world.Step(kDt);
        ASSERT_TRUE(system->_castFloat) << "in the 0.3 s launch delay";
        if (wholeAngler) {
            angler.SetActive(false);
        } else {
            system->SetEnabled(false);
        }
        world.RunSeconds(0.5f, kDt);
        if (wholeAngler) {
            angler.SetActive(true);
        } else {
            system->SetEnabled(true);
        }
        EXPECT_FALSE(system->_castFloat);
        world.RunSeconds(0.5f, kDt);
        EXPECT_FALSE(Float()) << "the stopped launch throws nothing later";
        CastOntoTheLake();
        system->ForceStopFishing();
        world.Step(kDt);
    }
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
