// Physics components read from scene documents, and their live values read back by field name.
#include <gtest/gtest.h>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/register_engine.h"
#include "engine/core/registry.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_test_helpers.h"
#include "engine/physics/register_physics.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own world and sees no
// objects loaded by another.
class PhysicsSceneTest : public ::testing::Test {
protected:
    // Runs after the world member is constructed but before the test body, so component types are
    // registered by the time a document names them.
    void SetUp() override { EnsureEngineTypesRegistered(); }

    std::vector<Object*> Load(const char* text) {
        SceneReadResult result =
            world.content().ReadDocument(Json::parse(text), "scenes/test.json");
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed read is
        // recorded here and the test carries on. Callers must check the objects they look up.
        EXPECT_TRUE(result.ok) << result.error;
        // Reading and waking are separate steps: the roots go to the world here, before a test
        // looks up or uses their components.
        world.WakeStaged(result.roots);
        return result.roots;
    }

    Json Field(Component& c, const char* name) {
        Json out;
        std::string error;
        // Also non-fatal: after a failed read the caller still compares whatever is in the
        // returned value.
        EXPECT_TRUE(ReadField(c, name, out, error)) << error;
        return out;
    }

    World world;
};

TEST_F(PhysicsSceneTest, ComponentsComeFromSceneFieldsAndReportLiveValues) {
    Load(R"({"objects": [
        {"id": "water", "name": "Water", "layer": "Water", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
        {"id": "zone", "name": "Zone", "position": [5, 1, 0],
         "components": [{"type": "SphereCollider", "fields": {"radius": 1, "isTrigger": true}}]},
        {"id": "float", "name": "Float", "position": [0, 3, 0],
         "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.1, "height": 0.4, "direction": 2}},
            {"type": "Rigidbody", "fields": {"mass": 0.2, "drag": 0.5, "velocity": [1, 0, 0]}}]},
        {"id": "angler", "name": "Angler", "position": [-5, 1, 0],
         "components": [{"type": "CharacterController", "fields": {"radius": 0.4, "height": 2}}]},
        {"id": "link", "name": "Link", "position": [0, 5, 0],
         "components": [
            {"type": "Rigidbody"},
            {"type": "HingeJoint", "fields": {"connectedBody": {"ref": "float", "component": "Rigidbody"},
                                              "axis": [0, 0, 1]}}]}
    ]})");
    // Lookup uses the object's name, not its id; ids such as "float" serve references inside the
    // document, like the hinge's connectedBody.
    Object* water = world.FindByPath("Water");
    Object* floatObject = world.FindByPath("Float");
    auto* body = floatObject->GetComponent<Rigidbody>();
    auto* controller = world.FindByPath("Angler")->GetComponent<CharacterController>();
    ASSERT_TRUE(water && body && controller);

    EXPECT_TRUE(world.FindByPath("Zone")->GetComponent<Collider>()->isTrigger);
    EXPECT_EQ(Field(*body, "velocity"), Json::array({1.0f, 0.0f, 0.0f}));
    // Compared as a float because 0.2f widened to double is not equal to the double 0.2.
    EXPECT_EQ(Field(*body, "mass"), Json(0.2f));
    EXPECT_TRUE(world.FindByPath("Link")->GetComponent<HingeJoint>()->IsConnected());

    const int waterLayer = world.buildList().LayerByName("Water");
    // The water box is 1 high and centred at y = -0.5, so its top is at y = 0. A sphere of radius
    // 0.05 at y = 0.05 just reaches down to it.
    EXPECT_TRUE(
        Physics::CheckSphere(world, {0, 0.05f, 0}, 0.05f, LayerMask::FromLayer(waterLayer)));

    // At y = 1 with height 2 the capsule's bottom is at y = 0, level with the water's top, so
    // moving down 0.1 presses it onto the box and grounds it.
    controller->Move({0, -0.1f, 0});
    EXPECT_EQ(Field(*controller, "isGrounded"), Json(true));
    std::string error;
    EXPECT_FALSE(WriteField(*controller, "isGrounded", Json(false), error));
    EXPECT_EQ(error, "is read-only");
    EXPECT_TRUE(WriteField(*body, "velocity", Json::array({0, 2, 0}), error)) << error;
    EXPECT_TRUE(ApproxEqual(body->velocity(), {0, 2, 0}));
    std::string opError;
    EXPECT_TRUE(CallOperation(*body, "AddForce",
                              Json::array({Json::array({0, 0, 1}), "VelocityChange"}), opError))
        << opError;
    // VelocityChange adds the vector whatever the mass: {0, 2, 0} plus {0, 0, 1}. Dividing by the
    // mass of 0.2 would have given 5 on z.
    EXPECT_TRUE(ApproxEqual(body->velocity(), {0, 2, 1}));
}

TEST_F(PhysicsSceneTest, BadFieldValuesNameTheObjectAndField) {
    // The size is a single number where the box needs three, as in [20, 1, 20].
    const Json doc = Json::parse(R"({"objects": [
        {"id": "w", "name": "W", "components": [{"type": "BoxCollider", "fields": {"size": 3}}]}]})");
    SceneReadResult result = world.content().ReadDocument(doc, "scenes/bad.json");
    ASSERT_FALSE(result.ok);
    // Substring checks leave the rest of the message free to change, as long as it keeps the
    // document path and the field name.
    EXPECT_NE(result.error.find("scenes/bad.json"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("size"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace engine
