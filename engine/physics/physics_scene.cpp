/*
 * Mirrors the engine's colliders, rigid bodies and hinges in a Bullet dynamics world and carries
 * poses both ways between the two. Each component gets a proxy owned here and points back at it.
 * Transform moves queue a watch; the next sync compares change stamps and updates what really
 * changed. A step first takes in field edits and moves, then applies drag, simulates, writes body
 * poses back to their transforms, syncs what follows them, and delivers contacts last. Bullet
 * refers to shapes, bodies and constraints by raw pointer, so teardown has to detach them before
 * freeing them.
 */
#include "engine/physics/physics_scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_queries.h"
#include "engine/runtime/world.h"

namespace engine::detail {
namespace {

// Broadphase groups: static solids never pair with each other or with characters, which find
// them by sweeping instead.
constexpr int kStaticGroup = 1 << 6;
// The bits begin at 6, clear of Bullet's own default filter groups in bits 0 to 5. Two objects
// pair only if each one's mask holds the other's group.
constexpr int kTriggerGroup = 1 << 7;
constexpr int kBodyGroup = 1 << 8;
constexpr int kCharacterGroup = 1 << 9;
// Interface triggers pair with nothing in the broadphase (see interface_triggers.h).
constexpr int kInterfaceGroup = 1 << 10;
// Leaves out the interface group, so bodies and ordinary triggers, which use this mask, refuse
// interface triggers as well.
constexpr int kAllGroups = kStaticGroup | kTriggerGroup | kBodyGroup | kCharacterGroup;

// The library multiplies the friction of the two sides; this gives the usual 0.6 for a pair.
constexpr float kFriction = 0.7745967f;
// Bullet takes a mass of 0 as an immovable body, so a zero or negative mass is raised to this to
// keep the body dynamic.
constexpr float kMinMass = 1e-4f;
// Below these speeds (m/s, rad/s) for two seconds a body falls asleep.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

// Trigger pairs are tested exactly by the contact tracker; the library need not compute
// contact points for them.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The game's scenes hold a few dozen touching pairs; the library's defaults (4,096 of each)
// reserve megabytes up front. Past these the pools fall back to the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

btTransform ObjectPose(const Transform& t) {
    return MakePose(t.position(), t.rotation());
}

bool SamePose(const btTransform& a, const btTransform& b) {
    // The dot of two unit quaternions is the cosine of half the angle between them, and q and -q
    // are the same rotation, hence the inner Abs. The tolerance comes to 1e-6 m for the position
    // and about 0.16 degrees for the turn.
    constexpr float kTolerance = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kTolerance * kTolerance) return false;
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    return Abs(Abs(qa.dot(qb)) - 1.0f) < kTolerance;
}

}  // namespace

PhysicsScene::PhysicsScene(World& world, PhysicsWorld& owner)
    : world_(&world),
      owner_(&owner),
      config_(PoolSizes()),
      dispatcher_(&config_),
      dynamics_(&dispatcher_, &broadphase_, &solver_, &config_) {
    dynamics_.setGravity(btVector3(0, -9.81f, 0));
    // Six solver iterations are the usual game setting: stable stacks at two thirds the cost.
    dynamics_.getSolverInfo().m_numIterations = 6;
    // Static colliders are asleep; their bounds change only when we move them.
    dynamics_.setForceUpdateAllAabbs(false);
    dispatcher_.setNearCallback(&NearCallback);
    queries_ = std::make_unique<SceneQueries>(*this);
    contacts_ = std::make_unique<ContactTracker>(*this);
}

PhysicsScene::~PhysicsScene() {
    // The components outlive the world's services; they must not reach back into freed proxies.
    for (auto& j : joints_) {
        // Constraints go first because removing one also takes its reference out of the bodies it
        // joins, which must still exist.
        if (j->constraint) dynamics_.removeConstraint(j->constraint.get());
        j->joint->proxy_ = nullptr;
    }
    for (auto& b : bodies_) {
        dynamics_.removeRigidBody(b->body.get());
        b->rigidbody->proxy_ = nullptr;
    }
    for (auto& c : colliders_) {
        if (c->object) RemoveObject(*c);
        c->collider->proxy_ = nullptr;
    }
    // Otherwise the next move of a transform would call into a freed watch.
    for (auto& w : watches_) w->transform->SetWatcher(nullptr);
}

bool PhysicsScene::queriesHitTriggers() const {
    return owner_->queriesHitTriggers;
}

