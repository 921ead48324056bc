// The reel step on a real float over a small pond: empty retrieves, the line limit, the loot
// choice of the fight's first frame, a fight that ends by overload, and the landing.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"
#include "fishing/fishing_system_test_rig.h"
#include "fishing/float/fishing_float.h"
#include "fishing/loot/fishing_loot.h"
#include "fishing/rod/fishing_rod.h"
#include "fishing_scene/sequential_activator.h"

namespace Reelcraft::Fishing {
namespace {

using LootData::LootTier;
using testing::MakeBait;
using testing::MakeLoot;
using testing::TemplateOf;

// Expected values below, such as the 6 m/s slide and the 0.6 m/s line pull, are worked out for
// this frame time and change with it.
constexpr float kDt = 1.0f / 60.0f;
// The ponds are on this layer and the land strip is on layer 0, which is what sets water apart
// from land for the surface check.
constexpr int kFishingLayer = 9;
// Repeats the text logged by GiveUpBite, so the two have to be edited together.
constexpr const char* kGiveUpWarning =
    "Nothing in this water can be caught with the current bait; the bite got away.";

// A float without gravity, so it stays exactly where a test puts it.
engine::Template FloatTemplate(bool withBody = true) {
    // The fragment brings its own trailing comma, so the component list stays valid JSON with or
    // without the body.
    const std::string body =
        withBody ? R"({"type": "Rigidbody", "fields": {"useGravity": false}},)" : "";
    // The order of the children matters: the controller finds the reel marker as child 3, and the
    // landing test fetches it the same way.
    return TemplateOf("tests/float.json", R"({"objects": [{"id": "float", "name": "FishingFloat",
      "layer": "Float", "components": [
        {"type": "FishingFloat", "fields": {"_fishingFloatLayerMask": ["Float"],
          "_fishingFloatAnimationSettings": {"_floatRepresentation": {"ref": "body"}}}},
        )" + body + R"(
        {"type": "SphereCollider", "fields": {"radius": 0.04}}],
      "children": [{"id": "body", "name": "Body"},
                   {"id": "ripple", "name": "Ripple", "active": false},
                   {"id": "safe", "name": "SafeHand", "active": false},
                   {"id": "reel", "name": "ReelMarker", "active": false}]}]})");
}

// Gravity is off so that the velocity given by the throw can still be compared after the step. The
// path given here appears in the error text that the last test expects.
engine::Template LootTemplate(bool withBody = true) {
    const std::string components =
        withBody ? R"([{"type": "Rigidbody", "fields": {"useGravity": false}}])" : "[]";
    return TemplateOf("tests/loot.json", R"({"objects": [{"id": "loot", "name": "Loot",
      "components": )" + components + "}]}");
}

// The angler stands at the origin facing +Z; a pond 20 m wide with its surface at y = 0 starts
// 2 m ahead, and a strip of land lies to its left.
class ReelTest : public testing::FishingRig {
protected:
    engine::Object* water = nullptr;
    Loot::FishingLoot* waterLoot = nullptr;
    engine::Object* land = nullptr;
    engine::CapturingLog log;

    // The prefab, the slabs and the probabilities are all in place before the first frame runs, so
    // components start with the values the tests rely on.
    ReelTest() {
        system->_fishingFloatPrefab = FloatTemplate();
        // The position is the slab's centre, so a depth of 20 around z = 12 covers z from 2 to 22,
        // and a height of 1 around y = -0.5 puts the top at 0. The pond spans x from -10 to 10 and
        // the land from -30 to -10, so a float at x = -12 lies 2 m inside the land.
        water = Slab("Pond", {0, -0.5f, 12}, {20, 1, 20}, kFishingLayer);
        waterLoot = water->AddComponent<Loot::FishingLoot>();
        land = Slab("Land", {-20, -0.5f, 12}, {20, 1, 20}, 0);
        // Bites are made by hand here; the rolls themselves never bite.
        auto noBites = std::make_shared<CatchProbability::CatchProbabilityData>();
        noBites->_commonProbability = noBites->_uncommonProbability = noBites->_rareProbability =
            noBites->_epicProbability = noBites->_legendaryProbability = 0;
        system->_advanced._catchProbabilityData = noBites;
        world.RunFrames(1, kDt);  // starts everything
    }

