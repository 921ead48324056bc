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
namespace {

// A field backed by a getter (and a setter, or read-only), so scenes and the scenario runner
// can read live values such as a body's velocity.
template <class T, class V>
void ComputedField(TypeBuilder<T>& builder, std::string name, V (T::*get)() const,
                   void (T::*set)(V) = nullptr) {
    auto self = [](const void* p) {
        return static_cast<T*>(static_cast<Component*>(const_cast<void*>(p)));
    };
    FieldInfo field;
    field.name = std::move(name);
    field.read = [set, self](void* p, const Json& value, FieldContext& context,
                             std::string& error) {
        if (!set) {
            error = "is read-only";
            return false;
        }
        V v{};
        if (!ReadValue(value, v, context, error)) return false;
        (self(p)->*set)(v);
        return true;
    };
    field.write = [get, self](const void* p) { return WriteValue((self(p)->*get)()); };
    builder.info().fields.push_back(std::move(field));
}

}  // namespace

void RegisterPhysicsTypes() {
    Registry& registry = TypeRegistry();
    registry.RegisterEnum<ForceMode>({"Force", "Impulse", "VelocityChange", "Acceleration"});

    registry.RegisterComponent<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Operation("SetIsTrigger", &Collider::SetIsTrigger);
    registry.RegisterComponent<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Check([](const BoxCollider& box, std::string& error) {
            if (box.size.x > 0 && box.size.y > 0 && box.size.z > 0) return true;
            error = "field 'size': a collider needs a size above 0 on every axis";
            return false;
        });
    registry.RegisterComponent<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius)
        .Check([](const SphereCollider& sphere, std::string& error) {
            if (sphere.radius > 0) return true;
            error = "field 'radius': a collider needs a radius above 0";
            return false;
        });
    registry.RegisterComponent<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction)
        .Check([](const CapsuleCollider& capsule, std::string& error) {
            if (capsule.radius > 0 && capsule.height > 0) return true;
            error = "fields 'radius' and 'height': a collider needs both above 0";
            return false;
        });
    registry.RegisterComponent<MeshCollider>("MeshCollider")
        .Base<Collider>()
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles);

    auto body = registry.RegisterComponent<Rigidbody>("Rigidbody");
    body.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Operation("AddForce", &Rigidbody::AddForce)
        .Operation("SetVelocity", &Rigidbody::SetVelocity)
        .Operation("Sleep", &Rigidbody::Sleep)
        .Operation("WakeUp", &Rigidbody::WakeUp);
    ComputedField(body, "velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
    ComputedField(body, "angularVelocity", &Rigidbody::angularVelocity,
                  &Rigidbody::SetAngularVelocity);
    ComputedField<Rigidbody, bool>(body, "isSleeping", &Rigidbody::IsSleeping);

    auto controller = registry.RegisterComponent<CharacterController>("CharacterController");
    controller.Base<Collider>()
        .Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Operation("Move", &CharacterController::Move);
    ComputedField<CharacterController, bool>(controller, "isGrounded",
                                             &CharacterController::isGrounded);
    ComputedField<CharacterController, Vector3>(controller, "velocity",
                                                &CharacterController::velocity);

    auto hinge = registry.RegisterComponent<HingeJoint>("HingeJoint");
    hinge.Field("connectedBody", &HingeJoint::connectedBody)
        .Field("anchor", &HingeJoint::anchor)
        .Field("axis", &HingeJoint::axis);
    ComputedField<HingeJoint, float>(hinge, "angle", &HingeJoint::angle);
}

}  // namespace engine
