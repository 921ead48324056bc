// The navigation mesh baked from colliders, its queries, and agents walking it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_area.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/register_engine.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// A 40 x 40 floor with its top at y 0; a wall across x = 0 from z = -20 to z = 10, leaving a
// gap from z = 10 to 20; an island 100 m east that no path reaches. Agent radius 0.5 (the mesh
// keeps that far from edges and walls).
class NavigationTest : public ::testing::Test {
protected:
    // The surface comes first although it bakes the boxes: adding it only marks a bake as pending,
    // and the first query or frame runs it. A test can therefore still add colliders of its own,
    // as long as it does so before its first query.
    void SetUp() override {
        EnsureEngineTypesRegistered();
        surface = world.CreateObject("Surface")->AddComponent<NavigationSurface>();
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        Box("Wall", {0, 1, -5}, {1, 2, 30});
        Box("Island", {100, -0.5f, 0}, {10, 1, 10});
    }

    // `center` is the middle of the box, so a floor 1 m thick with its top at y 0 sits at y -0.5.
    // The object is returned so that a test can add an area or a rigidbody to it.
    Object* Box(const std::string& name, Vector3 center, Vector3 size) {
        Object* o = world.CreateObject(name);
        o->transform().SetPosition(center);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }

    NavigationAgent* Agent(Vector3 at, float speed = 4, float stopping = 0) {
        Object* o = world.CreateObject("Agent");
        o->transform().SetPosition(at);
        auto* agent = o->AddComponent<NavigationAgent>();
        agent->speed = speed;
        agent->acceleration = 1000;  // full speed from the first frame
        agent->stoppingDistance = stopping;
        return agent;
    }

    // Declared before the world, so it is constructed first and destroyed after it.
    CapturingLog log;
    World world;
    NavigationSurface* surface = nullptr;
};

// No frame runs between SetDestination and the checks, so the path and its length must be ready
// when the call returns. By hand, the way around the wall is two legs of sqrt(9 * 9 + 10.5 * 10.5)
// = 13.83 m and 2 m along the wall's end, 29.66 m in all.
TEST_F(NavigationTest, TheRemainingDistanceIsExactInTheFrameTheDestinationIsSet) {
    struct Case {
        const char* name;
        Vector3 from, to;
        float expected;  // by hand: straight through the gap, or around the wall's end
    } cases[] = {
        {"straight", {-10, 0, 15}, {10, 0, 15}, 20},
        // Corners at the wall's end pushed out by the radius: (-1, 10.5) and (1, 10.5).
        {"around the wall", {-10, 0, 0}, {10, 0, 0}, 2 * std::sqrt(81 + 10.5f * 10.5f) + 2},
    };
    for (const Case& c : cases) {
        NavigationAgent* agent = Agent(c.from);
        ASSERT_TRUE(agent->SetDestination(c.to)) << c.name;
        EXPECT_TRUE(agent->hasPath) << c.name;
        EXPECT_FALSE(agent->pathPartial) << c.name;
        EXPECT_NEAR(agent->remainingDistance, c.expected, 0.6f) << c.name;
        EXPECT_NEAR(agent->corners().back().x, c.to.x, 0.05f) << c.name;
        EXPECT_NEAR(agent->corners().back().z, c.to.z, 0.05f) << c.name;
    }
    // The first agent's SetDestination runs the pending bake, and the second agent uses the same
    // mesh.
    EXPECT_EQ(world.Service<NavigationWorld>().bakeCount(), 1) << "baked once, when first needed";
}

TEST_F(NavigationTest, NoMeshUnderTheAgentOrNoMeshAtAllMeansNoPath) {
    // The agent hangs 30 m above the floor, too far up to be matched to a polygon, although its x
    // and z lie over the mesh.
    NavigationAgent* above = Agent({0, 30, 15});
    EXPECT_FALSE(above->SetDestination({10, 0, 15}));
    EXPECT_FALSE(above->hasPath);
    EXPECT_EQ(above->remainingDistance, kInfinity) << "no path reads as far away";
    // Starts with a corner in it, so the check for empty shows that a failed query clears the list
    // instead of leaving old corners behind.
    std::vector<Vector3> corners{{1, 2, 3}};
    EXPECT_FALSE(
        Navigation::CalculatePath(world, {0, 30, 15}, {10, 0, 15}, Navigation::kAllAreas, corners));
    EXPECT_TRUE(corners.empty());

    // A surface without colliders: the bake gets no triangles, so no mesh is built and the warning
    // is logged. The agent's SetDestination brings on that bake, and SamplePosition then finds no
    // mesh.
    World bare;
    bare.CreateObject("Surface")->AddComponent<NavigationSurface>();
    auto* lonely = bare.CreateObject("Agent")->AddComponent<NavigationAgent>();
    EXPECT_FALSE(lonely->SetDestination({1, 0, 1}));
    NavigationHit hit;
    EXPECT_FALSE(Navigation::SamplePosition(bare, {0, 0, 0}, 100, Navigation::kAllAreas, hit));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "'Surface': the navigation surface has no walkable area"));
}

