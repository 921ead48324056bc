#pragma once

namespace engine {

// Registers the physics components (colliders, rigid body, character controller, hinge joint)
// with their scene fields and operations.
void RegisterPhysicsTypes();

}  // namespace engine