// ---- colliders ----------------------------------------------------------------------------------

void PhysicsScene::AddCollider(Collider& collider) {
    if (collider.proxy_) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& proxy = *owned;
    proxy.collider = &collider;
    proxy.order = collider.entityId().generation;
    proxy.index = colliders_.size();
    collider.proxy_ = &proxy;
    colliders_.push_back(std::move(owned));
    // Fields written straight after the component was added come too late for the Place below, so
    // the proxy is queued and SyncFields compares them at the next step.
    fresh_.push_back(&proxy);
    Place(proxy);
    WatchCollider(proxy);
}

void PhysicsScene::RemoveCollider(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    // Runs while the proxy is still whole; no tracked contact may refer to it once pop_back below
    // has freed it.
    contacts_->Forget(*proxy);
    Unplace(*proxy);
    UnwatchCollider(*proxy);
    if (proxy->fresh) fresh_.erase(std::find(fresh_.begin(), fresh_.end(), proxy));
    // Swap and pop: dropping index 1 of 4 moves the last collider from 3 to 1 and rewrites its
    // index. The list therefore loses creation order, which the proxy keeps in its own field.
    const size_t index = proxy->index;
    if (index + 1 != colliders_.size()) {
        std::swap(colliders_[index], colliders_.back());
        colliders_[index]->index = index;
    }
    colliders_.pop_back();
    collider.proxy_ = nullptr;
}

void PhysicsScene::RebuildCollider(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    // Compared before Place overwrites the proxy's flag. A changed role drops the tracked
    // contacts; a new shape or size alone keeps them, since the proxy stays the same one.
    if (proxy->isTrigger != collider.isTrigger) contacts_->Forget(*proxy);
    Unplace(*proxy);
    Place(*proxy);
}

// Builds the shape from the collider's present fields and scale, then either makes it a child of
// the nearest body or inserts it as its own object. It expects an unplaced proxy, so callers run
// Unplace first on one that was in use. If no shape can be built, the proxy stays registered but
// placed() is false.
void PhysicsScene::Place(ColliderProxy& proxy) {
    Collider& collider = *proxy.collider;
    collider.DescribeShape(proxy.desc);
    proxy.isTrigger = collider.isTrigger;
    proxy.onInterface = OnInterface(collider);
    if (proxy.onInterface) interface_.Add(proxy);
    const Transform& t = collider.transform();
    proxy.scale = t.lossyScale();
    proxy.stamp = t.changeStamp();
    error_.clear();
    if (!BuildShape(proxy, error_)) {
        if (!error_.empty())
            LogError("MeshCollider on '" + collider.object().Path() + "': " + error_);
        return;
    }
    BodyProxy* body = BodyFor(collider);
    proxy.body = body;
    // The rest stand alone even under a body. proxy.body is set for them all the same: they follow
    // that body, and a mesh or character is kept from colliding with it.
    const bool joinsBody = body && !proxy.isTrigger && !proxy.desc.character &&
                           proxy.desc.kind != ColliderShapeKind::Mesh;
    if (joinsBody)
        AttachToBody(proxy, *body);
    else
        InsertStandalone(proxy);
}

// Undoes Place in whatever state it ended, a failed build included. The order matters: the
// compound and the object hold raw pointers to the shape, so they are dealt with before the shape
// is freed, and proxy.body is needed until both are gone.
void PhysicsScene::Unplace(ColliderProxy& proxy) {
    if (proxy.onInterface) interface_.Remove(proxy);
    proxy.onInterface = false;
    if (proxy.inCompound) DetachFromBody(proxy);
    if (proxy.object) {
        // The body keeps a list of raw pointers to the objects it ignores; this entry must go
        // before the object does.
        if (proxy.body) proxy.body->body->setIgnoreCollisionCheck(proxy.object.get(), false);
        RemoveObject(proxy);
        proxy.object.reset();
    }
    proxy.body = nullptr;
    proxy.shape.reset();
    proxy.sweepShape.reset();
    proxy.mesh.reset();
    proxy.worldShape = {};
}

