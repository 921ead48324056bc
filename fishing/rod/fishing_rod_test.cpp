// The rod: line load under reeling, overload and break, reel speed, bend and the drawn line.
#include "fishing/rod/fishing_rod.h"
#include "app/type_registration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"
#include "fishing/rod/line_load.h"
#include "fishing_scene/fov_camera_controller.h"
#include "fishing_scene/sequential_activator.h"

namespace Reelcraft::Fishing::Rod {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kCommon = 0, kRare = 2, kLegendary = 4;

// Declares the three parameters the tests read back by name, over a single idle state, so a change
// in them comes from the rod.
std::shared_ptr<engine::AnimatorController> RodController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"Cast", engine::AnimatorParameterKind::Bool, 0},
                     {"HorizontalBend", engine::AnimatorParameterKind::Float, 0},
                     {"VerticalBend", engine::AnimatorParameterKind::Float, 0}};
    engine::AnimatorControllerLayer layer;
    engine::AnimatorState idle;
    idle.name = "Idle";
    layer.stateMachine.states = {idle};
    c->layers = {layer};
    return c;
}

// A rod at the origin facing +Z with its tip one metre ahead, and a float placed by each test.
class FishingRodTest : public ::testing::Test {
protected:
    // Types are registered before a test adds its first component. The frame time is set by hand
    // because Reel never steps the world, yet the load step scales by it.
    void SetUp() override {
        app::EnsureTypesRegistered();
        world.time().deltaTime = kDt;
    }

    // Passing false leaves the line attachment unset, for the test of that error. The returned rod
    // belongs to the world.
    FishingRod* MakeRod(bool withAttachment = true) {
        rodObject = world.CreateObject("Rod");
        // Inactive until the scene values are in, as the scene reader does.
        rodObject->SetActive(false);
        animator = rodObject->AddComponent<engine::Animator>();
        animator->controller = RodController();
        line = rodObject->AddComponent<engine::LineRenderer>();
        auto* rod = rodObject->AddComponent<FishingRod>();
        if (withAttachment) {
            // A child of the rod, so its local offset is also its world position while the rod
            // stays at the origin. The line's length is measured from here, the load angle from
            // the rod.
            engine::Object* tip = world.CreateObject("Tip", rodObject);
            tip->transform().SetLocalPosition({0, 0, 1});
            rod->_line._lineAttachment = tip;
        }
        rod->Rod = animator;
        // Activation comes last because the check for a missing attachment runs then; an
        // attachment set afterwards would come too late and the rod would log its error.
        rodObject->SetActive(true);
        return rod;
    }

    // A bare object with no float component; the position is in world space, which the expected
    // angles rely on.
    engine::Object* PlaceFloat(FishingRod& rod, Vector3 position) {
        engine::Object* f = world.CreateObject("Float");
        f->transform().SetPosition(position);
        rod._fishingFloat = f;
        return f;
    }

    // The rod looks for this component when an overload ends the attempt; with exactly one
    // present, its ForceStopFishing removes the float.
    FishingSystem* AddController(FishingRod& rod) {
        auto* controller = world.CreateObject("Angler")->AddComponent<FishingSystem>();
        controller->_fishingRod = &rod;
        return controller;
    }

    // Repeats the load step alone, without stepping the world, so no bend or line drawing runs in
    // between. The default weight and tier give a weight factor of 1.
    void Reel(FishingRod& rod, int frames, bool attract, float weight = 1, int tier = kCommon) {
        for (int i = 0; i < frames; ++i) rod.CalculateLineLoad(attract, weight, tier);
    }

    // Owns the objects behind the raw pointers below. The fixture is built afresh for each test,
    // so neither load nor overload carries over.
    engine::World world;
    engine::Object* rodObject = nullptr;
    engine::Animator* animator = nullptr;
    engine::LineRenderer* line = nullptr;
};