    engine::Object* Slab(const char* name, engine::Vector3 position, engine::Vector3 scale,
                         int layer) {
        engine::Object* slab = world.CreateObject(name);
        slab->SetLayer(layer);
        slab->transform().SetPosition(position);
        slab->transform().SetLocalScale(scale);
        slab->AddComponent<engine::BoxCollider>();
        return slab;
    }

    // Skips the cast and hands the rod a float at an exact spot. A float the rod already holds is
    // not destroyed, so tests that place several have to end the previous attempt first.
    engine::Object* PlaceFloat(engine::Vector3 position) {
        engine::Object* placed = world.Instantiate(system->_fishingFloatPrefab, position,
                                                   engine::Quaternion::Identity());
        rod->_fishingFloat = placed;
        return placed;
    }

    // A bite has just happened on a float resting on the pond.
    engine::Object* Hook(engine::Vector3 position) {
        engine::Object* placed = PlaceFloat(position);
        // Only the bite flag is set. Unless a test has filled in the loot data itself, the next
        // step therefore goes through the loot choice.
        system->_advanced._caughtLoot = true;
        return placed;
    }

    void Reel(bool held) {
        // The reel step acts on the value the last frame read, so set it as that frame would.
        system->_attractInput = held;
        // The field covers the coming step; the button makes later frames read the same state, so
        // a held reel lasts through RunFrames.
        world.input().SetButton("Fire2", held);
    }

    static engine::Vector3 VelocityOf(engine::Object& object) {
        return object.GetComponent<engine::Rigidbody>()->velocity();
    }
};

// ---- empty floats -------------------------------------------------------------------------------

TEST_F(ReelTest, AnEmptyFloatIsTakenBackByWhatItRestsOn) {
    // Covers the ways an empty float can come back: at once from the air, at once within reach on
    // water, or by moving closer from further out. Each case first runs without reel input to show
    // that the float then stays.
    struct Case {
        const char* where;
        engine::Vector3 at;
        bool removed;
    };
    const Case cases[] = {
        {"in the air", {0, 5, 8}, true},
        {"on water within the catch distance", {0, 0.04f, 3.2f}, true},
        {"on water far out", {0, 0.04f, 9}, false},
        {"on land far out", {-12, 0.04f, 8}, false},
    };
    for (const Case& c : cases) {
        engine::Object* placed = PlaceFloat(c.at);
        Reel(false);
        world.RunFrames(3, kDt);
        ASSERT_TRUE(rod->_fishingFloat) << c.where << ": an empty float stays while not reeled";
        Reel(true);
        // A single reeled step has to be enough, as a float in the air or within reach is removed
        // in the very frame that reels it.
        world.Step(kDt);
        ASSERT_EQ(static_cast<bool>(rod->_fishingFloat), !c.removed) << c.where;
        if (!c.removed) {
            const engine::Vector3 before = placed->transform().position();
            world.RunFrames(10, kDt);
            EXPECT_LT(
                engine::Distance(placed->transform().position(), system->transform().position()),
                engine::Distance(before, system->transform().position()))
                << c.where << ": it comes closer";
            // Floats that were too far out are still on the rod here and must go before the next
            // case places its own.
            system->ForceStopFishing();
        }
        Reel(false);
    }
}

