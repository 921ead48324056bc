/*
 * Makes the physics types known to the shared type registry by name, in one call that adds the
 * ForceMode enum and then the components.
 */
#include "engine/physics/register_physics.h"

#include "engine/core/registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsTypes() {
    Registry& registry = TypeRegistry();
    // The names follow the order of the enumerators in ForceMode, so Force is 0 and Acceleration
    // is 3; reordering one list means reordering the other.
    registry.RegisterEnum<ForceMode>({"Force", "Impulse", "VelocityChange", "Acceleration"});
    registry.RegisterComponent<Collider>("Collider");
    registry.RegisterComponent<BoxCollider>("BoxCollider");
    registry.RegisterComponent<SphereCollider>("SphereCollider");
    registry.RegisterComponent<CapsuleCollider>("CapsuleCollider");
    registry.RegisterComponent<MeshCollider>("MeshCollider");
    registry.RegisterComponent<Rigidbody>("Rigidbody");
    registry.RegisterComponent<CharacterController>("CharacterController");
    registry.RegisterComponent<HingeJoint>("HingeJoint");
}

}  // namespace engine
