// The wild animal on a small baked floor: its random destinations, its lean to the slope, and
// its answers to the player's range, the safe point and an attack.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/animal_ai.h"
#include "ai/check_health.h"
#include "app/type_registration.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/world.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A 100 x 100 floor with its top at y 0 from x and z 10 to 110: away from the world origin, so a
// failed sample shows as a destination at the origin.
class AnimalTest : public ::testing::Test {
protected:
    AnimalTest() {
        app::EnsureTypesRegistered();
        world.CreateObject("Surface")->AddComponent<engine::NavigationSurface>();
        engine::Object* floor = world.CreateObject("Floor");
        floor->transform().SetPosition({60, -0.5f, 60});
        floor->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
    }

    Animal_AI* Animal(engine::Vector3 at, AIBehavior behavior, float range) {
        engine::Object* o = world.CreateObject("Deer");
        o->transform().SetPosition(at);
        auto* agent = o->AddComponent<engine::NavigationAgent>();
        agent->stoppingDistance = 0.5f;
        auto* clips = o->AddComponent<engine::ClipAnimation>();
        for (const char* name : {"Walk", "Run", "Attack"}) {
            engine::AnimationClip clip;
            clip.name = name;
            clip.loop = true;
            clips->clips.push_back(clip);
        }
        clips->playAutomatically = false;
        auto* animal = o->AddComponent<Animal_AI>();
        animal->aiBehavior = behavior;
        animal->RangeRadius = range;
        animal->slopeAdjustment = SlopeAdjustment::DontUse;
        return animal;
    }
    engine::Object* Tagged(const char* name, const char* tag, engine::Vector3 at) {
        engine::Object* o = world.CreateObject(name);
        o->SetTag(tag);
        o->transform().SetPosition(at);
        return o;
    }
    void Touch(Animal_AI* animal, const char* tag) {
        engine::Object* o = world.CreateObject("Toucher");
        o->SetTag(tag);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        animal->OnTriggerEnter(*box);
    }
    static engine::NavigationAgent& AgentOf(Animal_AI* animal) {
        return *animal->GetComponent<engine::NavigationAgent>();
    }
    int Logged(const std::string& text) const {
        int count = 0;
        for (const engine::LogLine& line : log.lines()) count += line.text == text;
        return count;
    }

    engine::CapturingLog log;
    engine::World world;
};

