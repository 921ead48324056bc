// World poses composed through the parent chain, and the cache that keeps them between writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/world.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Expected values are worked by hand from the axis rules (yaw +90 turns forward right, pitch +90
// turns forward down and up forward, roll +90 turns up left and right up). The rotations do not
// commute, so composing child-then-parent, or scaling after rotating, gives other answers.
TEST(TransformTest, ChildPoseComposesParentRotationThenLocalRotationAndScalesBeforeRotating) {
    struct Case {
        const char* name;
        Vector3 parentPosition, parentEuler, parentScale;
        Vector3 childPosition, childEuler, childScale;
        Vector3 position, forward, up, lossyScale;
    };
    const std::vector<Case> cases = {
        // Swapped order would give forward = right, up = forward.
        {"yawed parent, pitched child",
         {0, 0, 0},
         {0, 90, 0},
         {1, 1, 1},
         {0, 0, 1},
         {90, 0, 0},
         {1, 1, 1},
         {1, 0, 0},
         {0, -1, 0},
         {1, 0, 0},
         {1, 1, 1}},
        // Swapped order would give forward = down.
        {"pitched parent, yawed child",
         {1, 2, 3},
         {90, 0, 0},
         {1, 1, 1},
         {0, 1, 0},
         {0, 90, 0},
         {1, 1, 1},
         {1, 2, 4},
         {1, 0, 0},
         {0, 0, 1},
         {1, 1, 1}},
        // Scaling after rotating would put the child at (0, 8, 0); swapped rotations would give
        // forward = down, up = left.
        {"rolled, unevenly scaled parent, pitched child",
         {0, 5, 0},
         {0, 0, 90},
         {2, 3, 1},
         {1, 0, 0},
         {90, 0, 0},
         {1, 2, 0.5f},
         {0, 7, 0},
         {1, 0, 0},
         {0, 0, 1},
         {2, 6, 0.5f}},
    };
    World world;
    for (const Case& c : cases) {
        Object* parent = world.CreateObject("parent");
        Object* child = world.CreateObject("child", parent);
        parent->transform().SetLocalPosition(c.parentPosition);
        parent->transform().SetLocalEulerAngles(c.parentEuler);
        parent->transform().SetLocalScale(c.parentScale);
        child->transform().SetLocalPosition(c.childPosition);
        child->transform().SetLocalEulerAngles(c.childEuler);
        child->transform().SetLocalScale(c.childScale);
        const Transform& t = child->transform();
        ExpectNear(t.position(), c.position, std::string(c.name) + ": position");
        ExpectNear(t.forward(), c.forward, std::string(c.name) + ": forward");
        ExpectNear(t.up(), c.up, std::string(c.name) + ": up");
        ExpectNear(t.lossyScale(), c.lossyScale, std::string(c.name) + ": lossy scale");
    }
}

struct Chain {
    Object* grandparent;
    Object* parent;
    Object* child;
};

Chain MakeChain(World& world) {
    Chain c{world.CreateObject("grandparent"), nullptr, nullptr};
    c.parent = world.CreateObject("parent", c.grandparent);
    c.child = world.CreateObject("child", c.parent);
    c.parent->transform().SetLocalPosition({0, 0, 2});
    c.child->transform().SetLocalPosition({0, 1, 0});
    return c;
}

TEST(TransformTest, AWriteToAnyAncestorReachesADescendantsCachedPose) {
    World world;
    Chain c = MakeChain(world);
    Transform& child = c.child->transform();
    ExpectNear(child.position(), {0, 1, 2}, "before any move (cached now)");
    const uint64_t stamp = child.changeStamp();

    c.grandparent->transform().SetLocalPosition({10, 0, 0});
    ExpectNear(child.position(), {10, 1, 2}, "grandparent moved");
    EXPECT_GT(child.changeStamp(), stamp) << "an ancestor's write shows in the stamp";

    c.grandparent->transform().SetLocalEulerAngles({0, 90, 0});  // (0, 1, 2) turns to (2, 1, 0)
    ExpectNear(child.position(), {12, 1, 0}, "grandparent turned");
    ExpectNear(child.forward(), {1, 0, 0}, "grandparent turned: forward");

    c.parent->transform().SetLocalScale({1, 3, 1});  // the child's offset (0, 1, 0) grows to 3
    ExpectNear(child.position(), {12, 3, 0}, "parent scaled");
}

// A parent read after its own write is fresh while its child still waits: the next write above
// must still reach the child.
TEST(TransformTest, AnAncestorWriteReachesAChildLeftStaleBelowAFreshParent) {
    World world;
    Chain c = MakeChain(world);
    ExpectNear(c.child->transform().position(), {0, 1, 2}, "cached");
    c.parent->transform().SetLocalPosition({0, 0, 4});
    ExpectNear(c.parent->transform().position(), {0, 0, 4}, "parent read, child not");
    c.grandparent->transform().SetLocalPosition({0, 5, 0});
    ExpectNear(c.child->transform().position(), {0, 6, 4}, "both writes");
}

TEST(TransformTest, ChangingTheParentRecomposesTheSubtreesPoses) {
    World world;
    Chain c = MakeChain(world);
    Object* other = world.CreateObject("other");
    other->transform().SetLocalPosition({0, 0, 7});
    other->transform().SetLocalEulerAngles({0, 90, 0});
    ExpectNear(c.child->transform().position(), {0, 1, 2}, "cached under the old parent");

    // Keeping local values: the parent (local (0, 0, 2)) is now yawed to (2, 0, 7).
    c.parent->SetParent(other, false);
    ExpectNear(c.parent->transform().position(), {2, 0, 7}, "moved parent");
    ExpectNear(c.child->transform().position(), {2, 1, 7}, "its child follows");
    ExpectNear(c.child->transform().forward(), {1, 0, 0}, "its child turns");

    // The new parent's moves reach the reparented subtree.
    other->transform().SetLocalPosition({0, 0, 0});
    ExpectNear(c.child->transform().position(), {2, 1, 0}, "new parent moved");

    c.parent->SetParent(nullptr, false);
    ExpectNear(c.child->transform().position(), {0, 1, 2}, "back at the root");

    c.parent->SetParent(c.grandparent, true);  // keeps its world pose
    ExpectNear(c.child->transform().position(), {0, 1, 2}, "world pose kept");
    c.grandparent->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(c.child->transform().position(), {0, 1, 3}, "old grandparent moves it again");
}

}  // namespace
}  // namespace engine