// Load rises by 110 x 0.25 / 60 = 0.458 a frame: 43 frames give 19.7, the 44th would give 20.2 and
// is held at 20. The overload timer starts in that same frame.
TEST_F(FishingRodTest, ReelingAtTheCappedAngleFillsTheLineThenBreaksItAndStopsTheAttempt) {
    FishingRod* rod = MakeRod();
    FishingSystem* controller = AddController(*rod);
    PlaceFloat(*rod, {0, 0, -8});  // straight behind: 180 degrees, counted as 110
    auto& status = rod->_lineStatus;

    Reel(*rod, 1, true);
    EXPECT_NEAR(status._currentLineLoad, 110.0f * kDt * 0.25f, 1e-5f);  // 27.5 per second
    Reel(*rod, 42, true);
    EXPECT_LT(status._currentLineLoad, 20.0f);
    Reel(*rod, 1, true);  // 0.73 s
    EXPECT_EQ(status._currentLineLoad, 20.0f);
    EXPECT_NEAR(status._currentOverLoad, kDt, 1e-6f);

    Reel(*rod, 116, true);  // 1.95 s at full load
    EXPECT_NEAR(status._currentOverLoad, 117 * kDt, 1e-4f);
    EXPECT_FALSE(status._isLineBroken);

    // Pinned to the frame with a frame time of 1/64 s, whose sums are exact: from 2 - 2/64 s
    // the next frame ends 1/64 s short of the 2 s limit, the one after reaches it exactly.
    world.time().deltaTime = 1.0f / 64;
    // Overwrites the roughly 1.95 s gathered so far; the load is still at 20, so the timer keeps
    // running.
    status._currentOverLoad = 2.0f - 2.0f / 64;
    Reel(*rod, 1, true);
    EXPECT_FALSE(status._isLineBroken) << "the last frame before the limit";
    EXPECT_TRUE(rod->_fishingFloat);
    Reel(*rod, 1, true);
    EXPECT_TRUE(status._isLineBroken) << "the first frame at the limit";
    EXPECT_FALSE(rod->_fishingFloat) << "the controller's ForceStopFishing removed the float";
    EXPECT_EQ(status._currentLineLoad, 0.0f);
    EXPECT_FALSE(controller->_advanced._caughtLoot);
}

TEST_F(FishingRodTest, ReleasingTheReelResetsTheOverloadAndLowersTheLoad) {
    FishingRod* rod = MakeRod();
    PlaceFloat(*rod, {0, 0, -8});
    auto& status = rod->_lineStatus;
    // The line is full after 44 frames, so 60 leave 17 frames of overload, about 0.28 s, to reset.
    Reel(*rod, 60, true);
    ASSERT_EQ(status._currentLineLoad, 20.0f);
    ASSERT_GT(status._currentOverLoad, 0.0f);

    Reel(*rod, 60, false);
    EXPECT_EQ(status._currentOverLoad, 0.0f);
    // Released, the load falls by 5 per second. The 300 frames that follow would take 25 from the
    // remaining 15, which checks the floor at 0.
    EXPECT_NEAR(status._currentLineLoad, 15.0f, 1e-3f);
    Reel(*rod, 300, false);
    EXPECT_EQ(status._currentLineLoad, 0.0f);
}

TEST_F(FishingRodTest, LineAlongTheRodAddsNoLoad) {
    FishingRod* rod = MakeRod();
    PlaceFloat(*rod, {0, 0, 8});
    // The weight factor is 37.5 here, yet it multiplies an angle of 0; the speed likewise keeps
    // its base of 5, since the bonus is scaled by 0 / 110.
    Reel(*rod, 600, true, 50, kLegendary);
    EXPECT_EQ(rod->_lineStatus._currentLineLoad, 0.0f);
    EXPECT_EQ(rod->_lineStatus._attractFloatSpeed, 5.0f);
}

TEST_F(FishingRodTest, WeightFactorByTierNeverDividesByTheLowTiers) {
    struct Case {
        float weight;
        int tier;
        float factor;
    };
    // Common and Uncommon always 1; Rare half the weight, Epic two thirds, Legendary three
    // quarters; a weight of 0 leaves nothing above 0, so 1.
    const Case cases[] = {{10, 0, 1},          {10, 1, 1},    {10, 2, 5},
                          {10, 3, 6.6666667f}, {10, 4, 7.5f}, {0, 3, 1}};
    for (const Case& c : cases) {
        const float w = LootWeightFactor(c.weight, c.tier);
        EXPECT_TRUE(std::isfinite(w)) << "tier " << c.tier;
        EXPECT_NEAR(w, c.factor, 1e-5f) << "weight " << c.weight << " tier " << c.tier;
    }

    // Through the rod: a Common loot of weight 10 loads at factor 1, a Rare one at 5.
    FishingRod* rod = MakeRod();
    PlaceFloat(*rod, {8, 0, 0});  // 90 degrees
    // 90 degrees x 0.25 = 22.5 load per second, 0.375 in a frame of 1/60 s; five times that.
    Reel(*rod, 1, true, 10, kCommon);
    EXPECT_NEAR(rod->_lineStatus._currentLineLoad, 0.375f, 1e-5f);
    // Empties the load between the two readings; with 0.375 left over, the second would show 2.25.
    // The float stays, so the angle is again 90 degrees.
    rod->FinishFishing();
    Reel(*rod, 1, true, 10, kRare);
    EXPECT_NEAR(rod->_lineStatus._currentLineLoad, 1.875f, 1e-5f);
}

