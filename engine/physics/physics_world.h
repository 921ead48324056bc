#pragma once
// The physics of one world: created by the first collider or rigid body, it owns the simulation
// and steps it once per fixed step (the world runs the accumulator). Queries live in physics.h.
#include <memory>

#include "engine/math/math.h"
#include "engine/core/world_service.h"

namespace engine {

class World;

namespace detail {
class PhysicsScene;
}

class PhysicsWorld final : public WorldService {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // Whether queries report triggers unless a query says otherwise.
    bool queriesHitTriggers = true;

    Vector3 gravity() const;
    void SetGravity(Vector3 value);

    // Brings the simulation up to date with every transform now; queries do this themselves.
    void SyncTransforms();

    void PhysicsStep(float dt) override;

    detail::PhysicsScene& scene() { return *scene_; }

private:
    std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace engine
