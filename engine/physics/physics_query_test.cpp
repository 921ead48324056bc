// Rays, segments, overlaps and box checks against colliders in a headless world.
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_test_helpers.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using physics_test::Box;
using physics_test::Sphere;

// gtest builds a new fixture for each test, so objects and settings such as queriesHitTriggers
// don't leak from one test into the next.
class PhysicsQueryTest : public ::testing::Test {
protected:
    World world;
    LayerMask all = LayerMask::All();
};

TEST_F(PhysicsQueryTest, ShortDownwardRayReachesGroundOnlyWithinItsLength) {
    // A 0.3 m probe below a point: ground whose top is 0.25 m down is hit, 0.35 m down is not.
    struct Case {
        float topBelow;
        bool hits;
    };
    for (Case c : {Case{0.25f, true}, Case{0.35f, false}}) {
        World w;
        // The box is 1 m tall, so its centre sits half a metre below its top: for 0.25 the centre
        // is at -0.75 and the top at -0.25.
        Object* ground = Box(w, "Ground", {0, -c.topBelow - 0.5f, 0}, {10, 1, 10});
        RaycastHit hit;
        const bool found =
            Physics::Raycast(w, {1, 0, 2}, Vector3::Down(), 0.3f, LayerMask::All(), &hit);
        ASSERT_EQ(found, c.hits) << "ground top " << c.topBelow << " m below";
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.topBelow, 1e-5f);
        EXPECT_TRUE(ApproxEqual(hit.point, {1, -c.topBelow, 2}, 1e-5f));
        EXPECT_TRUE(ApproxEqual(hit.normal, Vector3::Up(), 1e-5f));
        EXPECT_EQ(&hit.collider->object(), ground);
    }
}