TEST_F(FishingRodTest, AttractSpeedGrowsWithAngleAndLoad) {
    // Attract bonus table by tier: 0.2, 0.4, 0.6, 0.8, 1.0.
    // No load, bonus 1: base + angle / 110.
    EXPECT_NEAR(FishingRod::CalculateAttractSpeed(55, {-110, 110}, 0, 20, 5, kCommon), 5.5f, 1e-5f);
    EXPECT_NEAR(FishingRod::CalculateAttractSpeed(110, {-110, 110}, 0, 20, 5, kLegendary), 6.0f,
                1e-5f);
    // Half load on a Rare loot with base 4: bonus 1 + 0.5 (0.6 x 10 - 1) = 3.5, so
    // 4 + 55 / 110 x 3.5 = 5.75 (load and its maximum swapped it would be 10).
    EXPECT_NEAR(FishingRod::CalculateAttractSpeed(55, {-110, 110}, 10, 20, 4, kRare), 5.75f, 1e-5f);
    // Full load: the table value times the load, 1.0 x 20 and 0.2 x 20; half of a Common load of
    // 10: 1 + 0.5 (0.2 x 10 - 1) = 1.5; no maximum, no bonus.
    EXPECT_NEAR(FishingRod::CalculateAttractBonus(20, 20, kLegendary), 20.0f, 1e-5f);
    EXPECT_NEAR(FishingRod::CalculateAttractBonus(20, 20, kCommon), 4.0f, 1e-5f);
    EXPECT_NEAR(FishingRod::CalculateAttractBonus(10, 20, kCommon), 1.5f, 1e-5f);
    EXPECT_EQ(FishingRod::CalculateAttractBonus(5, 0, kCommon), 1.0f);
}

TEST_F(FishingRodTest, SafeHandHoldsTheOverloadAtZero) {
    FishingRod* rod = MakeRod();
    PlaceFloat(*rod, {0, 0, -8});
    auto* sequencer = world.CreateObject("Sequencer")->AddComponent<SequentialActivator>();
    SequentialActivator::instance = sequencer;
    sequencer->FishIsInSafeHand = true;
    // Ten seconds is well past the roughly 2.7 s at which the line would otherwise break.
    Reel(*rod, 600, true);
    EXPECT_EQ(rod->_lineStatus._currentLineLoad, 20.0f);
    EXPECT_EQ(rod->_lineStatus._currentOverLoad, 0.0f);
    EXPECT_FALSE(rod->_lineStatus._isLineBroken);
    // The static instance outlives this test's world, so it is cleared for later tests, which
    // expect the overload to run.
    SequentialActivator::instance = nullptr;
}

TEST_F(FishingRodTest, UnbreakableLineStillEndsTheAttemptWithoutBreaking) {
    FishingRod* rod = MakeRod();
    rod->_isLineBreakable = false;
    AddController(*rod);
    PlaceFloat(*rod, {0, 0, -8});
    // Full load comes at frame 44 and the 2 s limit at about frame 163, so 200 frames reach the
    // end of the attempt. Breaking and stopping are separate: the flag blocks the first and not
    // the second.
    Reel(*rod, 200, true);
    EXPECT_FALSE(rod->_lineStatus._isLineBroken);
    EXPECT_FALSE(rod->_fishingFloat);
}

TEST_F(FishingRodTest, TwoControllersAreWarnedAboutAndNothingIsStopped) {
    engine::CapturingLog log;
    FishingRod* rod = MakeRod();
    AddController(*rod);
    AddController(*rod);
    PlaceFloat(*rod, {0, 0, -8});
    // Runs a few frames past the limit, which falls near frame 163. The search and its warning
    // repeat in later frames, so the count so far is kept and compared by difference.
    Reel(*rod, 170, true);
    EXPECT_TRUE(rod->_lineStatus._isLineBroken);
    EXPECT_TRUE(rod->_fishingFloat);
    const char* warning =
        "There is more than one object on the scene containing the Fishing System component. "
        "Please remove the other components containing Fishing System!";
    const int once = log.Count(engine::LogLevel::Warning, warning);
    EXPECT_GE(once, 1);
    Reel(*rod, 3, true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, warning), once + 3) << "repeats while reeling";
}