TEST_F(NavigationTest, AnUnreachableDestinationLeadsToTheNearestReachablePoint) {
    NavigationAgent* agent = Agent({-10, 0, 0}, 10);
    ASSERT_TRUE(agent->SetDestination({100, 0, 0}));  // on the island
    EXPECT_TRUE(agent->pathPartial);
    // The floor's east edge, less the radius, straight towards the island.
    EXPECT_NEAR(agent->corners().back().x, 19.5f, 0.3f);
    EXPECT_NEAR(agent->corners().back().z, 0, 0.3f);
    std::vector<Vector3> corners;
    // The same two points give an agent a partial path but make CalculatePath return false.
    EXPECT_FALSE(
        Navigation::CalculatePath(world, {-10, 0, 0}, {100, 0, 0}, Navigation::kAllAreas, corners))
        << "a path query does not settle for less";
    // The way is 13.8 m to the wall's end, 2 m past it and 21.3 m to the floor's edge, which takes
    // under 4 s at 10 m/s. The time left over shows that the agent stays there.
    world.RunSeconds(6);  // about 31 m at 10 m/s
    EXPECT_NEAR(agent->transform().position().x, 19.5f, 0.3f);
    // The distance is measured to the end of the partial path, not to the island, so it falls to 0
    // at the floor's edge.
    EXPECT_NEAR(agent->remainingDistance, 0, 1e-4f);
    EXPECT_EQ(agent->velocity, Vector3::Zero());
}

TEST_F(NavigationTest, AnAgentWalksAtItsSpeedInScaledTimeAndHaltsAtItsStoppingDistance) {
    NavigationAgent* agent = Agent({-10, 0, 15}, 4, 2);
    ASSERT_TRUE(agent->SetDestination({10, 0, 15}));
    // A frame is 1/60 s, so 60 frames at 4 m/s cover 4 m, from x = -10 to x = -6.
    world.RunFrames(60);  // 4 m
    EXPECT_NEAR(agent->transform().position().x, -6, 1e-3f);
    // Counted to the destination itself, 20 - 4 = 16, without taking off the stopping distance of
    // 2.
    EXPECT_NEAR(agent->remainingDistance, 16, 1e-2f);
    EXPECT_NEAR(agent->velocity.x, 4, 1e-2f);
    EXPECT_NEAR(agent->transform().forward().x, 1, 1e-3f) << "it faces its motion";

    // Frames still run at time scale 0, but no scaled time passes in them, so the agent must stay
    // at x = -6.
    world.time().timeScale = 0;
    world.RunFrames(10);
    EXPECT_NEAR(agent->transform().position().x, -6, 1e-3f);
    world.time().timeScale = 1;

    // 14 m to go to the stopping distance: 3.5 s, 210 frames.
    world.RunFrames(209);
    // After 209 frames about 0.07 m is left before the stopping distance, so the agent still
    // moves. The next frame covers it and ends at x = 8, 2 m short of the destination.
    EXPECT_GT(agent->velocity.x, 0) << "the last frame before the stopping distance";
    world.RunFrames(1);
    EXPECT_NEAR(agent->transform().position().x, 8, 1e-2f);
    EXPECT_NEAR(agent->remainingDistance, 2, 1e-2f);
    world.RunFrames(30);
    EXPECT_NEAR(agent->transform().position().x, 8, 1e-2f);
    EXPECT_EQ(agent->velocity, Vector3::Zero());
}