TEST_F(AnimalTest, ARandomDestinationIsTheMeshPointNearestTheSampleOrTheWorldOrigin) {
    Animal_AI* animal = Animal({30, 0, 30}, AIBehavior::Innocent, 4);
    world.Step(kDt);
    struct Case {
        const char* name;
        engine::Vector3 at;
        float radius;
        engine::Vector3 expected;  // by hand from the scripted unit point (0.5, 0, 0)
    };
    const Case cases[] = {
        {"on the floor", {30, 0, 30}, 4, {32, 0, 30}},
        // 2 m east of (110, 0, 60) is 2.5 m beyond the mesh's edge (x 109.5): within the radius.
        {"past the edge", {110, 0, 60}, 4, {109.5f, 0, 60}},
        // Sample at (201, 0, 60), more than the radius from any mesh point.
        {"off the mesh", {200, 0, 60}, 2, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animal->transform().SetPosition(c.at);
        world.random().Script({0.75f, 0.5f, 0.5f});  // 2u - 1 per axis: (0.5, 0, 0)
        const engine::Vector3 p = animal->RandomNavmeshLocation(c.radius);
        // The mesh keeps the agent radius from edges to within a cell (0.25 m).
        EXPECT_NEAR(p.x, c.expected.x, 0.3f);
        EXPECT_NEAR(p.y, c.expected.y, 0.3f);
        EXPECT_NEAR(p.z, c.expected.z, 0.3f);
    }
}

TEST_F(AnimalTest, AHarmlessAnimalFleesAtSevenToTheSafePointAndCalmsAfterFiveSeconds) {
    // 57 m to the barn: more than 5 s of flight at 7 m/s.
    engine::Object* barn = Tagged("Barn", "SafPoint", {60, 0, 60});
    Tagged("Angler", "Animal", {15, 0, 15});
    Animal_AI* deer = Animal({20, 0, 20}, AIBehavior::Innocent, 3);
    world.Step(kDt);
    EXPECT_EQ(deer->SafePoint.Get(), barn);
    EXPECT_EQ(deer->GetComponent<engine::ClipAnimation>()->currentClipName(), "Walk");

    Touch(deer, "Player");
    EXPECT_EQ(Logged("Dushman baba"), 1);
    EXPECT_TRUE(deer->IsInRadar);
    EXPECT_FLOAT_EQ(AgentOf(deer).speed, 7);
    EXPECT_NEAR(AgentOf(deer).destination.x, 60, 0.2f);
    EXPECT_NEAR(AgentOf(deer).destination.z, 60, 0.2f);
    world.Step(kDt);
    EXPECT_EQ(deer->GetComponent<engine::ClipAnimation>()->currentClipName(), "Run");

    // A second touch 2 s later: two relax calls, and the first, at 5 s, ends the flight.
    world.RunSeconds(2.0f - kDt, kDt);
    Touch(deer, "Player");
    world.RunSeconds(3.0f - 2 * kDt, kDt);
    EXPECT_TRUE(deer->IsInRadar);
    world.RunFrames(2, kDt);
    EXPECT_FALSE(deer->IsInRadar);
    EXPECT_FLOAT_EQ(AgentOf(deer).speed, 3.5f);
    EXPECT_TRUE(deer->IsInvoking("GetRelax"));           // the second touch's call still waits
    EXPECT_NEAR(AgentOf(deer).destination.x, 60, 0.2f);  // still heading for the barn
    world.RunSeconds(2.1f, kDt);
    EXPECT_FALSE(deer->IsInvoking("GetRelax"));
    EXPECT_EQ(Logged("Dushman baba"), 2);

    // Reaching the barn's trigger: a new random destination within its range, calm.
    Touch(deer, "Player");
    world.random().Script({0.5f, 0.5f, 1.0f});  // (0, 0, 1) times 3
    const engine::Vector3 at = deer->transform().position();
    Touch(deer, "SafPoint");
    EXPECT_FALSE(deer->IsInRadar);
    EXPECT_FLOAT_EQ(AgentOf(deer).speed, 3.5f);
    EXPECT_NEAR(AgentOf(deer).destination.x, at.x, 0.3f);
    EXPECT_NEAR(AgentOf(deer).destination.z, at.z + 3, 0.3f);
}

TEST_F(AnimalTest, WithNoSafePointAHarmlessAnimalStaysAndWarnsOnce) {
    Animal_AI* deer = Animal({30, 0, 30}, AIBehavior::Innocent, 3);
    world.Step(kDt);
    const engine::Vector3 destination = AgentOf(deer).destination;
    Touch(deer, "Player");
    Touch(deer, "Player");
    EXPECT_FALSE(deer->IsInRadar);
    EXPECT_EQ(Logged("Dushman baba"), 0);
    EXPECT_FLOAT_EQ(AgentOf(deer).speed, 3.5f);
    EXPECT_EQ(AgentOf(deer).destination, destination);
    int warnings = 0;
    for (const engine::LogLine& line : log.lines())
        warnings += line.level == engine::LogLevel::Warning &&
                    line.text.find("SafPoint") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimalTest, ADangerousAnimalHuntsTheAnimalTagForGoodAndAttacksAtItsStoppingDistance) {
    engine::Object* horse = Tagged("Horse", "Animal", {38, 0, 30});
    Animal_AI* wolf = Animal({22, 0, 30}, AIBehavior::CanDamage, 2);
    AgentOf(wolf).stoppingDistance = 3;
    AgentOf(wolf).speed = 8;
    AgentOf(wolf).acceleration = 1000;
    world.Step(kDt);
    EXPECT_EQ(wolf->aiState, AIState::Petroling);
    Touch(wolf, "Player");
    EXPECT_EQ(wolf->aiState, AIState::Attacking);
    EXPECT_EQ(wolf->Player.Get(), horse);
    world.Step(kDt);
    auto* clips = wolf->GetComponent<engine::ClipAnimation>();
    EXPECT_EQ(clips->currentClipName(), "Run");
    EXPECT_FALSE(AgentOf(wolf).isStopped);
    // 16 m less the 3 m stopping distance at 8 m/s: under 2 s.
    world.RunSeconds(2.0f, kDt);
    EXPECT_EQ(clips->currentClipName(), "Attack");
    EXPECT_TRUE(AgentOf(wolf).isStopped);
    EXPECT_NEAR((wolf->transform().position() - horse->transform().position()).Length(), 3, 0.3f);
    // The horse steps away: it runs again, and a safe point changes nothing of its mode.
    horse->transform().SetPosition({38, 0, 22});
    world.Step(kDt);
    EXPECT_EQ(clips->currentClipName(), "Run");
    Touch(wolf, "SafPoint");
    EXPECT_EQ(wolf->aiState, AIState::Attacking);
}

TEST_F(AnimalTest, AnAttackColliderCostsHealthOnlyWhereThereIsAHealthToCost) {
    Animal_AI* wolf = Animal({30, 0, 30}, AIBehavior::CanDamage, 2);
    world.Step(kDt);
    Touch(wolf, "Attack Collider");  // no CheckHealth: skipped
    auto* health = wolf->object().AddComponent<CheckHealth>();
    health->health = 30;
    Touch(wolf, "Attack Collider");
    Touch(wolf, "Attack Collider");
    EXPECT_FLOAT_EQ(health->health, 10);
}

TEST_F(AnimalTest, TheSlopeLeanIsNormalisedAndLeftAloneWhenOff) {
    engine::Object* ramp = world.CreateObject("Ramp");
    ramp->transform().SetPosition({0, -20, 0});
    ramp->transform().SetRotation(engine::Quaternion::Euler(0, 0, 30));
    ramp->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    struct Case {
        SlopeAdjustment slope;
        engine::Quaternion expected;
    };
    // Yaw 90 on a ground tilted 30 degrees about z. With s = sin 15, c = cos 15, a = sqrt(1/2):
    // P = (-s a, c a, s a, c a); mixed with the current y a: (-s a, a, s a, c a), whose norm
    // is a sqrt(2 + s^2) = 1.016609.
    const engine::Quaternion yaw = engine::Quaternion::Euler(0, 90, 0);
    for (const Case c : {Case{SlopeAdjustment::useSlopeAdjustment,
                              {-0.1800227f, 0.6955544f, 0.1800227f, 0.6718539f}},
                         Case{SlopeAdjustment::DontUse, yaw}}) {
        engine::Object* o = world.CreateObject("Leaner");
        o->transform().SetPosition({0, -15, 0});
        o->transform().SetRotation(yaw);
        auto* animal = o->AddComponent<Animal_AI>();  // no agent: only the lean runs
        animal->slopeAdjustment = c.slope;
        animal->maxRayDist = 10;
        world.Step(kDt);
        const engine::Quaternion q = o->transform().rotation();
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-4f);
        EXPECT_NEAR(q.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(q.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(q.z, c.expected.z, 1e-3f);
        EXPECT_NEAR(q.w, c.expected.w, 1e-3f);
        world.Destroy(o);
    }
}

}  // namespace
