// Hinges to the world and between bodies, connected and re-connected at run time.
#include "engine/physics/hinge_joint.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/physics_test_helpers.h"

namespace engine {
namespace {

using physics_test::Sphere;

constexpr float kStep = 0.02f;

TEST(PhysicsHinge, PendulumSwingsAboutItsWorldAnchor) {
    World world;
    Object* bob = Sphere(world, "Bob", {1, 0, 0}, 0.1f);
    bob->AddComponent<Rigidbody>();
    auto* hinge = bob->AddComponent<HingeJoint>();
    hinge->anchor = {-1, 0, 0};  // the world origin
    hinge->axis = Vector3::Forward();
    EXPECT_TRUE(hinge->IsConnected());
    world.RunFrames(20, kStep);
    const Vector3 p = bob->transform().position();
    EXPECT_NEAR(p.Length(), 1.0f, 0.02f);
    EXPECT_LT(p.y, -0.3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_GT(Abs(hinge->angle()), 15.0f);

    CapturingLog log;
    Object* loose = world.CreateObject("Loose");
    auto* orphan = loose->AddComponent<HingeJoint>();
    EXPECT_FALSE(orphan->IsConnected());
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "HingeJoint on 'Loose' needs a Rigidbody on the same object"),
        1);
}

TEST(PhysicsHinge, FollowsItsConnectedBodyAndCanBeReconnected) {
    World world;
    Object* post = Sphere(world, "Post", {0, 0, 0}, 0.1f);
    auto* postBody = post->AddComponent<Rigidbody>();
    postBody->isKinematic = true;
    Object* link = Sphere(world, "Link", {1, 0, 0}, 0.1f);
    link->AddComponent<Rigidbody>()->useGravity = false;
    auto* hinge = link->AddComponent<HingeJoint>();
    hinge->anchor = {-1, 0, 0};
    hinge->axis = Vector3::Forward();
    hinge->SetConnectedBody(postBody);
    ASSERT_TRUE(hinge->IsConnected());

    // The kinematic post rises; the link hangs on and rises with it.
    for (int i = 1; i <= 50; ++i) {
        post->transform().SetPosition({0, 0.04f * i, 0});
        world.Step(kStep);
    }
    world.RunFrames(25, kStep);
    EXPECT_NEAR(Distance(link->transform().position(), post->transform().position()), 1.0f, 0.02f);
    EXPECT_GT(link->transform().position().y, 1.0f);

    // Cut loose from the post, the link stays hinged where it is.
    hinge->SetConnectedBody(nullptr);
    const Vector3 pivot = link->transform().TransformPoint(hinge->anchor);
    post->transform().SetPosition({0, 5, 0});
    world.RunFrames(25, kStep);
    EXPECT_NEAR(Distance(link->transform().TransformPoint(hinge->anchor), pivot), 0.0f, 0.02f);

    // A connected body that leaves the simulation suspends the hinge until it returns.
    hinge->SetConnectedBody(postBody);
    post->SetActive(false);
    EXPECT_FALSE(hinge->IsConnected());
    post->SetActive(true);
    world.Step(kStep);
    EXPECT_TRUE(hinge->IsConnected());
}

}  // namespace
}  // namespace engine