TEST_F(ReelTest, AnEmptyFloatOnLandSlidesBackAtAFrameTimeScaledSpeed) {
    engine::Object* placed = PlaceFloat({-12, 0.04f, 8});
    Reel(true);
    world.Step(kDt);
    ASSERT_TRUE(rod->_fishingFloat);
    // Taken after the step, when the float may have slid about 6 / 60 = 0.1 m. The slide runs
    // straight at the angler, so the direction is still the same.
    const engine::Vector3 toAngler =
        (system->transform().position() - placed->transform().position());
    const engine::Vector3 velocity = VelocityOf(*placed);
    // 3 m/s x 120 x 1/60 s: 6 m/s towards the angler.
    EXPECT_NEAR(velocity.Length(), 6.0f, 0.01f);
    EXPECT_GT(engine::Dot(velocity.Normalized(), toAngler.Normalized()), 0.999f);
}

// Calls the limit directly on a bare body, with no float, rod or frame involved, so nothing else
// can change the velocity that is checked.
TEST_F(ReelTest, OffTheWaterALineBeyondItsLengthPullsTheFloatBackAtMostFiveMetresASecond) {
    engine::Object* body = world.CreateObject("Body");
    body->transform().SetPosition({0, 0, 10});
    auto* rigidbody = body->AddComponent<engine::Rigidbody>();
    Line::FishingLineStatus line;
    line._maxLineLength = 8;
    struct Case {
        const char* what;
        Float::SubstrateType surface;
        float lineLength;
        float dt;
        float speed;
    };
    // With a maximum of 8, a length of 10 at 1/60 s asks for 2 * 60 = 120 and is capped at 5,
    // while 8.01 asks for 0.01 * 60 = 0.6. The last three rows each hit one early return and must
    // leave the body at rest.
    const Case cases[] = {
        {"2 m beyond on land", Float::SubstrateType::Land, 10, kDt, 5},
        {"1 cm beyond in the air", Float::SubstrateType::InAir, 8.01f, kDt, 0.6f},
        {"within the length", Float::SubstrateType::Land, 7, kDt, 0},
        {"on water", Float::SubstrateType::Water, 10, kDt, 0},
        {"in a frozen frame", Float::SubstrateType::Land, 10, 0, 0},
    };
    for (const Case& c : cases) {
        // Reset for each row, because the rows that expect no pull would otherwise still see the
        // speed of the row before.
        rigidbody->SetVelocity({});
        line._currentLineLength = c.lineLength;
        // No frame is run here, so the frame time is written by hand; the zero checks the guard in
        // front of the division.
        world.time().deltaTime = c.dt;
        system->LineLengthLimitation(*body, {0, 0, 0}, line, c.surface);
        // The body is at z = 10 and the pull goes to the origin, so it shows up as negative z with
        // nothing on x.
        EXPECT_NEAR(rigidbody->velocity().z, -c.speed, 1e-3f) << c.what;
        EXPECT_NEAR(rigidbody->velocity().x, 0, 1e-6f) << c.what;
    }
}

// ---- the loot choice of the fight ---------------------------------------------------------------