void PhysicsScene::InsertStandalone(ColliderProxy& proxy) {
    proxy.pose = ColliderPose(proxy.desc, proxy.collider->transform());
    proxy.worldShape = WorldShape(proxy, proxy.pose);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(proxy.shape.get());
    object->setWorldTransform(proxy.pose);
    object->setInterpolationWorldTransform(proxy.pose);
    object->setUserPointer(&proxy);
    object->setUserIndex(kColliderObject);
    object->setFriction(kFriction);
    object->setRestitution(0);
    int flags = object->getCollisionFlags();
    int group;
    int mask;
    if (proxy.isTrigger) {
        flags |= btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->forceActivationState(DISABLE_DEACTIVATION);
        group = proxy.onInterface ? kInterfaceGroup : kTriggerGroup;
        mask = proxy.onInterface ? 0 : kAllGroups;
    } else if (proxy.desc.character) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->forceActivationState(DISABLE_DEACTIVATION);
        group = kCharacterGroup;
        mask = kTriggerGroup | kBodyGroup;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->forceActivationState(ISLAND_SLEEPING);
        group = kStaticGroup;
        mask = kTriggerGroup | kBodyGroup;
    }
    object->setCollisionFlags(flags);
    if (proxy.body && !proxy.isTrigger) {
        // A mesh that rides on a body must not push that body away.
        object->setIgnoreCollisionCheck(proxy.body->body.get(), true);
        proxy.body->body->setIgnoreCollisionCheck(object.get(), true);
    }
    proxy.object = std::move(object);
    AddObject(proxy, group, mask);
}

// A standalone collider other than a character lives in the broadphase alone, outside the
// library's list of objects: the step walks that list several times over (bounds, kinematic
// state, islands), and a collider that never moves by itself needs none of it. Its bounds
// are updated when it is moved; contacts, sweeps and queries all find it through the
// broadphase.
void PhysicsScene::AddObject(ColliderProxy& proxy, int group, int mask) {
    btCollisionObject& object = *proxy.object;
    proxy.inWorldList = proxy.desc.character;
    if (proxy.inWorldList) {
        dynamics_.addCollisionObject(&object, group, mask);
        return;
    }
    btVector3 lo;
    btVector3 hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    // The same margin Bullet adds in updateSingleAabb, so the bounds made here match those after
    // the first Repose.
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold,
                           gContactBreakingThreshold);
    object.setBroadphaseHandle(broadphase_.createProxy(lo - margin, hi + margin,
                                                       object.getCollisionShape()->getShapeType(),
                                                       &object, group, mask, &dispatcher_));
}

void PhysicsScene::RemoveObject(ColliderProxy& proxy) {
    btCollisionObject& object = *proxy.object;
    if (proxy.inWorldList) {
        dynamics_.removeCollisionObject(&object);
        return;
    }
    if (btBroadphaseProxy* handle = object.getBroadphaseHandle()) {
        // Cached pairs still point at the handle, so they are cleaned out before it is destroyed.
        // The handle is then cleared so that the object keeps no pointer to it.
        broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(handle, &dispatcher_);
        broadphase_.destroyProxy(handle, &dispatcher_);
        object.setBroadphaseHandle(nullptr);
    }
}

void PhysicsScene::AttachToBody(ColliderProxy& proxy, BodyProxy& body) {
    const btTransform bodyPose = ObjectPose(body.rigidbody->transform());
    // Pose relative to the body: with an unturned body at (5, 0, 0) and the collider at (3, 0, 0),
    // local is (-2, 0, 0). Both poses come from the engine's transforms, so a Bullet pose that
    // lags behind can't skew the result.
    proxy.local = bodyPose.inverse() * ColliderPose(proxy.desc, proxy.collider->transform());
    body.compound->addChildShape(proxy.local, proxy.shape.get());
    proxy.inCompound = true;
    UpdateMass(body);
    if (!body.kinematic) body.body->activate(true);
    dynamics_.updateSingleAabb(body.body.get());
}

void PhysicsScene::DetachFromBody(ColliderProxy& proxy) {
    BodyProxy& body = *proxy.body;
    body.compound->removeChildShape(proxy.shape.get());
    proxy.inCompound = false;
    // Besides the inertia, this lets UseSimplestShape move the body off the removed shape if it
    // was colliding through it directly. Unplace frees that shape right afterwards.
    UpdateMass(body);
    dynamics_.updateSingleAabb(body.body.get());
}

// Searches from the collider's own object upwards, so the nearest body wins. A Rigidbody without a
// proxy is not being simulated and is passed over; null means that the collider belongs to no
// body.
BodyProxy* PhysicsScene::BodyFor(const Collider& collider) const {
    for (const Object* o = &collider.object(); o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* rigidbody = dynamic_cast<Rigidbody*>(component.get());
            if (rigidbody && rigidbody->proxy_ && !rigidbody->IsDestroyed())
                return rigidbody->proxy_;
        }
    }
    return nullptr;
}