TEST_F(FishingRodTest, TierOutsideTheTableIsLoggedOnceAndUsesTheNearestTier) {
    engine::CapturingLog log;
    FishingRod* rod = MakeRod();
    PlaceFloat(*rod, {0, 0, -8});
    // Tier 7 counts as 4: a factor of 7.5 adds 3.44 a frame and fills the line in 6 frames. The
    // rest stay under the 2 s limit, so the speed is read at full load.
    Reel(*rod, 100, true, 10, 7);
    const float speed = rod->_lineStatus._attractFloatSpeed;
    EXPECT_TRUE(std::isfinite(speed));
    // Legendary at full load behind the rod: 5 + 110 / 110 x (1.0 x 20) = 25.
    EXPECT_NEAR(speed, 25.0f, 1e-4f);
    Reel(*rod, 100, true, 10, -3);
    EXPECT_TRUE(std::isfinite(rod->_lineStatus._currentLineLoad));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
}

TEST_F(FishingRodTest, AnglesAndBendRemap) {
    FishingRod* rod = MakeRod();
    const Vector3 origin{0, 0, 0};
    struct Case {
        Vector3 floatPosition;
        Vector2 angles;
    };
    const Case cases[] = {{{0, 0, 5}, {0, 0}},       // straight ahead
                          {{5, 0, 0}, {-90, 0}},     // to the right
                          {{0, 5, 0}, {0, -90}},     // above
                          {{0, 0, 0}, {-90, -90}}};  // degenerate
    // Right and up both give -90. A float on the rod itself has no direction and gives -90 on both
    // axes instead of an undefined value.
    for (const Case& c : cases) {
        const Vector2 a = rod->CalculateAngles(c.floatPosition, origin);
        EXPECT_NEAR(a.x, c.angles.x, 1e-3f);
        EXPECT_NEAR(a.y, c.angles.y, 1e-3f);
    }
    const Vector2 range{-110, 110};
    const Vector2 bend = FishingRod::RemapAngleToBend({90, -90}, range);
    // The range maps to 1..-1, so the sign turns over: 90 is 200/220 of the way up, and 1 - 2 x
    // 200/220 = -9/11.
    EXPECT_NEAR(bend.x, -9.0f / 11.0f, 1e-5f);
    EXPECT_NEAR(bend.y, 9.0f / 11.0f, 1e-5f);
    EXPECT_NEAR(FishingRod::RemapAngleToBend({0, 0}, range).x, 0.0f, 1e-6f);
    // An empty range leaves nothing to interpolate over; the result is 1 on both axes for angles
    // of either sign.
    EXPECT_EQ(FishingRod::RemapAngleToBend({30, -70}, {5, 5}).x, 1.0f);
    EXPECT_EQ(FishingRod::RemapAngleToBend({30, -70}, {5, 5}).y, 1.0f);
}

TEST_F(FishingRodTest, RodBendsTowardsAHookedFloatOnlyAndSmoothly) {
    FishingRod* rod = MakeRod();
    PlaceFloat(*rod, {8, 0, 0});  // to the right: bend x = 9/11
    world.Step(kDt);
    EXPECT_EQ(animator->GetFloat("HorizontalBend"), 0.0f) << "no loot on the line";

    rod->LootCaught(true);
    world.Step(kDt);
    // One smoothing step covers 14 x dt of the gap, about 0.233 at 1/60 s, so the bend goes from 0
    // to about 0.19 on its way to 0.82.
    const float k = 14.0f * world.time().deltaTime;
    EXPECT_NEAR(animator->GetFloat("HorizontalBend"), 9.0f / 11.0f * k, 1e-4f);
    world.RunFrames(120, kDt);
    EXPECT_NEAR(animator->GetFloat("HorizontalBend"), 9.0f / 11.0f, 1e-3f);

    // The loot flag stays set, so the return to 0 comes from the broken line alone.
    rod->_lineStatus._isLineBroken = true;
    world.RunFrames(120, kDt);
    EXPECT_NEAR(animator->GetFloat("HorizontalBend"), 0.0f, 1e-3f);
}

