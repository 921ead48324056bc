// Parent and child transforms compose as parent rotation after child rotation, and a parent's
// scale applies to the child's offset before the parent's rotation turns it. The rotations of
// these cases do not commute, so either order swapped shows.
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/runtime/world.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(TransformTest, ChildWorldPoseComposesParentAfterChild) {
    // Y up, +Z forward: 90 degrees about Y turns forward to +X and +X to -Z; 90 degrees about X
    // turns forward down to -Y and up to +Z.
    struct Case {
        const char* what;
        Vector3 parentPosition, parentEuler, parentScale;
        Vector3 childPosition, childEuler;
        Vector3 position, forward, up;  // the child's, in the world
    };
    const Case cases[] = {
        {"yawed parent, pitched child",
         {1, 2, 3},
         {0, 90, 0},
         {1, 1, 1},
         {0, 0, 2},
         {90, 0, 0},
         {3, 2, 3},
         {0, -1, 0},
         {1, 0, 0}},
        {"pitched parent, yawed child",
         {0, 0, 0},
         {90, 0, 0},
         {1, 1, 1},
         {0, 0, 2},
         {0, 90, 0},
         {0, -2, 0},
         {1, 0, 0},
         {0, 0, 1}},
        {"scaled then turned offset",
         {0, 0, 0},
         {0, 90, 0},
         {2, 1, 3},
         {1, 0, 1},
         {0, 0, 0},
         {3, 0, -2},
         {1, 0, 0},
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        World world;
        Object* parent = world.CreateObject("Parent");
        parent->transform().SetLocalPosition(c.parentPosition);
        parent->transform().SetLocalEulerAngles(c.parentEuler);
        parent->transform().SetLocalScale(c.parentScale);
        Object* child = world.CreateObject("Child", parent);
        child->transform().SetLocalPosition(c.childPosition);
        child->transform().SetLocalEulerAngles(c.childEuler);
        ExpectNear(child->transform().position(), c.position, c.what);
        ExpectNear(child->transform().forward(), c.forward, c.what);
        ExpectNear(child->transform().up(), c.up, c.what);
    }
}

TEST(TransformTest, AGrandchildFollowsBothTurnsAndItsParentsMove) {
    World world;
    Object* root = world.CreateObject("Root");
    root->transform().SetLocalEulerAngles({0, 90, 0});
    Object* mid = world.CreateObject("Mid", root);
    mid->transform().SetLocalPosition({0, 0, 1});
    mid->transform().SetLocalEulerAngles({90, 0, 0});
    Object* leaf = world.CreateObject("Leaf", mid);
    leaf->transform().SetLocalPosition({0, 1, 0});
    // Mid's pitch turns the leaf's up offset forward: (0, 0, 1) + (0, 0, 1), which the root's
    // yaw turns to +X.
    ExpectNear(leaf->transform().position(), {2, 0, 0}, "leaf");
    root->transform().SetLocalPosition({0, 5, 0});
    ExpectNear(leaf->transform().position(), {2, 5, 0}, "after the root moved");
}

}  // namespace
}  // namespace engine