// Run when a body appears above existing colliders. Placed ones whose nearest body has not
// changed, such as those under an inner body, stay as they are; unplaced ones get another try.
void PhysicsScene::RehomeTree(Object& object) {
    for (size_t i = 0; i < object.components().size(); ++i) {
        auto* collider = dynamic_cast<Collider*>(object.components()[i].get());
        if (!collider || !collider->proxy_) continue;
        ColliderProxy& proxy = *collider->proxy_;
        if (proxy.placed() && BodyFor(*collider) == proxy.body) continue;
        Unplace(proxy);
        Place(proxy);
    }
    for (Object* child : object.children()) RehomeTree(*child);
}

void PhysicsScene::Repose(ColliderProxy& proxy) {
    // Children of a compound have no object and are handled in SyncCollider. The shape is kept, so
    // this is valid only while the scale is unchanged.
    if (!proxy.object) return;
    const Transform& t = proxy.collider->transform();
    proxy.stamp = t.changeStamp();
    proxy.pose = ColliderPose(proxy.desc, t);
    proxy.worldShape = WorldShape(proxy, proxy.pose);
    proxy.object->setWorldTransform(proxy.pose);
    dynamics_.updateSingleAabb(proxy.object.get());
}

// ---- bodies -------------------------------------------------------------------------------------

void PhysicsScene::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.proxy_) return;
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& body = *owned;
    body.rigidbody = &rigidbody;
    body.index = bodies_.size();
    rigidbody.proxy_ = &body;
    bodies_.push_back(std::move(owned));

    // No tree over the children: bodies hold a few colliders, and the tree's queries allocate.
    body.compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(Max(rigidbody.mass, kMinMass), nullptr,
                                                  body.compound.get());
    info.m_friction = kFriction;
    info.m_restitution = 0;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserPointer(&body);
    body.body->setUserIndex(kBodyObject);
    const Transform& t = rigidbody.transform();
    const btTransform pose = ObjectPose(t);
    body.body->setWorldTransform(pose);
    body.body->setInterpolationWorldTransform(pose);
    body.written = pose;
    body.stamp = t.changeStamp();
    body.watch = &Watch(rigidbody.transform());
    body.watch->body = &body;
    body.mass = Max(rigidbody.mass, kMinMass);
    body.kinematic = rigidbody.isKinematic;
    body.gravity = rigidbody.useGravity;
    body.freezeRotation = rigidbody.freezeRotation;
    ConfigureBody(body);
    dynamics_.addRigidBody(body.body.get(), kBodyGroup, kAllGroups);
    ConfigureBody(body);  // adding resets the gravity
    if (!body.kinematic) {
        // The component holds the velocity while there is no body, with the spin in degrees per
        // second. RemoveBody stores it back the same way, so motion survives a body being removed
        // and added again.
        body.body->setLinearVelocity(ToBullet(rigidbody.velocity_));
        body.body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_ * kDeg2Rad));
    }
    // The compound is empty until here; this attaches the colliders that already exist on the
    // object and below it.
    RehomeTree(rigidbody.object());
    jointsDirty_ = true;
}

void PhysicsScene::RemoveBody(Rigidbody& rigidbody) {
    BodyProxy* body = rigidbody.proxy_;
    if (!body) return;
    rigidbody.velocity_ = FromBullet(body->body->getLinearVelocity());
    rigidbody.angularVelocity_ = FromBullet(body->body->getAngularVelocity()) * kRad2Deg;
    // A constraint refers to its bodies directly, so it has to go before the body is freed below.
    for (auto& j : joints_) {
        if (j->a == body || j->b == body) ReleaseJoint(*j);
    }
    jointsDirty_ = true;
    // Cleared before colliders are placed again; otherwise BodyFor would find this body and attach
    // them to it once more.
    rigidbody.proxy_ = nullptr;
    body->watch->body = nullptr;
    Unwatch(*body->watch);
    // Its colliders stand alone (or join an outer body) unless they are leaving too.
    for (auto& c : colliders_) {
        ColliderProxy& proxy = *c;
        if (proxy.body != body) continue;
        Unplace(proxy);
        Collider& collider = *proxy.collider;
        if (!collider.object().IsDestroyed() && collider.isActiveAndEnabled()) Place(proxy);
    }
    dynamics_.removeRigidBody(body->body.get());
    const size_t index = body->index;
    if (index + 1 != bodies_.size()) {
        std::swap(bodies_[index], bodies_.back());
        bodies_[index]->index = index;
    }
    bodies_.pop_back();
}

