// The mover and the trigger relay on hand-built objects.
#include <gtest/gtest.h>

#include "app/type_registration.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/world.h"
#include "scene_components/auto_move_and_rotate.h"
#include "scene_components/trigger_relay.h"

namespace {

// Sixty of these steps make one second, so the tests can compare results directly with per-second
// rates.
constexpr float kDt = 1.0f / 60.0f;

TEST(AutoMoveAndRotateTest, MovesInItsOwnOrTheWorldsAxesInScaledTime) {
    app::EnsureTypesRegistered();
    engine::World world;
    struct Case {
        bool worldSpace;
        engine::Vector3 expected;  // 2 m/s along +z for 1 s, the object turned 90 degrees
    };
    // Each case gets a fresh object in the same world. With the object turned 90 degrees about y,
    // its own +z points along the world's +x, so a local move ends at {2, 0, 0} and a world move
    // at {0, 0, 2}.
    for (const Case c : {Case{false, {2, 0, 0}}, Case{true, {0, 0, 2}}}) {
        SCOPED_TRACE(c.worldSpace);
        engine::Object* o = world.CreateObject("Mover");
        o->transform().SetLocalEulerAngles({0, 90, 0});
        auto* mover = o->AddComponent<AutoMoveAndRotate>();
        mover->moveUnitsPerSecond = {0, 0, 2};
        mover->moveInWorldSpace = c.worldSpace;
        world.Step(kDt);  // its start
        // Undoes whatever the starting step moved, so that exactly 60 frames are measured.
        o->transform().SetPosition({0, 0, 0});
        world.RunFrames(60, kDt);
        EXPECT_NEAR((o->transform().position() - c.expected).Length(), 0, 1e-3f);
    }
    engine::Object* spinner = world.CreateObject("Spinner");
    auto* spin = spinner->AddComponent<AutoMoveAndRotate>();
    spin->rotateDegreesPerSecond = {0, 30, 0};
    world.Step(kDt);
    spinner->transform().SetLocalEulerAngles({0, 0, 0});
    // At half time scale, 60 frames are 0.5 s of scaled time, and 30 degrees per second gives 15.
    // The mover cases ran earlier, at the unchanged scale.
    world.time().timeScale = 0.5f;
    world.RunFrames(60, kDt);
    EXPECT_NEAR(spinner->transform().eulerAngles().y, 15, 1e-2f);
    // A disabled component must hold its angle; if it still ran, this second would bring it to 30.
    spin->isEnabled = false;
    world.RunFrames(60, kDt);
    EXPECT_NEAR(spinner->transform().eulerAngles().y, 15, 1e-2f);
}

TEST(TriggerRelayTest, RaisesForItsTagOnlyAndWithOnceOnlyTheFirstTime) {
    app::EnsureTypesRegistered();
    engine::World world;
    engine::Object* relayObject = world.CreateObject("Fence");
    auto* relay = relayObject->AddComponent<TriggerRelay>();
    relay->tag = "Finish";
    relay->once = true;
    int raised = 0;
    relay->onEnter.AddListener([&] { ++raised; });
    world.Step(kDt);
    const auto touch = [&](const char* tag) {
        engine::Object* o = world.CreateObject("Toucher");
        o->SetTag(tag);
        // Calls the handler directly with a new collider, so the test depends on tags alone and
        // not on physics finding an overlap.
        relay->OnTriggerEnter(*o->AddComponent<engine::BoxCollider>());
    };
    // A wrong tag must neither raise the event nor use up the single firing, which the next touch
    // then proves is still available.
    touch("Player");
    EXPECT_FALSE(relay->fired);
    EXPECT_EQ(raised, 0);
    touch("Finish");
    EXPECT_TRUE(relay->fired);
    EXPECT_EQ(raised, 1);
    // A second matching touch, from a different object, must leave the count at 1: the limit
    // belongs to the relay, not to the visitor.
    touch("Finish");
    EXPECT_EQ(raised, 1);
}

}  // namespace
