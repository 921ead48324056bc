#pragma once
// The simulation behind PhysicsWorld: the library's world, the registered colliders, bodies and
// hinges, and keeping them in step with the scene's transforms.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/interface_triggers.h"
#include "engine/physics/physics_proxies.h"

namespace engine {
class Collider;
class HingeJoint;
class PhysicsWorld;
class Rigidbody;
class World;
}  // namespace engine

namespace engine::detail {

class ContactTracker;
class SceneQueries;

class PhysicsScene {
public:
    PhysicsScene(World& world, PhysicsWorld& owner);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    World& world() const { return *world_; }
    bool queriesHitTriggers() const;
    btDiscreteDynamicsWorld& dynamics() { return dynamics_; }
    btDbvtBroadphase& broadphase() { return broadphase_; }
    btCollisionDispatcher& dispatcher() { return dispatcher_; }
    SceneQueries& queries() { return *queries_; }
    InterfaceTriggers& interfaceTriggers() { return interface_; }

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // The collider's shape or trigger flag changed.
    void RebuildCollider(Collider& collider);

    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    // Applies changed mass, kinematic, gravity and rotation settings.
    void ApplySettings(BodyProxy& body);

    void AddJoint(HingeJoint& joint);
    void RemoveJoint(HingeJoint& joint);
    void RebuildJoint(HingeJoint& joint);

    // Brings the simulation up to date with the transforms written since the last sync; costs
    // nothing when none of its colliders or bodies moved.
    void SyncIfStale();
    // A watched transform moved: queue it for the next sync.
    void Queue(TransformWatch& watch);

    void Step(float dt);

private:
    World* world_;
    PhysicsWorld* owner_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::vector<std::unique_ptr<JointProxy>> joints_;
    bool jointsDirty_ = false;

    // One watch per transform that carries colliders or a body; moved ones wait in `moved_`.
    std::vector<std::unique_ptr<TransformWatch>> watches_;
    std::vector<TransformWatch*> moved_;
    // Colliders added since the last step: fields written straight after creation are picked up.
    std::vector<ColliderProxy*> fresh_;

    std::unique_ptr<SceneQueries> queries_;
    std::unique_ptr<ContactTracker> contacts_;
    std::string error_;
    InterfaceTriggers interface_;

    void SyncMoved(bool checkFields);
    void SyncFields();
    void SyncBody(BodyProxy& body, bool checkFields);
    void SyncCollider(ColliderProxy& proxy, bool checkFields);
    void Repose(ColliderProxy& proxy);

    TransformWatch& Watch(Transform& transform);
    void Unwatch(TransformWatch& watch);
    void WatchCollider(ColliderProxy& proxy);
    void UnwatchCollider(ColliderProxy& proxy);

    void Place(ColliderProxy& proxy);
    void Unplace(ColliderProxy& proxy);
    void InsertStandalone(ColliderProxy& proxy);
    void AddObject(ColliderProxy& proxy, int group, int mask);
    void RemoveObject(ColliderProxy& proxy);
    void AttachToBody(ColliderProxy& proxy, BodyProxy& body);
    void DetachFromBody(ColliderProxy& proxy);
    BodyProxy* BodyFor(const Collider& collider) const;
    void RehomeTree(Object& object);

    void ConfigureBody(BodyProxy& body);
    void UpdateMass(BodyProxy& body);
    void UseSimplestShape(BodyProxy& body);
    void FollowTransform(BodyProxy& body);
    void WriteBack();

    void SyncJoints(bool checkFields);
    void BuildJoint(JointProxy& joint);
    void ReleaseJoint(JointProxy& joint);
};

}  // namespace engine::detail
