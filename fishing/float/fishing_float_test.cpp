// The float: what it rests on, the water it remembers, homing onto the fishing
// spot, bobbing, and templates that lack parts.
#include "fishing/float/fishing_float.h"
#include "app/type_registration.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/world.h"
#include "fishing/loot/fishing_loot.h"
#include "fishing_scene/sequential_activator.h"

namespace Reelcraft::Fishing::Float {
namespace {

using engine::LayerMask;
using engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWaterLayer = 4;
constexpr int kFloatLayer = 8;
// The float sits on layer 8, outside this mask, so its own collider cannot pass for water.
const LayerMask kFishingLayer = LayerMask::FromLayer(kWaterLayer);

// Fixture that builds ground and a float in a fresh world for each test. Nothing here calls
// CheckSurface on its own: a test places a slab, makes a float and then asks, so a float remembers
// no water until that call.
class FishingFloatTest : public ::testing::Test {
protected:
    void SetUp() override { app::EnsureTypesRegistered(); }

    // A box whose top face lies at y = top, on the given layer.
    engine::Object* Slab(const char* name, int layer, float top, Vector3 size = {20, 1, 20}) {
        engine::Object* o = world.CreateObject(name);
        o->SetLayer(layer);
        // The position is the box's centre, so it goes half a height below the wanted top: top
        // 0.02 with height 1 puts the centre at y = -0.48.
        o->transform().SetPosition({0, top - size.y * 0.5f, 0});
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        return o;
    }

    // A float as the template builds it: collider on its own layer, a body, four
    // markers.
    FishingFloat* MakeFloat(Vector3 position, int children = 4, bool withBody = true) {
        // The object stays inactive until its collider, optional body, mask and markers are in
        // place, so the float is not activated half built. Child 0 doubles as the representation
        // that bobs.
        engine::Object* o = world.CreateObject("Float");
        o->SetActive(false);
        o->SetLayer(kFloatLayer);
        o->transform().SetPosition(position);
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.03f);
        if (withBody) {
            body = o->AddComponent<engine::Rigidbody>();
            body->useGravity = false;
        }
        auto* f = o->AddComponent<FishingFloat>();
        f->_fishingFloatLayerMask = LayerMask::FromLayer(kFloatLayer);
        for (int i = 0; i < children; ++i) {
            engine::Object* child = world.CreateObject("Marker", o);
            child->SetActive(false);
        }
        if (children > 0) {
            representation = o->GetChild(0);
            f->_fishingFloatAnimationSettings._floatRepresentation = representation;
        }
        o->SetActive(true);
        return f;
    }

    // The world owns the objects; body and representation are plain pointers to parts of the float
    // made last. They stay null, or keep pointing at an earlier float, when MakeFloat is told to
    // leave those parts out.
    engine::World world;
    engine::Rigidbody* body = nullptr;
    engine::Object* representation = nullptr;
};

// The slab's top at 0.02 lies inside the float's 0.03 sphere, so the two overlap. Only x and z of
// the velocity are cleared; the fall of -2 is kept.
TEST_F(FishingFloatTest, WaterStopsHorizontalMotionAndIsRemembered) {
    engine::Object* water = Slab("Lake", kWaterLayer, 0.02f);
    FishingFloat* f = MakeFloat({0, 0, 0});
    body->SetVelocity({3, -2, 1});

    EXPECT_EQ(f->CheckSurface(kFishingLayer), SubstrateType::Water);
    EXPECT_EQ(f->waterObject(), water);
    EXPECT_TRUE(f->object().GetChild(1)->activeSelf()) << "the water marker is shown";
    EXPECT_FALSE(f->object().GetChild(2)->activeSelf());
    const Vector3 v = body->velocity();
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 0.0f);
}

// The cases at 0.25 m and 0.35 m bracket how far below the float ground still counts as land.
TEST_F(FishingFloatTest, LandOrAirByWhatIsTouchedOrJustBelow) {
    struct Case {
        const char* what;
        float groundTop;  // relative to the float
        SubstrateType expected;
    };
    const Case cases[] = {{"ground touched", 0.02f, SubstrateType::Land},
                          {"ground 0.25 m below", -0.25f, SubstrateType::Land},
                          {"ground 0.35 m below", -0.35f, SubstrateType::InAir}};
    for (const Case& c : cases) {
        engine::Object* ground = Slab("Ground", 0, c.groundTop);
        FishingFloat* f = MakeFloat({0, 0, 0});
        EXPECT_EQ(f->CheckSurface(kFishingLayer), c.expected) << c.what;
        EXPECT_EQ(f->waterObject(), nullptr) << c.what;
        // Ground and float both go before the next case, and the step lets the removal settle. A
        // slab left at -0.25 would turn the last case from InAir into Land.
        world.Destroy(ground);
        world.Destroy(&f->object());
        world.Step(kDt);
    }
}

// Both tops lie at 0.02, so the float touches jetty and lake at once. The jetty is created first,
// and Land is the answer although water is touched too.
TEST_F(FishingFloatTest, FirstColliderInTheOverlapDecides) {
    Slab("Jetty", 0, 0.02f, {2, 1, 2});
    Slab("Lake", kWaterLayer, 0.02f);
    FishingFloat* f = MakeFloat({0, 0, 0});
    EXPECT_EQ(f->CheckSurface(kFishingLayer), SubstrateType::Land);
}