void PhysicsScene::ConfigureBody(BodyProxy& body) {
    btRigidBody& b = *body.body;
    int flags = b.getCollisionFlags();
    if (body.kinematic) {
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.forceActivationState(DISABLE_DEACTIVATION);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        b.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // A body that was kinematic would otherwise never fall asleep. Other states are left to
        // the activate call.
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
    }
    b.setDamping(0, 0);  // drag is applied by the step itself
    b.setFlags(b.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    UpdateMass(body);
    // Both parts are needed: the flag keeps the world from writing its gravity into the body, and
    // the body's own value is what gets applied.
    if (body.gravity) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(dynamics_.getGravity());
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsScene::UpdateMass(BodyProxy& body) {
    btRigidBody& b = *body.body;
    btCompoundShape& compound = *body.compound;
    if (body.kinematic) {
        // Zero mass means an inverse mass of zero: nothing the body hits can push it.
        b.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (compound.getNumChildShapes() == 1) {
            // One shape: its own inertia, moved out to where it sits on the body.
            compound.getChildShape(0)->calculateLocalInertia(body.mass, inertia);
            // Parallel axis rule: at mass 2 with the shape 2 m out along X this adds (0, 8, 8), so
            // turning about X gets no harder while turning about Y and Z does.
            const btVector3 d = compound.getChildTransform(0).getOrigin();
            inertia +=
                body.mass * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                      d.x() * d.x() + d.y() * d.y());
        } else if (compound.getNumChildShapes() > 1) {
            compound.calculateLocalInertia(body.mass, inertia);
        }
        b.setMassProps(body.mass, inertia);
    }
    b.updateInertiaTensor();
    const float angular = body.freezeRotation ? 0.0f : 1.0f;
    b.setAngularFactor(btVector3(angular, angular, angular));
    if (body.freezeRotation) b.setAngularVelocity(btVector3(0, 0, 0));
    // Fast small bodies sweep a sphere between steps instead of tunnelling through thin walls.
    float smallest = 0;
    if (compound.getNumChildShapes() > 0) {
        btVector3 lo;
        btVector3 hi;
        compound.getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        smallest = Min(half.x(), Min(half.y(), half.z()));
    }
    // A cube with 0.5 m sides gets a threshold of about 0.25 m of travel per step and a swept
    // sphere of about 0.2 m. With no shapes both are 0, which switches the sweep off.
    b.setCcdMotionThreshold(smallest);
    b.setCcdSweptSphereRadius(smallest * 0.8f);
    UseSimplestShape(body);
}

void PhysicsScene::UseSimplestShape(BodyProxy& body) {
    // A body of one centred collider collides through that shape alone, skipping the compound's
    // indirection in every contact; queries still walk the compound's children.
    btRigidBody& b = *body.body;
    btCompoundShape& compound = *body.compound;
    btCollisionShape* wanted = &compound;
    if (compound.getNumChildShapes() == 1 &&
        SamePose(compound.getChildTransform(0), btTransform::getIdentity()))
        wanted = compound.getChildShape(0);
    // UpdateMass calls this often; without this test the body would leave and rejoin the world for
    // nothing and lose its contacts.
    if (b.getCollisionShape() == wanted) return;
    const bool inWorld = b.getBroadphaseHandle() != nullptr;
    // The broadphase entry and the cached contact algorithms depend on the shape type, so the body
    // is taken out and added again rather than given a new shape in place.
    if (inWorld) dynamics_.removeRigidBody(&b);
    b.setCollisionShape(wanted);
    if (inWorld) {
        const btVector3 gravity = b.getGravity();
        dynamics_.addRigidBody(&b, kBodyGroup, kAllGroups);
        b.setGravity(gravity);
    }
}

void PhysicsScene::ApplySettings(BodyProxy& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    // Clamped before comparing: a raw mass of 0 would differ from the stored 1e-4 at every step,
    // and ConfigureBody would wake the body each time.
    const float mass = Max(rigidbody.mass, kMinMass);
    if (body.kinematic != rigidbody.isKinematic) {
        // The library sorts bodies by kind when they join the world.
        dynamics_.removeRigidBody(body.body.get());
        body.kinematic = rigidbody.isKinematic;
        body.mass = mass;
        body.gravity = rigidbody.useGravity;
        body.freezeRotation = rigidbody.freezeRotation;
        ConfigureBody(body);
        dynamics_.addRigidBody(body.body.get(), kBodyGroup, kAllGroups);
        ConfigureBody(body);
        return;
    }
    if (body.mass != mass || body.gravity != rigidbody.useGravity ||
        body.freezeRotation != rigidbody.freezeRotation) {
        body.mass = mass;
        body.gravity = rigidbody.useGravity;
        body.freezeRotation = rigidbody.freezeRotation;
        ConfigureBody(body);
    }
}

void PhysicsScene::FollowTransform(BodyProxy& body) {
    btRigidBody& b = *body.body;
    const btTransform pose = ObjectPose(body.rigidbody->transform());
    b.setWorldTransform(pose);
    // Recorded so that WriteBack doesn't take the new pose for simulated motion.
    body.written = pose;
    if (!body.kinematic) {
        // A teleport: the velocity stays, the old contact points go.
        b.setInterpolationWorldTransform(pose);
        b.activate(true);
        broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(b.getBroadphaseHandle(),
                                                                   &dispatcher_);
    }
    // A kinematic body keeps its last pose as the interpolation pose, from which the library
    // derives the velocity it pushes with.
    dynamics_.updateSingleAabb(&b);
}

void PhysicsScene::WriteBack() {
    for (auto& b : bodies_) {
        if (b->kinematic || !b->body->isActive()) continue;
        const btTransform& pose = b->body->getWorldTransform();
        if (SamePose(pose, b->written)) continue;  // at rest: leave the transform be
        b->written = pose;
        Transform& t = b->rigidbody->transform();
        t.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Writing the transform changes its stamp like any other move. Taking over the new stamp
        // makes SyncBody skip it; otherwise the body's own motion would be treated as a teleport
        // and drop its contacts.
        b->stamp = t.changeStamp();
        // Colliders on the body's own object moved with it and need no sync.
        const btCompoundShape& compound = *b->compound;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            ColliderProxy* child = ChildProxy(compound, i);
            if (child && &child->collider->object() == &b->rigidbody->object())
                child->stamp = b->stamp;
        }
    }
}