TEST_F(NavigationTest, StoppedOrMovedBySomethingElseTheAgentHoldsOrPlansAgain) {
    NavigationAgent* agent = Agent({-10, 0, 15}, 6);
    ASSERT_TRUE(agent->SetDestination({10, 0, 15}));
    // Stopping holds the agent in place but keeps its path, so the remaining distance still reads
    // the full 20 m.
    agent->isStopped = true;
    world.RunFrames(30);
    EXPECT_NEAR(agent->transform().position().x, -10, 1e-3f);
    EXPECT_NEAR(agent->remainingDistance, 20, 0.05f);

    agent->isStopped = false;
    // Moves the agent 3 m off its path. The next step must notice this and plan from the new
    // position, since the old path would still give a distance of about 20 m.
    agent->transform().SetPosition({-10, 0, 18});  // as a character controller would
    world.Step();
    // From (-10, 18) to (10, 15), less one frame's 0.1 m.
    EXPECT_NEAR(agent->remainingDistance, std::sqrt(400.0f + 9) - 0.1f, 0.05f);
    // One frame covers only 0.1 m, nearly all of it along x, so z stays close to 18. A smaller z
    // would mean that the agent was pulled back to its old path at z = 15.
    EXPECT_GT(agent->transform().position().z, 17.9f);
}

TEST_F(NavigationTest, OnASlopeTheAgentTiltsItsUpToTheMeshUnlessAlignmentIsOff) {
    // A 20 degree ramp rising along x, 200 m east: its normal is (-sin 20, cos 20, 0).
    const float rise = std::tan(20 * kDeg2Rad) * 20;
    // The ramp is added before the first query, so the single bake includes it. Its 20 degrees are
    // below the surface's default slope limit of 45.
    Object* ramp = world.CreateObject("Ramp");
    ramp->AddComponent<MeshCollider>()->SetMesh(
        {{195, 0, -10}, {215, rise, -10}, {215, rise, 10}, {195, 0, 10}}, {0, 1, 2, 0, 2, 3});
    const Vector3 normal{-std::sin(20 * kDeg2Rad), std::cos(20 * kDeg2Rad), 0};
    for (bool align : {true, false}) {
        // Halfway along the ramp the height is half the rise, about 3.64 m. The agent walks along
        // z, across the slope, so this height stays the same for the whole walk.
        const float y = rise / 2;  // x = 205
        NavigationAgent* agent = Agent({205, y, -5});
        agent->updateUpAxis = align;
        ASSERT_TRUE(agent->SetDestination({205, y, 5}));
        world.RunFrames(30);
        const Vector3 up = agent->transform().rotation() * Vector3::Up();
        // With alignment the up axis must be the ramp's normal, about (-0.34, 0.94, 0); without
        // it, up stays (0, 1, 0) on the same slope.
        const Vector3 expected = align ? normal : Vector3::Up();
        EXPECT_NEAR(up.x, expected.x, 0.02f) << align;
        EXPECT_NEAR(up.y, expected.y, 0.02f) << align;
        EXPECT_NEAR(agent->transform().position().y, y, 0.15f) << "on the mesh, within a cell";
        // 30 frames at 4 m/s are 2 m, from z = -5 to about -3, so the tilt is checked on an agent
        // that really walks.
        EXPECT_GT(agent->transform().position().z, -4) << align;
    }
}

TEST_F(NavigationTest, QueriesKeepToTheirAreasAndBakingSkipsMovingAndTriggerColliders) {
    // All of these objects must exist before the first SamplePosition, because that call bakes the
    // mesh and later queries reuse it.
    Box("Marsh", {60, -0.5f, 0}, {10, 1, 10})->AddComponent<NavigationArea>()->area = 3;
    Box("Ghost", {-60, -0.5f, 0}, {10, 1, 10})->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("Raft", {0, -0.5f, 60}, {10, 1, 10})->AddComponent<Rigidbody>();
    Object* walker = world.CreateObject("Walker");
    walker->transform().SetPosition({0, 1, -60});
    walker->AddComponent<CharacterController>();

    NavigationHit hit;
    // An area mask has one bit per area number: mask 1 admits area 0 only, so the marsh in area 3
    // is not found even from a point right on it. Mask 1 << 3 finds it in the next query.
    EXPECT_FALSE(Navigation::SamplePosition(world, {60, 0, 0}, 1, 1, hit)) << "walkable only";
    ASSERT_TRUE(Navigation::SamplePosition(world, {60, 0.5f, 0}, 1, 1 << 3, hit));
    EXPECT_NEAR(hit.position.y, 0, 0.15f);
    // The query starts 0.5 m above the marsh's top at y 0, so the distance is that height.
    EXPECT_NEAR(hit.distance, 0.5f, 0.15f);
    ASSERT_TRUE(Navigation::SamplePosition(world, {60, 0, 0}, 1, Navigation::kAllAreas, hit));
    // The trigger, the rigidbody's box and the character controller, in that order. The floor ends
    // at 20 m, far outside the 2 m search, so a hit could only come from the collider that should
    // be skipped.
    for (Vector3 skipped : {Vector3{-60, 0, 0}, Vector3{0, 0, 60}, Vector3{0, 0, -60}})
        EXPECT_FALSE(Navigation::SamplePosition(world, skipped, 2, Navigation::kAllAreas, hit))
            << skipped.x << ", " << skipped.z;
}

