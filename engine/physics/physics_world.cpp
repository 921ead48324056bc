/*
 * Puts one world's physics behind a small interface, converting vectors to and from Bullet's types
 * and forwarding each call to the PhysicsScene it owns.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_scene.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& world)
    : scene_(std::make_unique<detail::PhysicsScene>(world, *this)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const {
    return detail::FromBullet(scene_->dynamics().getGravity());
}

void PhysicsWorld::SetGravity(Vector3 value) {
    scene_->dynamics().setGravity(detail::ToBullet(value));
    // The library hands the new gravity only to awake bodies.
    btCollisionObjectArray& objects = scene_->dynamics().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(objects[i]);
        // The upcast gives null for objects that are not rigid bodies, and a body flagged out of
        // world gravity keeps its own.
        if (body && !(body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
            body->setGravity(detail::ToBullet(value));
            // A body left asleep would not respond to the new gravity until something else woke
            // it.
            body->activate(true);
        }
    }
}

void PhysicsWorld::SyncTransforms() {
    scene_->SyncIfStale();
}

void PhysicsWorld::PhysicsStep(float dt) {
    scene_->Step(dt);
}

}  // namespace engine