// ---- joints -------------------------------------------------------------------------------------

void PhysicsScene::AddJoint(HingeJoint& joint) {
    if (joint.proxy_) return;
    auto owned = std::make_unique<JointProxy>();
    owned->joint = &joint;
    owned->index = joints_.size();
    joint.proxy_ = owned.get();
    joints_.push_back(std::move(owned));
    BuildJoint(*joint.proxy_);
}

void PhysicsScene::RemoveJoint(HingeJoint& joint) {
    JointProxy* proxy = joint.proxy_;
    if (!proxy) return;
    ReleaseJoint(*proxy);
    const size_t index = proxy->index;
    if (index + 1 != joints_.size()) {
        std::swap(joints_[index], joints_.back());
        joints_[index]->index = index;
    }
    joints_.pop_back();
    joint.proxy_ = nullptr;
}

void PhysicsScene::RebuildJoint(HingeJoint& joint) {
    if (joint.proxy_) BuildJoint(*joint.proxy_);
}

void PhysicsScene::ReleaseJoint(JointProxy& joint) {
    if (joint.constraint) {
        dynamics_.removeConstraint(joint.constraint.get());
        joint.constraint.reset();
    }
    joint.a = nullptr;
    joint.b = nullptr;
    joint.dirty = true;
}

void PhysicsScene::BuildJoint(JointProxy& joint) {
    ReleaseJoint(joint);
    // Cleared before the early returns, so a joint that has to wait isn't retried each step, but
    // when a body comes or goes or one of its fields changes.
    joint.dirty = false;
    HingeJoint& hinge = *joint.joint;
    joint.connected = hinge.connectedBody.id();
    joint.anchor = hinge.anchor;
    joint.axis = hinge.axis;
    auto* own = hinge.GetComponent<Rigidbody>();
    if (!own || !own->proxy_) {
        if (!own && !joint.warned) {
            LogWarning("HingeJoint on '" + hinge.object().Path() +
                       "' needs a Rigidbody on the same object");
            joint.warned = true;
        }
        return;
    }
    BodyProxy* a = own->proxy_;
    BodyProxy* b = nullptr;
    // No connected body means a hinge fixed to a point in the world, which is why a body that
    // exists but isn't simulated yet has to wait instead.
    if (Rigidbody* other = hinge.connectedBody.Get()) {
        if (!other->proxy_ || other->proxy_ == a) return;  // waits until the other is simulated
        b = other->proxy_;
    }
    const Transform& t = hinge.transform();
    // Bullet's frames know no scale, so an anchor of (0.5, 0, 0) on an object scaled by (2, 1, 1)
    // becomes (1, 0, 0).
    const btVector3 pivotA = ToBullet(engine::Scale(t.lossyScale(), hinge.anchor));
    Vector3 axis = hinge.axis.Normalized();
    if (axis == Vector3::Zero()) axis = Vector3::Right();
    const btVector3 axisA = ToBullet(axis);
    if (b) {
        const btTransform poseA = ObjectPose(t);
        const btTransform poseB = ObjectPose(b->rigidbody->transform());
        // Pivot and axis go out to world space and back into b's frame. With unturned bodies, a at
        // the origin, b at (3, 0, 0) and pivotA (1, 0, 0), pivotB is (-2, 0, 0). For the axis, the
        // transposed basis serves as the inverse rotation.
        const btVector3 pivotB = poseB.inverse() * (poseA * pivotA);
        const btVector3 axisB = poseB.getBasis().transpose() * (poseA.getBasis() * axisA);
        joint.constraint = std::make_unique<btHingeConstraint>(*a->body, *b->body, pivotA, pivotB,
                                                               axisA, axisB, false);
        b->body->activate(true);
    } else {
        joint.constraint = std::make_unique<btHingeConstraint>(*a->body, pivotA, axisA, false);
    }
    // Passing true turns off collisions between the two joined bodies.
    dynamics_.addConstraint(joint.constraint.get(), true);
    a->body->activate(true);
    joint.a = a;
    joint.b = b;
}

