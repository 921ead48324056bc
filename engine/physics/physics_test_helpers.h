/*
 * Builds named box and sphere objects in a world and records the contact callbacks a component
 * receives. A test places shapes, adds the log to one of the objects, runs the world and then
 * compares the recorded text.
 */
#pragma once
// Small builders shared by the physics tests.
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/world.h"

namespace engine::physics_test {

inline Object* Box(World& world, const std::string& name, Vector3 position, Vector3 size,
                   bool trigger = false) {
    Object* o = world.CreateObject(name);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    // Set after the collider already exists; the physics scene picks up fields written straight
    // after creation.
    box->size = size;
    box->SetIsTrigger(trigger);
    return o;
}

inline Object* Sphere(World& world, const std::string& name, Vector3 position, float radius,
                      bool trigger = false) {
    Object* o = world.CreateObject(name);
    o->transform().SetPosition(position);
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->radius = radius;
    sphere->SetIsTrigger(trigger);
    return o;
}

// Writes every contact moment it receives as "<moment> <other object>".
struct ContactLog : Component {
    // Trigger and collision entries share this list in order of arrival, so an index here need not
    // match one in collisions.
    std::vector<std::string> lines;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& other) override {
        lines.push_back("enter " + other.object().name());
    }
    void OnTriggerExit(Collider& other) override {
        lines.push_back("exit " + other.object().name());
    }
    void OnCollisionEnter(const Collision& c) override {
        lines.push_back("collide " + c.collider->object().name());
        collisions.push_back(c);
    }
};

}  // namespace engine::physics_test