TEST_F(ReelTest, AWaterThatCannotYieldLootGivesUpTheBiteAtOnce) {
    // Centred at x = 20, it spans x from 10 to 30 and borders the main pond. It gets no
    // FishingLoot, and the last case puts its float on it at x = 15.
    Slab("BarrenPond", {20, -0.5f, 12}, {20, 1, 20}, kFishingLayer);
    struct Case {
        const char* what;
        LootDataList loot;
        BaitDataRef bait;
        engine::Vector3 at;
    };
    // Each row uses a pair of water and bait that no earlier row has used. The warning is given
    // once per pair, so a repeated pair would log nothing and fail the count of 1.
    const Case cases[] = {
        {"only rare loot and no bait",
         {MakeLoot("Pike", LootTier::Rare, 10)},
         nullptr,
         {0, 0.04f, 9}},
        {"an empty list", {}, MakeBait(BaitData::BaitTier::Legendary), {0, 0.04f, 9}},
        {"rarities all zero",
         {MakeLoot("Perch", LootTier::Common, 0), MakeLoot("Carp", LootTier::Uncommon, 0)},
         MakeBait(BaitData::BaitTier::Uncommon),
         {0, 0.04f, 9}},
        {"a water without FishingLoot", {}, MakeBait(BaitData::BaitTier::Rare), {15, 0.04f, 9}},
    };
    for (const Case& c : cases) {
        waterLoot->_fishingLoot = c.loot;
        system->_bait = c.bait;
        engine::Object* placed = Hook(c.at);
        // Cleared per case, so the counts below cover this pair alone; the second bite further
        // down adds to the same count on purpose.
        log.Clear();
        world.Step(kDt);
        EXPECT_FALSE(system->_advanced._caughtLoot) << c.what;
        EXPECT_FALSE(rod->_lootCaught) << c.what;
        // The bait must survive for the second bite as well, which only counts as the same pair if
        // the bait is the same object.
        EXPECT_EQ(system->_bait, c.bait) << c.what << ": the bait is kept";
        EXPECT_EQ(rod->_fishingFloat.Get(), placed) << c.what << ": the float stays out, empty";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, kGiveUpWarning), 1) << c.what;
        world.Step(kDt);
        EXPECT_EQ(log.Count(kGiveUpWarning), 1) << c.what << ": no bite, no new warning";
        system->ForceStopFishing();
        // The next bite in the same water with the same bait gets away without a word.
        Hook(c.at);
        world.Step(kDt);
        EXPECT_FALSE(system->_advanced._caughtLoot) << c.what;
        EXPECT_EQ(log.Count(kGiveUpWarning), 1) << c.what << ": reported once per water and bait";
        system->ForceStopFishing();
    }
}

TEST_F(ReelTest, LootWithATierOutsideTheTablesIsReportedOnceAndNeverHooked) {
    // The rarity of 50 is above zero, so the tier alone keeps this loot from being hooked.
    waterLoot->_fishingLoot = {MakeLoot("Glitch", static_cast<LootTier>(-3), 50)};
    // Two bites exercise both limits on repeated messages: the flag for the tier error and the
    // water and bait pair for the warning.
    for (int bite = 0; bite < 2; ++bite) {
        Hook({0, 0.04f, 9});
        world.Step(kDt);
        EXPECT_FALSE(system->_advanced._caughtLoot);
        system->ForceStopFishing();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Loot 'Glitch' has a tier outside Common to Legendary; it can never be "
                        "caught."),
              1);
    EXPECT_EQ(log.Count(kGiveUpWarning), 1) << "the same water and bait twice";
}

// Checks the choice from outside: the loot has to be one the bait allows, the weight has to lie in
// that loot's own range, and the bait has to be gone.
TEST_F(ReelTest, TheFirstFrameOfAFightHooksAnAllowedLootDrawsItsWeightAndUsesTheBait) {
    auto perch = MakeLoot("Perch", LootTier::Common, 30);
    auto carp = MakeLoot("Carp", LootTier::Uncommon, 30);
    carp->_weightRange = {1.5f, 8};
    auto pike = MakeLoot("Pike", LootTier::Rare, 30);
    waterLoot->_fishingLoot = {perch, carp, pike};
    // Several seeds vary both the loot and the weight that are drawn, so the checks do not rest on
    // one lucky roll.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        world.random().Seed(seed);
        // Made anew on each pass, since the fight before has used up the last one.
        system->_bait = MakeBait(BaitData::BaitTier::Uncommon);
        Hook({0, 0.04f, 9});
        world.Step(kDt);
        // A reference to the controller's field, not a copy, so it has to be checked before
        // ForceStopFishing ends the attempt.
        const LootDataRef& hooked = system->_advanced._caughtLootData;
        ASSERT_TRUE(hooked) << "seed " << seed;
        EXPECT_NE(hooked, pike) << "seed " << seed;
        EXPECT_GE(system->_advanced._lootWeight, hooked->_weightRange._minWeight);
        EXPECT_LE(system->_advanced._lootWeight, hooked->_weightRange._maxWeight);
        EXPECT_EQ(system->_bait, nullptr);
        EXPECT_TRUE(rod->_lootCaught);
        system->ForceStopFishing();
    }
    // Hooking a loot must not take it out of the water's own list.
    EXPECT_EQ(waterLoot->_fishingLoot.size(), 3u);
}