TEST_F(NavigationTest, AgentFieldsAreRunTimeStateThatDumpsButScenesCannotSet) {
    NavigationAgent* agent = Agent({-10, 0, 15});
    agent->SetDestination({10, 0, 15});
    // 15 frames at 4 m/s are 1 m, which leaves 19 of the 20 m in the dump.
    world.RunFrames(15);  // 1 m
    const TypeInfo& type = agent->type();
    const Json dump = detail::WriteRecord(type, agent);
    EXPECT_NEAR(dump.at("remainingDistance").get<float>(), 19, 0.05f);
    EXPECT_NEAR(dump.at("velocity")[0].get<float>(), 4, 1e-2f);
    EXPECT_EQ(dump.at("hasPath"), true);
    EXPECT_EQ(dump.at("destination"), Json::parse("[10.0, 0.0, 15.0]"));
    EXPECT_EQ(dump.at("speed"), 4.0f);
    // These fields carry the `state` flag that marks run-time values; stoppingDistance is an
    // ordinary setting and must not carry it.
    for (const char* state : {"destination", "remainingDistance", "velocity", "hasPath"})
        EXPECT_TRUE(type.FindField(state)->state) << state;
    EXPECT_FALSE(type.FindField("stoppingDistance")->state);
}

// A small scene whose straight path is blocked by a rock and a log.
const char* kRockScene = R"({"objects": [
    {"name": "Nav", "components": [{"type": "NavigationSurface",
        "fields": {"agentRadius": 0.4, "cellSize": 0.2}}]},
    {"name": "Ground", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [30, 1, 30]}}]},
    {"name": "Rock", "position": [2, 0.5, 1], "rotation": [0, 30, 0],
     "components": [{"type": "SphereCollider", "fields": {"radius": 2}}]},
    {"name": "Log", "position": [-4, 0.5, -3],
     "components": [{"type": "CapsuleCollider",
                     "fields": {"radius": 0.5, "height": 6, "direction": 0}}]}]})";

// Uses EXPECT_TRUE because the ASSERT macros of GoogleTest only work in functions that return
// void. CalculatePath gives true only for a path that reaches its destination.
std::vector<Vector3> RockPath(World& world) {
    std::vector<Vector3> corners;
    EXPECT_TRUE(
        Navigation::CalculatePath(world, {-10, 0, -8}, {9, 0, 7}, Navigation::kAllAreas, corners));
    return corners;
}

TEST_F(NavigationTest, TwoLoadsOfASceneGiveTheSameCorners) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("nav_rocks_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ".json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the first load reads it.
    std::ofstream(file) << kRockScene;
    std::vector<std::vector<Vector3>> paths;
    World other;
    // The first load goes into a world that holds the fixture's floor and wall, the second into
    // the same world again, the third into an empty one.
    for (World* w : {&world, &world, &other}) {
        ASSERT_TRUE(w->LoadSceneFile(file, "rocks", -1));
        paths.push_back(RockPath(*w));
    }
    std::filesystem::remove(file);
    // An unblocked path would have just two corners, its start and its end, and would make the
    // comparison below say little.
    EXPECT_GT(paths[0].size(), 2u) << "the rock and the log are in the way";
    // Compared exactly, without a tolerance: the same scene must give the same floats.
    EXPECT_EQ(paths[0], paths[1]) << "loaded again in the same world";
    EXPECT_EQ(paths[0], paths[2]) << "loaded in another world";
}

}  // namespace
}  // namespace engine