TEST_F(FishingRodTest, LineResolutionByLength) {
    const Vector2 range{40, 10};
    struct Case {
        float distance;
        int points;
    };
    // Below 1 m and above 20 m the count is held; 10.5 m is halfway, (10.5 - 1) / 19 = 0.5, so 40
    // - 30 x 0.5 = 25.
    const Case cases[] = {{0.2f, 40}, {1, 40}, {10.5f, 25}, {20, 10}, {35, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(FishingRod::CalculateLineResolution(c.distance, range), c.points) << c.distance;
}

TEST_F(FishingRodTest, LineRunsFromTheTipToTheFloatAndSagsUntilALootIsOn) {
    FishingRod* rod = MakeRod();
    EXPECT_EQ(line->startColor.a, 1.0f);
    EXPECT_EQ(line->startWidth, 0.005f);
    PlaceFloat(*rod, {0, 0, 11.5f});  // 10.5 m from the tip
    world.Step(kDt);
    ASSERT_EQ(line->positionCount(), 25);
    EXPECT_NEAR(rod->_lineStatus._currentLineLength, 10.5f, 1e-4f);
    EXPECT_EQ(line->GetPosition(0), (Vector3{0, 0, 1}));
    // The ends can be compared exactly although the sag has begun: at t = 0 and t = 1 the curve
    // gives one end point a weight of 1 and the rest 0.
    EXPECT_EQ(line->GetPosition(24), (Vector3{0, 0, 11.5f}));

    world.RunFrames(120, kDt);
    EXPECT_NEAR(rod->smoothedSimGravity(), -1.0f, 1e-3f);
    EXPECT_LT(line->GetPosition(12).y, -0.1f) << "a slack line hangs";

    rod->LootCaught(true);
    world.RunFrames(120, kDt);
    EXPECT_NEAR(rod->smoothedSimGravity(), 0.0f, 1e-3f);
    EXPECT_NEAR(line->GetPosition(12).y, 0.0f, 1e-3f) << "a loaded line is straight";

    rod->_lineStatus._isLineBroken = true;
    world.Step(kDt);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(FishingRodTest, ResolutionBelowTwoPointsSkipsDrawingAndLogsOnce) {
    engine::CapturingLog log;
    FishingRod* rod = MakeRod();
    // One point cannot form a line, so nothing is drawn, but the length, 6 - 1 = 5, is still
    // updated. The second bad range below adds no log line, as the report is kept per rod.
    rod->_line._resolutionRange = {1, 1};
    PlaceFloat(*rod, {0, 0, 6});
    world.RunFrames(30, kDt);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_NEAR(rod->_lineStatus._currentLineLength, 5.0f, 1e-4f);
    rod->_line._resolutionRange = {0, 0};
    world.RunFrames(30, kDt);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
}

TEST_F(FishingRodTest, MissingAttachmentIsReportedOnceAndTheRodStillComputesLoads) {
    engine::CapturingLog log;
    FishingRod* rod = MakeRod(false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Please add a fishing line attachment!"), 1);
    // Disabling stops the per-frame update, so nothing is drawn, but CalculateLineLoad is called
    // directly and still works from the rod's own position.
    EXPECT_FALSE(rod->enabled());
    PlaceFloat(*rod, {0, 0, -8});
    world.RunFrames(10, kDt);
    EXPECT_EQ(line->positionCount(), 0);
    Reel(*rod, 1, true);
    EXPECT_GT(rod->_lineStatus._currentLineLoad, 0.0f);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(FishingRodTest, CastReadyRaisesTheCastFlagWidensTheViewAndClearsTheBiteCheck) {
    FishingRod* rod = MakeRod();
    engine::Object* cameraObject = world.CreateObject("Camera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<FovCameraController>();
    FishingSystem* controller = AddController(*rod);
    world.Step(kDt);  // both set their instance before their first frame
    // Set after the step, so the later false can come only from CastReady.
    controller->hasCaught = true;

    rod->CastReady();
    EXPECT_TRUE(animator->GetBool("Cast"));
    EXPECT_FALSE(controller->hasCaught);
    EXPECT_EQ(FovCameraController::instance->targetFieldOfView(), 66.0f);
}

}  // namespace
}  // namespace Reelcraft::Fishing::Rod