TEST_F(ReelTest, AnAllowedLootWithASmallShareOfTheRarityIsHookedInTheBitesOwnFrame) {
    // Without bait only the perch may come back, and it holds 0.1% of the water's rarity: one
    // draw finds it, where drawing over the whole water would miss for seconds of frames.
    auto perch = MakeLoot("Perch", LootTier::Common, 1);
    waterLoot->_fishingLoot = {MakeLoot("Sturgeon", LootTier::Legendary, 999), perch};
    system->_bait = nullptr;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        world.random().Seed(seed);
        Hook({0, 0.04f, 9});
        // One step per seed, so a draw that misses gets no second try and fails the check below.
        world.Step(kDt);
        EXPECT_EQ(system->_advanced._caughtLootData, perch) << "seed " << seed;
        system->ForceStopFishing();
    }
    EXPECT_EQ(log.Count(kGiveUpWarning), 0);
}

// ---- the end of a fight -------------------------------------------------------------------------

TEST_F(ReelTest, ALineThatGivesOutMidFrameLeavesTheFloatAndThePathAlone) {
    // Filling in the loot data beforehand skips the loot choice, so the fight starts with a known
    // loot and weight.
    system->_advanced._caughtLootData = MakeLoot("Carp", LootTier::Uncommon, 10);
    system->_advanced._lootWeight = 4;
    Hook({0, 0.04f, 9});
    // The load is at its maximum and the overload time is 0.001 s short of its limit, so one step
    // of about 0.0167 s goes past it and breaks the line inside the fight.
    rod->_lineStatus._currentLineLoad = rod->_lineStatus._maxLineLoad;
    rod->_lineStatus._currentOverLoad = rod->_lineStatus._overLoadDuration - 0.001f;
    Reel(true);
    world.Step(kDt);
    EXPECT_TRUE(rod->_lineStatus._isLineBroken);
    EXPECT_FALSE(rod->_fishingFloat);
    EXPECT_FALSE(system->_advanced._caughtLoot);
    EXPECT_EQ(CountFloats(), 0);
    // The fight ended inside the rod's load step: no reel speed is smoothed after it, and the
    // path the stop cleared is not rebuilt from the vanished float.
    EXPECT_EQ(system->_finalSpeed, 0);
    EXPECT_TRUE(system->_fishingFloatPathfinder._pathData.empty());
    EXPECT_TRUE(system->_fishingFloatPathfinder._initizlizePath);
    EXPECT_FALSE(system->_fishingFloatPathfinder._isFirstPathSaved);
}