void PhysicsScene::SyncJoints(bool checkFields) {
    for (auto& j : joints_) {
        const HingeJoint& hinge = *j->joint;
        if (jointsDirty_) j->dirty = true;
        if (checkFields && (hinge.connectedBody.id() != j->connected || hinge.anchor != j->anchor ||
                            hinge.axis != j->axis))
            j->dirty = true;
        if (j->dirty) BuildJoint(*j);
    }
    jointsDirty_ = false;
}

// ---- keeping up with the scene ------------------------------------------------------------------

void TransformWatch::TransformMoved(Transform&) {
    scene->Queue(*this);
}

void PhysicsScene::Queue(TransformWatch& watch) {
    if (watch.queued) return;
    watch.queued = true;
    moved_.push_back(&watch);
}

TransformWatch& PhysicsScene::Watch(Transform& transform) {
    // A transform has one watcher, shared by its body and its colliders; setting a second would
    // cut off the first.
    if (auto* watch = dynamic_cast<TransformWatch*>(transform.watcher());
        watch && watch->scene == this)
        return *watch;
    auto owned = std::make_unique<TransformWatch>();
    TransformWatch& watch = *owned;
    watch.scene = this;
    watch.transform = &transform;
    watch.index = watches_.size();
    watches_.push_back(std::move(owned));
    transform.SetWatcher(&watch);
    return watch;
}

void PhysicsScene::Unwatch(TransformWatch& watch) {
    if (watch.body || !watch.colliders.empty()) return;
    watch.transform->SetWatcher(nullptr);
    // The list holds raw pointers, and pop_back below frees the watch.
    if (watch.queued) moved_.erase(std::find(moved_.begin(), moved_.end(), &watch));
    const size_t index = watch.index;
    if (index + 1 != watches_.size()) {
        std::swap(watches_[index], watches_.back());
        watches_[index]->index = index;
    }
    watches_.pop_back();
}

void PhysicsScene::WatchCollider(ColliderProxy& proxy) {
    proxy.watch = &Watch(proxy.collider->transform());
    proxy.watch->colliders.push_back(&proxy);
}

void PhysicsScene::UnwatchCollider(ColliderProxy& proxy) {
    TransformWatch& watch = *proxy.watch;
    watch.colliders.erase(std::find(watch.colliders.begin(), watch.colliders.end(), &proxy));
    proxy.watch = nullptr;
    Unwatch(watch);
}

void PhysicsScene::SyncIfStale() {
    // Passing false leaves plain field edits to the next step; a query needs poses and scale
    // brought up to date.
    if (!moved_.empty()) SyncMoved(false);
}

