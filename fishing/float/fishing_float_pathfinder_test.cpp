// The float's path on the water: reeling an empty float in, the water normal,
// shore avoidance, the pull towards the angler, and the first fish's path
// reused by every later fish.
#include "fishing/float/fishing_float_pathfinder.h"
#include "app/type_registration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/runtime/world.h"

namespace Reelcraft::Fishing::Float {
namespace {

using engine::LayerMask;
using engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWaterLayer = 4;
const LayerMask kFishingLayer = LayerMask::FromLayer(kWaterLayer);

std::shared_ptr<LootData::FishingLootData> Loot(LootData::LootType type) {
    auto loot = std::make_shared<LootData::FishingLootData>();
    loot->_lootType = type;
    return loot;
}

// A lake whose surface lies at y = 0, a float just above it and an angler on
// the near shore.
class FishingFloatPathfinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::EnsureTypesRegistered();
        world.MakeCurrent();
        world.time().deltaTime = kDt;
        Box("Lake", kWaterLayer, {0, -0.5f, 0}, {200, 1, 200});
        floatObject = world.CreateObject("Float");
        floatObject->transform().SetPosition({0, 0.1f, 10});
    }

    engine::Object* Box(const char* name, int layer, Vector3 center, Vector3 size,
                        Vector3 euler = {}) {
        engine::Object* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(center);
        o->transform().SetEulerAngles(euler);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        return o;
    }

    Vector3 FloatPosition() const { return floatObject->transform().position(); }

    engine::World world;
    engine::Object* floatObject = nullptr;
    FishingFloatPathfinder pathfinder;
    const Vector3 angler{0, 0.1f, 0};
};

TEST_F(FishingFloatPathfinderTest, EmptyFloatIsReeledStraightInAndTurnsInSmoothly) {
    pathfinder._smoothedDirection = {1, 0, 0};  // left over from an earlier movement
    pathfinder.FloatBehavior(nullptr, floatObject, angler, 15, 3, true, kFishingLayer, 3.5f);
    const Vector3 d = pathfinder._smoothedDirection;
    const float turned = std::atan2(-d.z, d.x) * engine::kRad2Deg;
    EXPECT_NEAR(turned, 90.0f * 7.0f * kDt, 0.05f) << "turns 7 x dt of the way per frame";
    EXPECT_NEAR(d.Length(), 1.0f, 1e-4f);

    for (int i = 0; i < 120; ++i)
        pathfinder.FloatBehavior(nullptr, floatObject, angler, 15, 3, true, kFishingLayer, 3.5f);
    const Vector3 before = FloatPosition();
    pathfinder.FloatBehavior(nullptr, floatObject, angler, 15, 3, true, kFishingLayer, 3.5f);
    const Vector3 step = FloatPosition() - before;
    EXPECT_NEAR(step.Length(), 3.0f * kDt, 1e-4f) << "at _returnSpeedWithoutLoot";
    EXPECT_NEAR(step.z, -3.0f * kDt, 1e-4f);
    EXPECT_EQ(FloatPosition().y, 0.1f) << "level";
}

TEST_F(FishingFloatPathfinderTest, HookedItemMovesOnlyWhileReeledAndGlidesToAStop) {
    pathfinder._smoothedDirection = {0, 0, -1};
    const auto item = Loot(LootData::LootType::Item);
    pathfinder.FloatBehavior(item, floatObject, angler, 15, 2, false, kFishingLayer, 3.5f);
    EXPECT_NEAR(pathfinder._smoothedDirection.Length(), 1.0f - 7.0f * kDt, 1e-5f);
    for (int i = 0; i < 120; ++i)
        pathfinder.FloatBehavior(item, floatObject, angler, 15, 2, false, kFishingLayer, 3.5f);
    EXPECT_LT(pathfinder._smoothedDirection.Length(), 1e-4f);
    EXPECT_TRUE(pathfinder._pathData.empty()) << "only a fish lays out a path";
}