// Follows one landing from start to end: no progress without reeling, the health drain, the
// marker, and finally the throw. The loot is hooked within the catch distance, so its health is
// all that holds the landing back.
TEST_F(ReelTest, ALootIsLandedCloseInOnceItsHealthIsSpentAndIsThrownToTheAngler) {
    auto* sequencer = world.CreateObject("Sequencer")->AddComponent<SequentialActivator>();
    // One frame passes before the health is set, so the component's startup cannot overwrite the
    // value.
    world.Step(kDt);
    // At 0.1 per second this lasts about six reeled frames: enough to check the marker in both
    // states before the loot lands.
    sequencer->FishHealth = 0.01f;
    // An item: it moves only while reeled, so it waits where it is hooked.
    auto boot = MakeLoot("Old boot", LootTier::Common, 10, LootData::LootType::Item);
    boot->_lootPrefab = LootTemplate();
    system->_advanced._caughtLootData = boot;
    system->_advanced._lootWeight = 3;
    engine::Object* placed = Hook({0, 0.04f, 3.2f});
    engine::Object* reelMarker = placed->GetChild(3);

    // Not reeling: no health is lost and nothing lands, however close the loot is.
    Reel(false);
    world.RunFrames(30, kDt);
    EXPECT_FLOAT_EQ(sequencer->FishHealth, 0.01f);
    EXPECT_TRUE(rod->_fishingFloat);

    // Reeling drains 0.1 per second; in safe hand the reel marker is hidden.
    sequencer->FishIsInSafeHand = true;
    Reel(true);
    world.Step(kDt);
    EXPECT_NEAR(sequencer->FishHealth, 0.01f - 0.1f * kDt, 1e-6f);
    EXPECT_FALSE(reelMarker->activeSelf());
    sequencer->FishIsInSafeHand = false;
    world.Step(kDt);
    EXPECT_TRUE(reelMarker->activeSelf());
    // Two reeled frames have taken about 0.0033 of the 0.01, so the loot must not have landed yet.
    EXPECT_EQ(log.Count("Zovir Devir"), 0);

    engine::Vector3 lastFloat = placed->transform().position();
    // The frame limit makes a landing that never comes fail the assertion below instead of looping
    // forever.
    while (rod->_fishingFloat && world.time().frameCount < 1000) {
        // Read before each step, because the step that lands the loot also destroys the float and
        // its position could not be asked for afterwards.
        lastFloat = placed->transform().position();
        world.Step(kDt);
    }
    ASSERT_FALSE(rod->_fishingFloat);
    EXPECT_LE(sequencer->FishHealth, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Zovir Devir"), 1);
    EXPECT_FALSE(system->_advanced._caughtLoot);
    EXPECT_FALSE(system->_advanced._caughtLootData);
    EXPECT_FALSE(rod->_lootCaught);
    EXPECT_EQ(CountFloats(), 0);

    engine::Object* landed = world.FindByPath("Loot");
    ASSERT_NE(landed, nullptr);
    // The tolerance leaves room for movement within the landing step, as lastFloat was read before
    // that step began.
    EXPECT_TRUE(
        ApproxEqual(landed->transform().position(), lastFloat + engine::Vector3::Up(), 0.1f));
    const engine::Vector3 angler = system->transform().position();
    // The same formula as in SpawnLootItem. The impulse is compared directly with the velocity,
    // which holds for a body of mass 1.
    const engine::Vector3 expected = (angler - lastFloat + engine::Vector3{0, 3, 0}).Normalized() *
                                     (engine::Distance(lastFloat, angler) / 0.8f);
    EXPECT_TRUE(ApproxEqual(VelocityOf(*landed), expected, 0.1f));
}

// Checks that a template without a body costs only the throw: the objects are still created, and
// each of the two messages appears once over two tries.
TEST_F(ReelTest, TemplatesWithoutARigidBodyAreReportedOnceAndPlayGoesOn) {
    system->_fishingFloatPrefab = FloatTemplate(false);
    for (int i = 0; i < 2; ++i) {
        engine::Object* launched =
            system->Cast({0, 1, 1}, {0, 1, 1}, 8, system->_fishingFloatPrefab);
        // The cast has to return its float even though it could not be thrown. The loop destroys
        // it so that the second try starts without it.
        ASSERT_NE(launched, nullptr);
        world.Destroy(launched);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "The fishing float template has no rigid body; the float is not thrown."),
              1);
    // Called directly, with no fight around it. The first call logs and the second must stay
    // silent.
    for (int i = 0; i < 2; ++i) system->SpawnLootItem(LootTemplate(false), {0, 0, 6}, {0, 0, 0});
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Loot template 'tests/loot.json' has no rigid body; the landed loot is not "
                        "thrown."),
              1);
}

}  // namespace
}  // namespace Reelcraft::Fishing