TEST_F(FishingFloatTest, LootListIsTheWatersOwnList) {
    FishingFloat* f = MakeFloat({0, 0, 0});
    EXPECT_TRUE(f->GetLootDataFormWaterObject().empty()) << "no water yet";

    engine::Object* water = Slab("Lake", kWaterLayer, 0.02f);
    auto* loot = water->AddComponent<Loot::FishingLoot>();
    loot->_fishingLoot.push_back(std::make_shared<LootData::FishingLootData>());
    ASSERT_EQ(f->CheckSurface(kFishingLayer), SubstrateType::Water);
    // Comparing addresses proves that the water's own list is handed out, not a copy with equal
    // contents.
    EXPECT_EQ(&f->GetLootDataFormWaterObject(), &loot->GetFishingLoot());
}

TEST_F(FishingFloatTest, WaterWithoutLootGivesAnEmptyListAndOneWarning) {
    engine::CapturingLog log;
    Slab("Puddle", kWaterLayer, 0.02f);
    FishingFloat* f = MakeFloat({0, 0, 0});
    ASSERT_EQ(f->CheckSurface(kFishingLayer), SubstrateType::Water);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(f->GetLootDataFormWaterObject().empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(FishingFloatTest, HomesOntoTheFishingSpotUntilFirstWithinReach) {
    engine::Object* spot = world.CreateObject("Spot");
    spot->SetTag("Target");
    // Just outside the 0.2 m reach, so the first frame must still move the float: 8 m/s for 1/60 s
    // is about 0.133 m.
    spot->transform().SetPosition({0, 0, 0.21f});
    // Made without a body, so the distances measured below come from the homing alone.
    FishingFloat* f = MakeFloat({0, 0, 0}, 4, false);
    world.Step(kDt);
    EXPECT_NEAR(f->transform().position().z, 8.0f * kDt, 1e-6f) << "0.21 m away: still homing";

    spot->transform().SetPosition({0, 0, 5});
    world.Step(kDt);
    EXPECT_NEAR(f->transform().position().z, 16.0f * kDt, 1e-5f) << "8 m/s";

    // Within 0.2 m (0.2 included) the homing stops for good.
    spot->transform().SetPosition(f->transform().position() + Vector3{0.2f, 0, 0});
    // This step starts with the float within reach, yet isMoving still reads true after it; only
    // the following step shows the stop.
    world.Step(kDt);
    EXPECT_TRUE(f->isMoving()) << "the stop lands a frame later";
    world.Step(kDt);
    EXPECT_FALSE(f->isMoving());
    const Vector3 resting = f->transform().position();
    // Moving the spot far away again shows that the stop is final: ten more frames leave the float
    // where it rests.
    spot->transform().SetPosition({0, 0, 9});
    world.RunFrames(10, kDt);
    EXPECT_EQ(f->transform().position(), resting);
}

TEST_F(FishingFloatTest, BobsOnlyOnceItHasTouchedWater) {
    Slab("Lake", kWaterLayer, 0.02f);
    FishingFloat* f = MakeFloat({0, 0, 0});
    f->_enableFloatAnim = true;
    // The curve adds 1 to its time, so speed (curve time per second) and force (height per
    // curve unit) do not trade places unseen.
    f->_fishingFloatAnimationSettings._floatAnimationCurve =
        engine::AnimationCurve::Linear(0, 1, 100, 101);
    // With these two swapped, the fourth frame would give (4/60 x 0.25 + 1) x 0.7, about 0.712,
    // far from the expected 0.262.
    f->_fishingFloatAnimationSettings._animSpeed = 0.7f;
    f->_fishingFloatAnimationSettings._animForce = 0.25f;
    representation->transform().SetLocalPosition({0, 0.5f, 0});
    // The animation is enabled and the lake overlaps the float, but CheckSurface has not run yet,
    // so the height set above must survive these frames.
    world.RunFrames(3, kDt);
    EXPECT_EQ(representation->transform().localPosition().y, 0.5f);

    f->CheckSurface(kFishingLayer);
    world.Step(kDt);
    // Four frames of 1/60 s: (4/60 x 0.7 + 1) x 0.25.
    ASSERT_NEAR(world.time().time, 4.0 / 60, 1e-6);
    EXPECT_NEAR(representation->transform().localPosition().y, 0.2616667f, 1e-5f);
}

TEST_F(FishingFloatTest, MissingRepresentationIsReportedEveryFrame) {
    engine::CapturingLog log;
    FishingFloat* f = MakeFloat({0, 0, 0});
    // Cleared after activation, so the error comes from the running frames: three frames, three
    // lines.
    f->_fishingFloatAnimationSettings._floatRepresentation = nullptr;
    world.RunFrames(3, kDt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No float representation!"), 3);
}

TEST_F(FishingFloatTest, RegistersWithTheCatchSequencer) {
    auto* sequencer = world.CreateObject("Sequencer")->AddComponent<SequentialActivator>();
    // The sequencer gets a frame of its own first, so that it is running before the float appears
    // and registers.
    world.Step(kDt);
    FishingFloat* f = MakeFloat({0, 5, 0});
    world.Step(kDt);
    EXPECT_EQ(sequencer->FishingFloat.Get(), &f->object());
    // The static pointer outlives this test's world; left set, it would lead later tests to a
    // destroyed sequencer.
    SequentialActivator::instance = nullptr;
}

TEST_F(FishingFloatTest, TemplateWithoutMarkersOrBodyStillFindsWaterAndLogsOnce) {
    engine::CapturingLog log;
    engine::Object* water = Slab("Lake", kWaterLayer, 0.02f);
    // One child means there is a representation but no water marker at index 1, and there is no
    // body to stop. Ten checks must still find the water, with each missing part logged once.
    FishingFloat* f = MakeFloat({0, 0, 0}, 1, false);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f->CheckSurface(kFishingLayer), SubstrateType::Water);
    EXPECT_EQ(f->waterObject(), water);
    EXPECT_EQ(log.lines().size(), 2u) << "one line for the body, one for the marker";
}

}  // namespace
}  // namespace Reelcraft::Fishing::Float
