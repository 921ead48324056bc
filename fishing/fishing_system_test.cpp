// The fishing controller on small hand-built rigs: casting, the bite roll, the loot choice and
// the stops. The reel step on a real float is covered in fishing_system_reel_test.cpp.
#include "fishing/fishing_system.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system_test_rig.h"
#include "fishing/rod/fishing_rod.h"

namespace Reelcraft::Fishing {
namespace {

using LootData::LootTier;
using testing::FishingRig;
using testing::MakeBait;
using testing::MakeLoot;

constexpr float kDt = 1.0f / 60.0f;

// Each test gets a fresh copy of the rig, so input, script and rod state never carry over from one
// test to the next.
class FishingSystemTest : public FishingRig {};

// ---- casting ------------------------------------------------------------------------------------

TEST_F(FishingSystemTest, ChargingClimbsAtTheChargeRateAndStopsAtTheMaximum) {
    world.input().SetButton("Fire1", true);
    world.RunSeconds(1.0f, 0.25f);  // exact steps: 4 per second
    // The first frame acts on last frame's (false) input.
    EXPECT_FLOAT_EQ(system->_currentCastForce, 3.0f);
    // Twenty more charging frames at 1 each would bring the 3 to 23; the value has to stop at 20.
    world.RunSeconds(5.0f, 0.25f);
    EXPECT_FLOAT_EQ(system->_currentCastForce, 20.0f);
    // Holding the button only charges. The float comes after the release, so there must be none
    // yet.
    EXPECT_FALSE(rod->_fishingFloat);
}

TEST_F(FishingSystemTest, ReleaseLaunchesOneFloatAfterTheDelayWhateverWasCharged) {
    world.input().SetButton("Fire1", true);
    world.RunFrames(2, kDt);  // one frame of charging
    world.input().SetButton("Fire1", false);
    // The first of these frames still acts on the held button; the second sees it released, clears
    // the charge and sets _castFloat.
    world.RunFrames(2, kDt);  // the release frame starts the delay
    EXPECT_TRUE(system->_castFloat);
    EXPECT_FLOAT_EQ(system->_currentCastForce, 0.0f);

    // Pressing again during the delay charges nothing and queues no second float.
    world.input().SetButton("Fire1", true);
    world.RunFrames(10, kDt);
    EXPECT_FLOAT_EQ(system->_currentCastForce, 0.0f);
    world.input().SetButton("Fire1", false);
    world.RunFrames(6, kDt);
    EXPECT_FALSE(rod->_fishingFloat);  // 16 frames: not yet 0.3 s
    // Now 19 frames have passed since the release, 19 / 60 = 0.317 s, which is past the delay.
    world.RunFrames(3, kDt);

    ASSERT_TRUE(rod->_fishingFloat);
    EXPECT_FALSE(system->_castFloat);
    EXPECT_EQ(CountFloats(), 1);
    // A second float queued by the press during the delay would appear within this second.
    world.RunSeconds(1.0f, kDt);
    EXPECT_EQ(CountFloats(), 1);
}

TEST_F(FishingSystemTest, ABrokenLineOrAMissingRodTipBlocksCasting) {
    rod->_lineStatus._isLineBroken = true;
    HoldAndRelease("Fire1", 0.5f);
    world.RunSeconds(0.5f, kDt);
    EXPECT_FALSE(rod->_fishingFloat);
    EXPECT_FLOAT_EQ(system->_currentCastForce, 0.0f);

    // Only the broken flag stood in the way: once it is cleared, the same button sequence casts.
    system->FixFishingLine();
    EXPECT_FALSE(rod->_lineStatus._isLineBroken);
    HoldAndRelease("Fire1", 0.5f);
    world.RunSeconds(0.5f, kDt);
    EXPECT_TRUE(rod->_fishingFloat);

    // The float of the last cast has to go first, or the final check could not tell an old float
    // from a new one.
    system->ForceStopFishing();
    world.Destroy(rod->_line._lineAttachment.Get());
    world.RunFrames(1, kDt);
    HoldAndRelease("Fire1", 0.5f);
    world.RunSeconds(0.5f, kDt);
    EXPECT_FALSE(rod->_fishingFloat);
    // A blocked cast must not stay pending either, or it would launch as soon as a tip was there
    // again.
    EXPECT_FALSE(system->_castFloat);
    EXPECT_FLOAT_EQ(system->_currentCastForce, 0.0f);
}

TEST_F(FishingSystemTest, WithoutARodInputIsStillReadAndTheReelSoundFollowsIt) {
    system->_fishingRod = nullptr;
    engine::Object* reelSound = world.CreateObject("ReelSound");
    system->ReelSound = reelSound;
    world.input().SetButton("Fire2", true);
    // One frame is enough here: the attract input is read and the sound switched within the same
    // frame, while charging acts on the input of the frame before.
    world.RunFrames(1, kDt);
    EXPECT_TRUE(system->_attractInput);
    EXPECT_TRUE(reelSound->activeSelf());
    world.input().SetButton("Fire2", false);
    world.RunFrames(1, kDt);
    EXPECT_FALSE(system->_attractInput);
    EXPECT_FALSE(reelSound->activeSelf());
}

// ---- bite roll ----------------------------------------------------------------------------------

TEST(CatchChance, ScalesFromThirtyPercentAtTheFeetToFullAtTheDistanceFactor) {
    struct Case {
        float probability, distance, factor;
        int chance;
    };
    // The share grows in a straight line, so halfway to the factor it is 65 %: 45 x 0.65 = 29.25
    // gives 29. Fractions are cut off, not rounded: 12 x 0.3 = 3.6 gives 3. A factor of zero or
    // below counts as standing at the feet, so 45 gives 13 both at 50 m and at 3 m.
    const Case cases[] = {
        {5, 0, 10, 1},
        {5, 5, 10, 3},
        {5, 10, 10, 5},
        {12, 0, 10, 3},
        {12, 5, 10, 7},
        {12, 30, 10, 12},
        {22, 0, 10, 6},
        {22, 5, 10, 14},
        {35, 0, 10, 10},
        {35, 5, 10, 22},
        {45, 0, 10, 13},
        {45, 5, 10, 29},
        {45, 10, 10, 45},
        {45, 50, 0, 13},
        {45, 3, -2, 13},
        // Far outside any content: the conversion saturates instead of overflowing.
        {1e12f, 10, 10, std::numeric_limits<int>::max()},
        {-1e12f, 10, 10, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 10, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FishingSystem::CalculateProbabilityValueByCastDistance(c.probability, c.distance,
                                                                         c.factor),
                  c.chance)
            << c.probability << " at " << c.distance << " m, factor " << c.factor;
    }
}

// Script value that makes Range(1, 100) come out as `roll`.
float RollOf(int roll) {
    // The half aims at the middle of one of 99 equal slots, so float rounding cannot tip the value
    // into the next one. Roll 46 gives 45.5 / 99 = 0.4596, and 0.4596 x 99 = 45.5 falls in the
    // slot that starts at 45, the 46th.
    return (static_cast<float>(roll - 1) + 0.5f) / 99.0f;
}

TEST_F(FishingSystemTest, ABiteRollPicksTheProbabilityByBaitAndCompares) {
    const engine::Vector3 angler{0, 0, 0};
    const engine::Vector3 atFeet{0, 0, 0};
    // At 12 m the built-in data gives the full probability: the legendary bait still bites on 45
    // and no longer on 46.
    const engine::Vector3 far{0, 0, 12};
    struct Case {
        BaitDataRef bait;
        CatchProbabilityRef data;
        engine::Vector3 at;
        int roll;
        bool bites;
    };
    auto custom = std::make_shared<CatchProbability::CatchProbabilityData>();
    custom->_rareProbability = 80;
    // With a factor of zero the share stays at 30 % even at 12 m, which is why the rare cases
    // below turn at 24 and not at 80.
    custom->_minSafeFishingDistanceFactor = 0;
    // The cases come in pairs around the limit: a roll equal to the chance bites, one above it
    // does not. The bait tier 7 lies outside the enum and has to give no bite even on the lowest
    // roll.
    const Case cases[] = {
        {nullptr, nullptr, atFeet, 1, true},
        {nullptr, nullptr, atFeet, 2, false},
        {MakeBait(BaitData::BaitTier::Legendary), nullptr, far, 45, true},
        {MakeBait(BaitData::BaitTier::Legendary), nullptr, far, 46, false},
        {MakeBait(BaitData::BaitTier::Rare), custom, far, 24, true},  // 30 % of 80
        {MakeBait(BaitData::BaitTier::Rare), custom, far, 25, false},
        {MakeBait(static_cast<BaitData::BaitTier>(7)), nullptr, far, 1, false},
    };
    for (const Case& c : cases) {
        world.random().Script({RollOf(c.roll)});
        EXPECT_EQ(system->CheckLootIsCatch(c.bait, c.data, angler, c.at), c.bites)
            << "roll " << c.roll;
        // An empty script shows that the check took exactly its one draw, so no value is left over
        // for the next case.
        EXPECT_EQ(world.random().ScriptedLeft(), 0u);
    }
}

TEST_F(FishingSystemTest, BiteChecksRunOncePerIntervalAndMarkTheAttempt) {
    // No frames run in this test. Each call to CheckingLoot takes its time step from here, so four
    // calls make one second.
    world.time().deltaTime = 0.25f;
    const uint64_t before = world.random().DrawCount();
    // Three calls add up to 0.75 s, which is short of the interval, so neither a draw nor a marked
    // attempt may show.
    for (int i = 0; i < 3; ++i) system->CheckingLoot(false, nullptr, nullptr, {}, {});
    EXPECT_EQ(world.random().DrawCount(), before);
    EXPECT_FALSE(system->hasCaught);
    // The fourth call completes the second and makes the roll. hasCaught is set by the attempt
    // itself, whether or not the roll bites.
    system->CheckingLoot(false, nullptr, nullptr, {}, {});
    EXPECT_EQ(world.random().DrawCount(), before + 1);
    EXPECT_TRUE(system->hasCaught);
    // The countdown starts over after a roll, so another full second brings one more draw and not
    // four.
    for (int i = 0; i < 4; ++i) system->CheckingLoot(false, nullptr, nullptr, {}, {});
    EXPECT_EQ(world.random().DrawCount(), before + 2);
    // A hooked loot stays hooked and stops the countdown.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(system->CheckingLoot(true, nullptr, nullptr, {}, {}));
    // Eight calls cover 2 s, which would have added two draws if the countdown were still running.
    EXPECT_EQ(world.random().DrawCount(), before + 2);
}

// ---- loot choice --------------------------------------------------------------------------------

TEST_F(FishingSystemTest, TheChoiceShufflesInPlaceThenDrawsOnceAmongTheAllowedLoot) {
    // The rarities add up to 100, so with every loot allowed each one is also the loot's share in
    // percent.
    auto perch = MakeLoot("Perch", LootTier::Common, 10);
    auto carp = MakeLoot("Carp", LootTier::Uncommon, 30);
    auto pike = MakeLoot("Pike", LootTier::Rare, 60);
    LootDataList water{perch, carp, pike};
    struct Case {
        BaitData::BaitTier bait;
        float roll;  // the unit value of the one choice draw
        LootDataRef expected;
    };
    // Shuffle draws j = i (kept order). Uncommon bait allows perch and carp, 40 of rarity: the
    // roll 0.25 x 40 = 10 still falls on the perch (its end included), just above it the carp.
    // Rare bait allows all 100: 0.4 ends the carp's share, 0.41 is the pike's.
    const Case cases[] = {
        {BaitData::BaitTier::Uncommon, 0.0f, perch}, {BaitData::BaitTier::Uncommon, 0.25f, perch},
        {BaitData::BaitTier::Uncommon, 0.26f, carp}, {BaitData::BaitTier::Uncommon, 1.0f, carp},
        {BaitData::BaitTier::Rare, 0.4f, carp},      {BaitData::BaitTier::Rare, 0.41f, pike},
    };
    for (const Case& c : cases) {
        // The shuffle takes one draw for each of the three entries, and the fourth value is the
        // choice. A script of another length would shift the roll into the shuffle or leave a
        // value over.
        world.random().Script({0.0f, 0.0f, 0.0f, c.roll});
        // All cases share the one list, which the call reorders in place. The expected results
        // hold only because the zero draws leave the order as it was.
        EXPECT_EQ(system->ChooseFishingLoot(MakeBait(c.bait), water), c.expected)
            << static_cast<int>(c.bait) << " at " << c.roll;
        EXPECT_EQ(world.random().ScriptedLeft(), 0u);
    }
    // Without bait only the perch is allowed, whatever the roll.
    for (float roll : {0.0f, 0.9f, 1.0f}) {
        world.random().Script({0.0f, 0.0f, 0.0f, roll});
        EXPECT_EQ(system->ChooseFishingLoot(nullptr, water), perch) << roll;
    }

    // The first draw swaps perch and pike, and the water keeps the new order.
    world.random().Script({0.99f, 0.0f, 0.0f, 0.0f});
    // 0.99 of three places is 2.97, so the first entry trades with index 2. The list becomes pike,
    // carp, perch, and the choice roll of 0 falls on its first entry.
    EXPECT_EQ(system->ChooseFishingLoot(MakeBait(BaitData::BaitTier::Rare), water), pike);
    EXPECT_EQ(water.front(), pike);
    EXPECT_EQ(world.random().ScriptedLeft(), 0u);
}

TEST_F(FishingSystemTest, AWaterWithNothingAllowedDrawsNoChoice) {
    // Each entry drops out for its own reason: the pike's tier is not allowed without bait, and
    // the boot is Common but has a rarity of 0.
    LootDataList water{MakeLoot("Pike", LootTier::Rare, 50), MakeLoot("Boot", LootTier::Common, 0)};
    // Two values are enough for the two shuffle draws. With nothing to choose from, no third draw
    // may follow, as it would shift every later random result.
    world.random().Script({0.0f, 0.0f});
    const uint64_t before = world.random().DrawCount();
    EXPECT_EQ(system->ChooseFishingLoot(nullptr, water), nullptr);
    EXPECT_EQ(world.random().DrawCount(), before + 2) << "the shuffle only";
}

// The allowed tiers run from Common up to the tier of the bait, and without bait only Common is
// open. One entry that passes both the tier and the rarity test makes the whole water eligible.
TEST(LootEligibility, OnlyPresentLootOfAnAllowedTierWithPositiveRarityCounts) {
    const BaitDataRef none;
    const BaitDataRef rare = MakeBait(BaitData::BaitTier::Rare);
    struct Case {
        const char* what;
        BaitDataRef bait;
        LootDataList loot;
        bool eligible;
    };
    const Case cases[] = {
        {"empty water", none, {}, false},
        {"a missing entry", none, {nullptr}, false},
        {"a common fish", none, {MakeLoot("Perch", LootTier::Common, 10)}, true},
        {"rare fish without bait", none, {MakeLoot("Pike", LootTier::Rare, 10)}, false},
        {"rare fish with rare bait", rare, {MakeLoot("Pike", LootTier::Rare, 10)}, true},
        {"epic fish with rare bait", rare, {MakeLoot("Catfish", LootTier::Epic, 10)}, false},
        {"legendary fish with rare bait",
         rare,
         {MakeLoot("Sturgeon", LootTier::Legendary, 10)},
         false},
        {"rarity zero", none, {MakeLoot("Perch", LootTier::Common, 0)}, false},
        {"a tier below Common", rare, {MakeLoot("Odd", static_cast<LootTier>(-1), 10)}, false},
        {"an allowed loot among others",
         none,
         {nullptr, MakeLoot("Pike", LootTier::Rare, 10), MakeLoot("Boot", LootTier::Common, 1)},
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FishingSystem::HasEligibleLoot(c.bait, c.loot), c.eligible) << c.what;
}

TEST(LootEligibility, ZeroTotalRarityGivesZeroPercentagesInsteadOfDividing) {
    const LootDataList loot{MakeLoot("A", LootTier::Common, 0), nullptr};
    // The result has one entry for each loot, the missing one included, so that its indexes still
    // match the list.
    const std::vector<float> percentages = FishingSystem::CalculatePercentageRarity(loot, 0);
    EXPECT_EQ(percentages, (std::vector<float>{0.0f, 0.0f}));
}

// ---- bait, probabilities and stops --------------------------------------------------------------

TEST_F(FishingSystemTest, AddBaitDropsTheOldBaitAheadOfAndAboveTheAngler) {
    BaitDataRef worm = MakeBait(BaitData::BaitTier::Uncommon, testing::MarkerTemplate("Worm"));
    system->AddBait(worm);
    // The first bait replaces nothing, so no worm may lie in the world yet.
    EXPECT_EQ(world.FindByPath("Worm"), nullptr);
    EXPECT_EQ(system->_bait, worm);

    system->AddBait(MakeBait(BaitData::BaitTier::Epic));
    // The second bait makes the worm the old one. Its template is spawned and can be found by the
    // name that MarkerTemplate gave it.
    engine::Object* dropped = world.FindByPath("Worm");
    ASSERT_NE(dropped, nullptr);
    // The expected spot is one unit along the angler's forward and one unit up: for an angler at
    // the origin facing +z that is (0, 1, 1).
    const engine::Transform& angler = system->transform();
    EXPECT_TRUE(ApproxEqual(dropped->transform().position(),
                            angler.position() + angler.forward() + engine::Vector3::Up(), 1e-5f));
    EXPECT_EQ(system->_bait->_baitTier, BaitData::BaitTier::Epic);

    auto data = std::make_shared<CatchProbability::CatchProbabilityData>();
    system->AddCustomCatchProbabilityData(data);
    // The controller keeps the same shared object, not a copy, so a later change to the data
    // reaches it.
    EXPECT_EQ(system->_advanced._catchProbabilityData, data);
}

TEST_F(FishingSystemTest, StopsClearTheCatchAndOnlyTheForcedStopTakesTheFloat) {
    struct Stop {
        const char* name;
        bool forced;  // ForceStopFishing, else forceStopCustom
    };
    const Stop stops[] = {{"ForceStopFishing", true}, {"forceStopCustom", false}};
    for (const Stop& stop : stops) {
        // Every pass sets up a catch in full swing again, because the stop before it has cleared
        // all of this state.
        rod->_fishingFloat = world.CreateObject("Float");
        rod->_lootCaught = true;
        // All three values start away from zero, so a field that the stop forgets shows up below.
        rod->_lineStatus = {._currentOverLoad = 1, ._currentLineLoad = 7, ._attractFloatSpeed = 4};
        system->_advanced._caughtLoot = true;
        system->_advanced._caughtLootData = MakeLoot("Carp", LootTier::Uncommon, 10);
        // Three points and a false flag are how a path in use looks. The stop has to undo both:
        // while the flag is false InitializePath returns at once, and the next catch would get no
        // new path.
        system->_fishingFloatPathfinder._pathData.resize(3);
        system->_fishingFloatPathfinder._initizlizePath = false;

        if (stop.forced)
            system->ForceStopFishing();
        else
            system->forceStopCustom();

        // The custom stop ends the catch but leaves the float in the water.
        EXPECT_EQ(static_cast<bool>(rod->_fishingFloat), !stop.forced) << stop.name;
        EXPECT_FALSE(system->_advanced._caughtLoot) << stop.name;
        EXPECT_EQ(system->_advanced._caughtLootData, nullptr) << stop.name;
        EXPECT_FALSE(rod->_lootCaught) << stop.name;
        EXPECT_EQ(rod->_lineStatus._currentLineLoad, 0) << stop.name;
        EXPECT_EQ(rod->_lineStatus._currentOverLoad, 0) << stop.name;
        EXPECT_EQ(rod->_lineStatus._attractFloatSpeed, 0) << stop.name;
        EXPECT_TRUE(system->_fishingFloatPathfinder._pathData.empty()) << stop.name;
        EXPECT_TRUE(system->_fishingFloatPathfinder._initizlizePath) << stop.name;
        // Takes away the float that forceStopCustom left. After the forced stop it is a second
        // call with no float, which has to work as well.
        system->ForceStopFishing();
    }
}

TEST_F(FishingSystemTest, LandingALootWithoutATemplateIsReportedAndSpawnsNothing) {
    engine::CapturingLog log;
    // MakeLoot sets no template to spawn, which is just the broken content this test needs.
    auto boot = MakeLoot("Old boot", LootTier::Common, 10);
    system->GrabLoot(*boot, {0, 0, 8}, {0, 0, 0});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No loot prefab added!"), 1);
    // The error must be the only effect: no empty object with the loot's name may be left in the
    // world.
    EXPECT_EQ(world.FindByPath("Old boot"), nullptr);
}

}  // namespace
}  // namespace Reelcraft::Fishing