TEST_F(FishingFloatPathfinderTest, WaterNormalIsTheFishingSurfaceWithinHalfAMetreBelow) {
    Box("Tilted lake", kWaterLayer, {50, 0, 0}, {10, 1, 10}, {20, 0, 0});
    Box("Tilted bank", 0, {-50, 0, 0}, {10, 1, 10}, {20, 0, 0});
    const Vector3 tilted = engine::Quaternion::Euler({20, 0, 0}) * Vector3::Up();
    struct Case {
        Vector3 point;
        Vector3 normal;
    };
    const Case cases[] = {{{50, 0.8f, 0}, tilted},
                          {{50, 1.2f, 0}, Vector3::Up()},    // more than 0.5 m above
                          {{-50, 0.8f, 0}, Vector3::Up()}};  // over land
    for (const Case& c : cases) {
        const Vector3 n = pathfinder.CheckWaterNormal(c.point, kFishingLayer);
        EXPECT_NEAR(n.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(n.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(n.z, c.normal.z, 1e-4f);
    }
}

TEST_F(FishingFloatPathfinderTest, PathPointAcrossAShoreIsPulledOneMetreShortOfIt) {
    Box("Shore", 0, {0, 0, 5}, {20, 4, 1});  // face towards the start at z = 4.5
    const Vector3 p =
        pathfinder.AdjustPathPointToEnvironment({0, 0.1f, 0}, {0, 0.1f, 10}, kFishingLayer);
    EXPECT_NEAR(p.z, 3.5f, 1e-4f);
    EXPECT_NEAR(p.y, 0.1f, 1e-4f);
    const Vector3 open =
        pathfinder.AdjustPathPointToEnvironment({0, 0.1f, 0}, {3, 0.1f, -4}, kFishingLayer);
    EXPECT_EQ(open, (Vector3{3, 0.1f, -4}));
}

TEST_F(FishingFloatPathfinderTest, PullTowardsTheAnglerStopsShortOfObstaclesAndSlidesFrom3m) {
    // A float 0.5 m behind a rock in the line of pull, with a reed bed 0.6 m
    // behind it: the vector one metre short of the rock points back into the
    // reeds.
    floatObject->transform().SetPosition({0, 0.1f, 4});
    Box("Rock", 0, {0, 0, 3.4f}, {4, 2, 0.2f});   // face at z = 3.5
    Box("Reeds", 0, {0, 0, 4.7f}, {4, 2, 0.2f});  // face at z = 4.6
    struct Case {
        float anglerZ;
        bool slides;
    };
    for (const Case c : {Case{1.5f, false}, Case{0, true}}) {
        const Vector3 r = pathfinder.AttractDirection(FloatPosition(), {0, 0.1f, c.anglerZ},
                                                      Vector3::Up(), kFishingLayer);
        if (!c.slides) {
            EXPECT_NEAR(r.z, 0.5f, 1e-4f) << "not a unit vector";
            EXPECT_NEAR(r.x, 0.0f, 1e-5f);
        } else {
            EXPECT_NEAR(r.Length(), 1.0f, 1e-4f);
            EXPECT_NEAR(std::fabs(r.x), 0.7f / std::sqrt(0.74f), 1e-3f);
            EXPECT_NEAR(r.z, 0.5f / std::sqrt(0.74f), 1e-3f);
        }
    }
    // Nothing in the way: the level unit direction.
    const Vector3 clear =
        pathfinder.AttractDirection({0, 0.1f, -10}, {0, 2, -20}, Vector3::Up(), kFishingLayer);
    EXPECT_NEAR(clear.z, -1.0f, 1e-5f);
    EXPECT_EQ(clear.y, 0.0f);
}

TEST_F(FishingFloatPathfinderTest, PullStrandedBehindAJettyGoesRoundItToTheCatchDistance) {
    // The angler stands 1 m behind the shore line z = 0; a jetty runs from the shore 3 m out,
    // and the float lies on its far side from the angler, where the straight pull ends a metre
    // short of the jetty, 3.8 m from the angler: beyond the 3 m catch distance.
    Box("Shore", 0, {0, 0, -5}, {40, 1, 10});   // face at z = 0
    Box("Jetty", 0, {-2, 0, 1.5f}, {1, 1, 3});  // x from -2.5 to -1.5, out to z = 3
    const Vector3 onShore{0, 0.1f, -1};
    const float catchDistance = 3;
    floatObject->transform().SetPosition({-4, 0.1f, 1});
    ASSERT_TRUE(pathfinder.PullIsStranded(FloatPosition(), onShore, catchDistance, kFishingLayer));

    int frame = 0;
    float closestToJetty = 10;
    for (; frame < 600 && engine::Distance(FloatPosition(), onShore) > catchDistance; ++frame) {
        pathfinder.FloatBehavior(nullptr, floatObject, onShore, 15, 3, true, kFishingLayer,
                                 catchDistance);
        const Vector3 p = FloatPosition();
        const float dx = std::max({-2.5f - p.x, p.x + 1.5f, 0.0f});
        const float dz = std::max(p.z - 3.0f, 0.0f);
        closestToJetty = std::min(closestToJetty, std::sqrt(dx * dx + dz * dz));
        ASSERT_GT(p.z, 0.0f) << "never on the shore, frame " << frame;
    }
    EXPECT_LT(frame, 600) << "landable within 10 s at 3 m/s; it stopped at " << FloatPosition().x
                          << ", " << FloatPosition().z;
    EXPECT_GT(FloatPosition().x, -1.5f) << "came in on the angler's side of the jetty";
    EXPECT_GT(closestToJetty, 0.1f) << "kept off the jetty";

    // Where the straight pull ends within reach, nothing is stranded: the pull is the plain one.
    EXPECT_FALSE(pathfinder.PullIsStranded({1, 0.1f, 3}, onShore, catchDistance, kFishingLayer));
}

TEST_F(FishingFloatPathfinderTest, FirstFishPathIsSavedAndEveryLaterFishSwimsIt) {
    const auto fish = Loot(LootData::LootType::Fish);
    const Vector3 hookedAt = FloatPosition();
    pathfinder.FloatBehavior(fish, floatObject, angler, 15, 2, false, kFishingLayer, 3.5f);
    ASSERT_EQ(pathfinder._savedPathData.size(), 5u);
    EXPECT_TRUE(pathfinder._isFirstPathSaved);
    EXPECT_TRUE(pathfinder.isOnce);
    EXPECT_FALSE(pathfinder._initizlizePath);
    EXPECT_EQ(pathfinder._savedPathData[0]._pathPoint, hookedAt);
    for (size_t i = 1; i < 5; ++i) {
        const auto& p = pathfinder._savedPathData[i];
        EXPECT_LE(engine::Distance(p._pathPoint, pathfinder._savedPathData[i - 1]._pathPoint),
                  8.0f + 1e-4f);
        EXPECT_EQ(p._waterNormal, Vector3::Up());
    }
    const auto firstPath = pathfinder._savedPathData;

    // Landed; the next fish bites 40 m away and still heads for the first path's
    // point 1.
    pathfinder.ClearPathData();
    EXPECT_TRUE(pathfinder._pathData.empty());
    floatObject->transform().SetPosition({40, 0.1f, 40});
    pathfinder._smoothedDirection = {};
    const Vector3 start = FloatPosition();
    pathfinder.FloatBehavior(fish, floatObject, angler, 15, 2, false, kFishingLayer, 3.5f);
    ASSERT_EQ(pathfinder._pathData.size(), 5u);
    EXPECT_EQ(pathfinder._pathData[1]._pathPoint, firstPath[1]._pathPoint);
    const Vector3 moved = (FloatPosition() - start).Normalized();
    const Vector3 towards = (firstPath[1]._pathPoint - start).Normalized();
    EXPECT_GT(engine::Dot(moved, towards), 0.9999f);
    EXPECT_EQ(pathfinder._savedPathData[1]._pathPoint, firstPath[1]._pathPoint);
}

}  // namespace
}  // namespace Reelcraft::Fishing::Float