TEST_F(PhysicsQueryTest, RayReportsTheNearestHitAndSkipsWhatItStartsIn) {
    Box(world, "Far", {0, 0, 10}, {2, 2, 1});
    Object* near = Sphere(world, "Near", {0, 0, 5}, 0.5f);
    Object* around = Box(world, "Around", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    // The ray starts in the centre of Around, which is passed over; the next surface is Near's at
    // 5 - 0.5 = 4.5. Far lies within the infinite length too, but behind it.
    ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, Vector3::Forward(), kInfinity, all, &hit));
    EXPECT_EQ(&hit.collider->object(), near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_TRUE(ApproxEqual(hit.normal, Vector3::Back(), 1e-4f));
    EXPECT_NE(&hit.collider->object(), around);

    // Far spans z = 9.5 to 10.5, so coming from z = 20 the first face is 20 - 10.5 = 9.5 away.
    ASSERT_TRUE(Physics::Linecast(world, {0, 0, 20}, {0, 0, 0}, all, &hit));
    EXPECT_EQ(hit.collider->object().name(), "Far");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    // Ends at z = 11, half a metre short of Far. hit still holds Far from the call above, so the
    // null check that follows proves that a miss clears the result.
    EXPECT_FALSE(Physics::Linecast(world, {0, 0, 20}, {0, 0, 11}, all, &hit));
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(PhysicsQueryTest, SmallSphereRestingOnWaterReportsIt) {
    Object* water = Box(world, "Water", {0, -0.5f, 0}, {20, 1, 20});
    std::vector<Collider*> found;
    // The sphere's lowest point is at 0.05 - 0.05 = 0, the water's surface: mere touching counts
    // as overlap. Raising the centre by 0.01 opens a gap, and that call must empty the vector
    // filled by this one.
    EXPECT_EQ(Physics::OverlapSphere(world, {3, 0.05f, -2}, 0.05f, all, found), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->object(), water);
    EXPECT_EQ(Physics::OverlapSphere(world, {3, 0.06f, -2}, 0.05f, all, found), 0);
    EXPECT_TRUE(found.empty());
}

TEST_F(PhysicsQueryTest, OverlapListsCollidersInCreationOrder) {
    // Created far-to-near and spread through space, so neither position nor broadphase order
    // can stand in for creation order.
    Object* first = Box(world, "First", {3, 0, 0}, {1, 1, 1});
    Object* second = Sphere(world, "Second", {-2, 0, 0}, 2.0f);
    Object* third = world.CreateObject("Third");
    third->AddComponent<Rigidbody>()->useGravity = false;
    third->AddComponent<SphereCollider>()->radius = 1;
    Object* fourth = Box(world, "Fourth", {0, 0, 0.5f}, {1, 1, 1});
    first->transform().SetPosition({0.5f, 0, 0});  // moved after creation: still first

    std::vector<Collider*> found;
    ASSERT_EQ(Physics::OverlapSphere(world, Vector3::Zero(), 1.0f, all, found), 4);
    EXPECT_EQ(&found[0]->object(), first);
    EXPECT_EQ(&found[1]->object(), second);
    EXPECT_EQ(&found[2]->object(), third);
    EXPECT_EQ(&found[3]->object(), fourth);

    // With room for two, the result is the first two in creation order, and the return value
    // counts what was written, not the four that overlap.
    std::array<Collider*, 2> buffer{};
    EXPECT_EQ(Physics::OverlapSphere(world, Vector3::Zero(), 1.0f, all, std::span(buffer)), 2);
    EXPECT_EQ(&buffer[0]->object(), first);
    EXPECT_EQ(&buffer[1]->object(), second);
}

TEST_F(PhysicsQueryTest, DisabledOrInactiveCollidersAreInvisible) {
    Object* box = Box(world, "Box", {0, 0, 0}, {1, 1, 1});
    auto* collider = box->GetComponent<BoxCollider>();
    // Adds up three bools, so 3 means the ray, the sphere and the box all see the collider and 0
    // that none does; a disagreement would give 1 or 2 and fail.
    auto visible = [&] {
        return Physics::Raycast(world, {0, 5, 0}, Vector3::Down(), 10, all) +
               Physics::CheckSphere(world, {0, 0, 0}, 0.1f, all) +
               Physics::CheckBox(world, {0, 0, 0}, {0.1f, 0.1f, 0.1f}, Quaternion::Identity(), all);
    };
    EXPECT_EQ(visible(), 3);
    collider->SetEnabled(false);
    EXPECT_EQ(visible(), 0);
    collider->SetEnabled(true);
    EXPECT_EQ(visible(), 3);
    box->SetActive(false);
    EXPECT_EQ(visible(), 0);
    // Active again first, so that the last zero is due to the destroyed component and not to the
    // inactive object.
    box->SetActive(true);
    world.Destroy(collider);
    EXPECT_EQ(visible(), 0);
}

TEST_F(PhysicsQueryTest, MasksSelectLayers) {
    const int water = world.buildList().LayerByName("Water");
    const int ignored = world.buildList().LayerByName("Ignore Raycast");
    ASSERT_GE(water, 0);
    ASSERT_GE(ignored, 0);
    // From above the ray meets Hidden (top 2.5), then Water (top 0.5), then Ground (top -1.5);
    // which one a case reports depends on what its mask lets through.
    Box(world, "Ground", {0, -2, 0}, {10, 1, 10});
    Box(world, "Water", {0, 0, 0}, {10, 1, 10})->SetLayer(water);
    Box(world, "Hidden", {0, 2, 0}, {10, 1, 10})->SetLayer(ignored);

    struct Case {
        const char* name;
        LayerMask mask;
        const char* hit;  // the first object below y = 5, or null
    };
    const Case cases[] = {
        {"default mask skips Ignore Raycast", Physics::DefaultQueryMask(world), "Water"},
        {"every layer", LayerMask::All(), "Hidden"},
        {"water only", LayerMask::FromLayer(water), "Water"},
        {"everything but water", ~LayerMask::FromLayer(water), "Hidden"},
        {"neither water nor ignored", ~LayerMask::FromLayers({water, ignored}), "Ground"},
        {"nothing", LayerMask::None(), nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(world, {0, 5, 0}, Vector3::Down(), 20, c.mask, &hit);
        ASSERT_EQ(found, c.hit != nullptr) << c.name;
        if (found) {
            EXPECT_EQ(hit.collider->object().name(), c.hit) << c.name;
        }
        std::vector<Collider*> overlaps;
        Physics::OverlapBox(world, {0, 0, 0}, {1, 3, 1}, Quaternion::Identity(), c.mask, overlaps);
        // Checks that nothing outside the mask gets in; an empty result passes, as it must for the
        // mask of no layers.
        for (Collider* other : overlaps)
            EXPECT_TRUE(c.mask.Contains(other->object().layer())) << c.name;
    }
    // The convenience form uses the default mask.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {0, 5, 0}, Vector3::Down(), 20, &hit));
    EXPECT_EQ(hit.collider->object().name(), "Water");
}

TEST_F(PhysicsQueryTest, TriggersFollowTheWorldSettingUnlessTheQueryOverrides) {
    Box(world, "Zone", {0, 0, 0}, {2, 2, 2}, true);
    Box(world, "Floor", {0, -3, 0}, {10, 1, 10});
    PhysicsWorld& physics = world.Service<PhysicsWorld>();
    // hit starts fresh in each call, so a miss ends as "none" rather than as an earlier answer.
    auto firstHit = [&](QueryTriggers triggers) {
        RaycastHit hit;
        Physics::Raycast(world, {0, 5, 0}, Vector3::Down(), 20, all, &hit, triggers);
        return hit.collider ? hit.collider->object().name() : std::string("none");
    };
    EXPECT_EQ(firstHit(QueryTriggers::UseGlobal), "Zone");
    EXPECT_TRUE(Physics::CheckSphere(world, {0, 0, 0}, 0.1f, all));
    physics.queriesHitTriggers = false;
    EXPECT_EQ(firstHit(QueryTriggers::UseGlobal), "Floor");
    EXPECT_FALSE(Physics::CheckSphere(world, {0, 0, 0}, 0.1f, all));
    // An override beats the setting both ways: Collide finds the zone while the setting is off,
    // Ignore passes it while the setting is on.
    EXPECT_EQ(firstHit(QueryTriggers::Collide), "Zone");
    physics.queriesHitTriggers = true;
    EXPECT_EQ(firstHit(QueryTriggers::Ignore), "Floor");
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsWrittenSinceTheLastStep) {
    Object* box = Box(world, "Box", {0, 0, 0}, {1, 1, 1});
    // The step brings the box up to date, so the write that follows has to be noticed by the query
    // itself, with no step between.
    world.Step();
    box->transform().SetPosition({5, 0, 0});
    EXPECT_FALSE(Physics::CheckSphere(world, {0, 0, 0}, 0.2f, all));
    EXPECT_TRUE(Physics::CheckSphere(world, {5, 0, 0}, 0.2f, all));
    // A parent moving carries the collider with it.
    Object* parent = world.CreateObject("Parent");
    box->SetParent(parent);
    // The box keeps x = 5 and rises 3 m with its parent, so its top is at 3 + 0.5 = 3.5.
    parent->transform().SetPosition({0, 3, 0});
    EXPECT_TRUE(Physics::Raycast(world, {5, 10, 0}, Vector3::Down(), 20, all));
    RaycastHit hit;
    Physics::Raycast(world, {5, 10, 0}, Vector3::Down(), 20, all, &hit);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-4f);
    // Two writes without a query between: the second finds the pose stale already, and the
    // query sees where the last one put the box.
    parent->transform().SetPosition({0, 6, 0});
    parent->transform().SetPosition({0, 4, 0});
    Physics::Raycast(world, {5, 10, 0}, Vector3::Down(), 20, all, &hit);
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-4f);
    // After a step, a write is heard again.
    world.Step();
    parent->transform().SetPosition({0, 1, 0});
    Physics::Raycast(world, {5, 10, 0}, Vector3::Down(), 20, all, &hit);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, CollidersFollowScaleAndRotation) {
    Object* box = Box(world, "Box", {0, 0, 0}, {1, 1, 1});
    box->transform().SetLocalScale({2, 4, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {0, 10, 0}, Vector3::Down(), 20, all, &hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    const Bounds b = box->GetComponent<BoxCollider>()->bounds();
    EXPECT_TRUE(ApproxEqual(b.size(), {2, 4, 2}, 1e-5f));

    // Turned 45 degrees about Y, a unit-half-extent box reaches sqrt(2) along X.
    box->transform().SetLocalScale({2, 2, 2});
    box->transform().SetRotation(Quaternion::Euler(0, 45, 0));
    // The corner is at about 1.414, so 1.40 lies inside. The point (1, 0, 1) was on an edge of the
    // unturned box; now the face in that direction is 1 m from the centre and the point 1.414 m
    // away.
    EXPECT_TRUE(Physics::CheckSphere(world, {1.40f, 0, 0}, 0.01f, all));
    EXPECT_FALSE(Physics::CheckSphere(world, {1.0f, 0, 1.0f}, 0.01f, all));
    EXPECT_NEAR(box->GetComponent<BoxCollider>()->bounds().extents.x, std::sqrt(2.0f), 1e-4f);

    // A capsule lying along X, centred off its object.
    Object* pill = world.CreateObject("Pill");
    pill->transform().SetPosition({0, 10, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->direction = 0;
    capsule->radius = 0.5f;
    // Height includes the round caps: 3 m gives 1.5 to either side, and with the centre at 1 the
    // capsule runs from x = -0.5 to 2.5. The probe at 2.4 is inside; the one at -0.6 reaches no
    // further than -0.55.
    capsule->height = 3;
    capsule->SetCenter({1, 0, 0});
    const Bounds pb = capsule->bounds();
    EXPECT_TRUE(ApproxEqual(pb.center, {1, 10, 0}, 1e-5f));
    EXPECT_TRUE(ApproxEqual(pb.extents, {1.5f, 0.5f, 0.5f}, 1e-5f));
    EXPECT_TRUE(Physics::CheckSphere(world, {2.4f, 10, 0}, 0.05f, all));
    EXPECT_FALSE(Physics::CheckSphere(world, {-0.6f, 10, 0}, 0.05f, all));
}

TEST_F(PhysicsQueryTest, BoxCheckHonoursOrientation) {
    Box(world, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    // A thin plank 1 m above the ground touches it only when stood on end.
    const Vector3 half{0.05f, 1.0f, 0.05f};
    // On end, the plank's lower tip is at 1 - 1 = 0, just touching; lying down, its underside is
    // at 0.95.
    EXPECT_TRUE(Physics::CheckBox(world, {0, 1, 0}, half, Quaternion::Identity(), all));
    EXPECT_FALSE(Physics::CheckBox(world, {0, 1, 0}, half, Quaternion::Euler(0, 0, 90), all));
    // Tilted by 45 degrees, the plank reaches (1 + 0.05) * 0.707 = 0.74 m below its centre, just
    // past the 0.7 m to the ground.
    EXPECT_TRUE(Physics::CheckBox(world, {0, 0.7f, 0}, half, Quaternion::Euler(0, 0, 45), all));
}

TEST_F(PhysicsQueryTest, MeshCollidersAnswerRaysAndOverlaps) {
    Object* shore = world.CreateObject("Shore");
    shore->transform().SetPosition({0, 1, 0});
    auto* mesh = shore->AddComponent<MeshCollider>();
    // A ramp rising along +Z: two triangles from z = 0 (y = 0) to z = 4 (y = 2).
    mesh->SetMesh({{-2, 0, 0}, {2, 0, 0}, {2, 2, 4}, {-2, 2, 4}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {1, 10, 2}, Vector3::Down(), 20, all, &hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    EXPECT_GT(hit.normal.y, 0.8f);
    EXPECT_LT(hit.normal.z, 0.0f);
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_GE(hit.triangleIndex, 0);
    // The ramp's normal is (0, 0.894, -0.447), so a sphere touching it has its centre 0.1 / 0.894
    // = 0.112 m straight above the surface. At 2.3 the distance to the plane is 0.3 * 0.894 = 0.27
    // m, well beyond the radius.
    EXPECT_TRUE(Physics::CheckSphere(world, {0, 2.0f + 0.1f / 0.894f, 2}, 0.1f, all));
    EXPECT_FALSE(Physics::CheckSphere(world, {0, 2.3f, 2}, 0.1f, all));
    EXPECT_TRUE(
        Physics::CheckBox(world, {0, 2.0f, 2}, {0.2f, 0.2f, 0.2f}, Quaternion::Identity(), all));

    CapturingLog log;
    Object* broken = world.CreateObject("Broken");
    // Two vertices allow the indices 0 and 1, so the third entry, index 2 at position 2, is out of
    // range. The count of 1 rules out a repeated report.
    broken->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    EXPECT_EQ(
        log.Count(LogLevel::Error,
                  "MeshCollider on 'Broken': triangle index 2 at 2 is outside the 2 vertices"),
        1);
}

TEST_F(PhysicsQueryTest, BodyCollidersAreQueriedWhereTheBodyIs) {
    Object* body = world.CreateObject("Body");
    auto* rb = body->AddComponent<Rigidbody>();
    rb->useGravity = false;
    body->AddComponent<BoxCollider>()->SetCenter({2, 0, 0});
    Object* child = world.CreateObject("Child", body);
    child->transform().SetLocalPosition({-2, 0, 0});
    auto* childSphere = child->AddComponent<SphereCollider>();
    childSphere->SetRadius(0.5f);

    rb->SetVelocity({0, 0, 1});
    world.RunSeconds(1.0f);
    // Read back instead of assumed, so the probes below don't depend on the exact distance the
    // steps covered.
    const float z = body->transform().position().z;
    EXPECT_NEAR(z, 1.0f, 0.05f);
    std::vector<Collider*> found;
    Physics::OverlapSphere(world, {-2, 0, z}, 0.1f, all, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], childSphere);
    // The sphere sits on a child without a Rigidbody of its own, so it belongs to the parent's.
    EXPECT_EQ(found[0]->attachedRigidbody(), rb);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {2, 5, z}, Vector3::Down(), 10, all, &hit));
    EXPECT_EQ(hit.collider, body->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace engine
