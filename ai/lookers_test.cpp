// The lookers and the way-point flier on hand-built objects.
#include <gtest/gtest.h>

#include "ai/ai_look.h"
#include "ai/ai_look_updated.h"
#include "ai/way_points.h"
#include "app/type_registration.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/runtime/world.h"

namespace {

// Supplies an empty world and a helper for tagged objects; each test adds its own components and
// steps time by hand.
class LookersTest : public ::testing::Test {
protected:
    LookersTest() { app::EnsureTypesRegistered(); }

    engine::Object* Put(const char* name, const char* tag, engine::Vector3 at) {
        engine::Object* o = world.CreateObject(name);
        o->SetTag(tag);
        o->transform().SetPosition(at);
        return o;
    }

    engine::World world;
};

// The face is 2 metres away and the nearer hat 10, yet the hat wins because its tag comes later in
// the list. The other hat, about 28 metres off, is created first, so taking the first hat found
// would fail.
TEST_F(LookersTest, AILookTakesTheLaterTagsNearestAndTurnsFromTheNextStep) {
    engine::Object* nearFace = Put("NearFace", "Face", {0, 0, 2});
    Put("FarHat", "Hat", {20, 0, 20});
    engine::Object* hat = Put("Hat", "Hat", {10, 0, 0});
    engine::Object* owl = world.CreateObject("Owl");
    auto* look = owl->AddComponent<AILook>();
    look->TargetTag = {"Face", "Hat"};
    // Stepping by the world's own fixed step makes each Step call one physics step, which the
    // blend fraction below depends on.
    const float step = world.time().fixedDeltaTime;
    // One physics step searches only.
    world.Step(step);
    EXPECT_EQ(look->target.Get(), hat);
    EXPECT_NE(look->target.Get(), nearFace);
    EXPECT_EQ(owl->transform().rotation(), engine::Quaternion::Identity());
    // The next blends by step * 3 towards looking along +x.
    world.Step(step);
    const engine::Quaternion expected =
        engine::Lerp(engine::Quaternion::Identity(), engine::Quaternion::Euler(0, 90, 0), step * 3);
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(engine::Dot(owl->transform().rotation(), expected), 1, 1e-5f);
}

// The face starts 16 metres away, outside the limit of 15, and later moves to 14.5, just inside
// it.
TEST_F(LookersTest, AILookUpdatedIgnoresFacesBeyondItsDistanceUntilOneComesNear) {
    engine::Object* face = Put("Face", "Face", {0, 0, -16});
    engine::Object* villager = world.CreateObject("Villager");
    villager->transform().SetEulerAngles({0, 30, 0});
    auto* look = villager->AddComponent<AILookUpdated>();
    look->Distance = 15;
    world.RunFrames(10, 0.05f);
    EXPECT_FALSE(look->target);
    EXPECT_NEAR(villager->transform().eulerAngles().y, 30, 1e-3f);

    face->transform().SetPosition({0, 0, -14.5f});
    world.Step(0.05f);
    EXPECT_EQ(look->target.Get(), face);
    // 0.05 s * 20 is the whole blend: one frame later it faces the face (yaw 180).
    world.Step(0.05f);
    EXPECT_NEAR(villager->transform().eulerAngles().y, 180, 1e-2f);
}

// All three cases share one world, so the heron goes on flying while the later two are checked.
TEST_F(LookersTest, WayPointsLoopInOrderAndASinglePointIsPassedBackAndForth) {
    engine::Object* a = Put("A", "Untagged", {0, 0, 10});
    engine::Object* b = Put("B", "Untagged", {10, 0, 10});
    engine::Object* c = Put("C", "Untagged", {10, 0, 0});
    engine::Object* heron = world.CreateObject("Heron");
    auto* loop = heron->AddComponent<WayPoints>();
    loop->wayPoints = {a, b, c};
    loop->Stop = 1;
    loop->speed = 5;
    // Starts with the index held before the first frame and grows only on a change, so it records
    // the order of points, not frames.
    std::vector<int> visited{0};
    // 200 frames of 0.5 m make 100 m, ample for the roughly 44 m that bring the heron round to the
    // first point again.
    for (int frame = 0; frame < 200; ++frame) {
        world.Step(0.1f);
        if (loop->wayPointIndex != visited.back()) visited.push_back(loop->wayPointIndex);
        // 5 m/s for 0.1 s a frame, whatever the heading.
    }
    // This has to stop the test on failure, because begin() + 5 would run past the end of a
    // shorter vector.
    ASSERT_GE(visited.size(), 5u);
    EXPECT_EQ((std::vector<int>(visited.begin(), visited.begin() + 5)),
              (std::vector<int>{0, 1, 2, 0, 1}));

    // Single point at the origin, Stop 0.1, 0.6 m a frame from z = -2: -1.4, -0.8, -0.2, 0.4,
    // then back through the point to -0.2, 0.4 ...
    engine::Object* post = Put("Post", "Untagged", {0, 0, 0});
    engine::Object* swinger = Put("Swinger", "Untagged", {0, 0, -2});
    auto* single = swinger->AddComponent<WayPoints>();
    single->wayPoints = {post};
    single->Stop = 0.1f;
    single->speed = 6;
    // At -0.2 the swinger is still farther from the post than Stop, so its next 0.6 m carries it
    // past to 0.4.
    const float expected[] = {-1.4f, -0.8f, -0.2f, 0.4f, -0.2f, 0.4f, -0.2f};
    for (float z : expected) {
        world.Step(0.1f);
        EXPECT_NEAR(swinger->transform().position().z, z, 1e-4f);
        EXPECT_EQ(single->wayPointIndex, 0);
    }

    // With no way points the object must stay exactly where it was put.
    engine::Object* idle = Put("Idle", "Untagged", {3, 0, 3});
    idle->AddComponent<WayPoints>();
    world.RunFrames(5, 0.1f);
    EXPECT_EQ(idle->transform().position(), (engine::Vector3{3, 0, 3}));
}

}  // namespace
