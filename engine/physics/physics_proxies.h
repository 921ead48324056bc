#pragma once
// What the physics world keeps for each registered collider, rigid body and hinge: the
// simulation objects and the values they were built from.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/physics/geometry.h"
#include "engine/physics/shape_desc.h"

namespace engine {
class Collider;
class HingeJoint;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

// Tags in btCollisionObject::getUserIndex(); the user pointer is the proxy.
inline constexpr int kColliderObject = 1;
inline constexpr int kBodyObject = 2;

struct BodyProxy;
struct ColliderProxy;
class PhysicsScene;

// The physics world's watch on one transform that carries colliders or a body: a move queues
// it once, and the next step or query syncs what it carries.
struct TransformWatch final : TransformWatcher {
    PhysicsScene* scene = nullptr;
    Transform* transform = nullptr;
    size_t index = 0;  // in PhysicsScene's list of watches
    BodyProxy* body = nullptr;
    std::vector<ColliderProxy*> colliders;
    bool queued = false;

    void TransformMoved(Transform& moved) override;
};

struct MeshData {
    std::vector<btScalar> vertices;  // x, y, z per vertex, scaled
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct ColliderProxy {
    Collider* collider = nullptr;
    uint32_t order = 0;  // creation order: the generation of the collider's id
    size_t index = 0;    // in PhysicsScene::colliders()

    ShapeDesc desc;  // what the shape was built from
    Vector3 scale = Vector3::One();
    bool isTrigger = false;
    bool onInterface = false;  // a trigger on an interface object: meets only its kind

    std::unique_ptr<MeshData> mesh;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btConvexShape> sweepShape;  // character controllers: the capsule less its skin
    float sweepSkin = 0;

    // A collider stands alone (static, trigger, mesh, character) or is a child of its body.
    std::unique_ptr<btCollisionObject> object;
    bool inWorldList = false;   // in the library's object list (characters), else broadphase only
    BodyProxy* body = nullptr;  // the body it is a child of, or that it follows
    bool inCompound = false;
    btTransform local = btTransform::getIdentity();  // pose within the body
    btTransform pose = btTransform::getIdentity();   // world pose while standing alone
    geometry::Shape worldShape;                      // the primitive at `pose`
    uint64_t stamp = 0;                              // transform stamp at the last sync
    TransformWatch* watch = nullptr;
    bool fresh = true;  // added since the last step: its fields are checked there

    bool placed() const { return object != nullptr || inCompound; }
};

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    size_t index = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    uint64_t stamp = 0;
    TransformWatch* watch = nullptr;
    btTransform written = btTransform::getIdentity();  // the pose last written to the object
    // Settings as applied to the simulation, to notice field changes.
    float mass = 1;
    bool kinematic = false;
    bool gravity = true;
    bool freezeRotation = false;
    Vector3 preStepVelocity;
};

struct JointProxy {
    HingeJoint* joint = nullptr;
    size_t index = 0;
    std::unique_ptr<btHingeConstraint> constraint;
    BodyProxy* a = nullptr;
    BodyProxy* b = nullptr;
    EntityId connected;
    Vector3 anchor;
    Vector3 axis;
    bool dirty = true;
    bool warned = false;
};

// The collider behind child `index` of a body's compound shape.
inline ColliderProxy* ChildProxy(const btCompoundShape& compound, int index) {
    if (index < 0 || index >= compound.getNumChildShapes()) return nullptr;
    return static_cast<ColliderProxy*>(compound.getChildShape(index)->getUserPointer());
}

}  // namespace engine::detail

namespace engine::detail {

// Where the collider's shape is in the world now.
inline btTransform PoseOf(const ColliderProxy& proxy) {
    if (proxy.inCompound && proxy.body && proxy.body->body)
        return proxy.body->body->getWorldTransform() * proxy.local;
    return proxy.pose;
}

}  // namespace engine::detail