void PhysicsScene::SyncBody(BodyProxy& body, bool checkFields) {
    if (checkFields) ApplySettings(body);
    const uint64_t stamp = body.rigidbody->transform().changeStamp();
    if (stamp == body.stamp) return;
    body.stamp = stamp;
    FollowTransform(body);
}

void PhysicsScene::SyncCollider(ColliderProxy& proxy, bool checkFields) {
    Collider& collider = *proxy.collider;
    if (checkFields) {
        ShapeDesc desc;
        collider.DescribeShape(desc);
        if (desc != proxy.desc || collider.isTrigger != proxy.isTrigger ||
            OnInterface(collider) != proxy.onInterface) {
            RebuildCollider(collider);
            return;
        }
    }
    const Transform& t = collider.transform();
    const uint64_t stamp = t.changeStamp();
    if (stamp == proxy.stamp) return;
    proxy.stamp = stamp;
    if (t.lossyScale() != proxy.scale) {
        Unplace(proxy);
        Place(proxy);
        return;
    }
    if (proxy.object) {
        Repose(proxy);
    } else if (proxy.inCompound && &collider.object() != &proxy.body->rigidbody->object()) {
        // A collider on a descendant may have moved relative to its body.
        BodyProxy& body = *proxy.body;
        const btTransform local =
            ObjectPose(body.rigidbody->transform()).inverse() * ColliderPose(proxy.desc, t);
        // When the body itself moved, a descendant has a new stamp but the same local pose, and
        // its sync ends here.
        if (SamePose(local, proxy.local)) return;
        proxy.local = local;
        btCompoundShape& compound = *body.compound;
        // Child indices shift as shapes are removed, so the child is found by its shape.
        for (int c = 0; c < compound.getNumChildShapes(); ++c) {
            if (compound.getChildShape(c) == proxy.shape.get())
                compound.updateChildTransform(c, local);
        }
        dynamics_.updateSingleAabb(body.body.get());
    }
}

void PhysicsScene::SyncMoved(bool checkFields) {
    // Bodies first: a collider on a descendant is placed relative to its body.
    for (TransformWatch* watch : moved_) {
        if (watch->body) SyncBody(*watch->body, false);
    }
    // Rebuilding a collider never writes a transform, so the list holds still meanwhile.
    for (TransformWatch* watch : moved_) {
        watch->queued = false;
        for (ColliderProxy* proxy : watch->colliders) SyncCollider(*proxy, checkFields);
    }
    moved_.clear();
}

void PhysicsScene::SyncFields() {
    for (auto& b : bodies_) ApplySettings(*b);
    // Covers colliders added since the last step. Older ones have their fields compared in
    // SyncMoved(true) if they moved, and otherwise need a call to RebuildCollider.
    for (ColliderProxy* proxy : fresh_) {
        proxy->fresh = false;
        SyncCollider(*proxy, true);
    }
    fresh_.clear();
    if (!joints_.empty() || jointsDirty_) SyncJoints(true);
}

void PhysicsScene::Step(float dt) {
    if (colliders_.empty() && bodies_.empty()) return;
    SyncFields();
    SyncMoved(true);
    for (auto& b : bodies_) {
        btRigidBody& body = *b->body;
        const Rigidbody& rigidbody = *b->rigidbody;
        if (!b->kinematic && body.isActive()) {
            // A drag of 0.5 at 0.02 s scales the velocity by 0.99. The clamp stops the body
            // instead of reversing it once drag * dt passes 1: a drag of 100 gives 1 - 2 = -1,
            // which is taken as 0.
            if (rigidbody.drag > 0)
                body.setLinearVelocity(body.getLinearVelocity() *
                                       Max(0.0f, 1 - rigidbody.drag * dt));
            if (rigidbody.angularDrag > 0)
                body.setAngularVelocity(body.getAngularVelocity() *
                                        Max(0.0f, 1 - rigidbody.angularDrag * dt));
        }
        // The solver changes the velocity during the step; this keeps what the body had on going
        // in, after drag.
        b->preStepVelocity = FromBullet(body.getLinearVelocity());
    }
    // Zero substeps makes Bullet advance by exactly dt in one go, with no leftover time to carry
    // over.
    dynamics_.stepSimulation(dt, 0, dt);
    // The order is fixed: followers read the transforms written here, and the tracker then tests
    // them where they are after the step.
    WriteBack();
    SyncMoved(false);  // triggers and meshes that follow a body
    contacts_->Update();
    // Last because handlers may destroy, disable or move the very things the steps above walk
    // over.
    contacts_->Deliver();
}

}  // namespace engine::detail
