/*
 * Turns the state the physics library leaves after a step into moments on components. Update
 * gathers touching pairs from broadphase overlaps, interface triggers and contact manifolds into
 * current_, sorts and merges them, and Diff compares them with previous_ to fill events_. Deliver
 * then walks that queue and calls the components. Deliver has to run between two Updates, since
 * Diff starts by clearing events_ and undelivered moments would be lost. A pair is keyed by its
 * two colliders' order numbers, smaller first, so it gets the same key whichever way round it is
 * found.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_queries.h"
#include "engine/physics/shape_tests.h"

namespace engine::detail {
namespace {

// Contact points the library keeps a little apart still count as touching, so a resting body
// does not flicker in and out of contact.
constexpr float kContactSlop = 0.01f;

// A collider with neither body nor character counts as standing still. A body gives the velocity
// saved before the step, because by the time contacts are read the step may have changed the
// current one.
Vector3 VelocityOf(const ColliderProxy& proxy) {
    if (proxy.body) return proxy.body->preStepVelocity;
    if (proxy.desc.character)
        return static_cast<const CharacterController*>(proxy.collider)->velocity();
    return Vector3::Zero();
}

// Colliders of one object or one body do not report each other. Without the null check two
// colliders that both lack a body would compare equal and pass for one owner.
bool SameOwner(const ColliderProxy& a, const ColliderProxy& b) {
    return &a.collider->object() == &b.collider->object() || (a.body && a.body == b.body);
}

// Maps a library object back to the collider that was touched. A body keeps its colliders in a
// compound, so the contact's index picks the child, and child 0 stands in when that index finds
// none. An object of another kind gives null, which AddCollisionPairs skips.
ColliderProxy* Resolve(const btCollisionObject& object, int index) {
    if (object.getUserIndex() == kColliderObject)
        return static_cast<ColliderProxy*>(object.getUserPointer());
    if (object.getUserIndex() == kBodyObject) {
        const auto* body = static_cast<const BodyProxy*>(object.getUserPointer());
        if (ColliderProxy* child = ChildProxy(*body->compound, index)) return child;
        return ChildProxy(*body->compound, 0);
    }
    return nullptr;
}

// Asked again before each side is notified, because an earlier handler may have destroyed either
// collider.
bool Alive(const Collider& collider) {
    return !collider.IsDestroyed() && collider.physicsProxy() != nullptr;
}

template <class F>
void NotifyObject(Object& object, F&& notify) {
    // Walks by index and rereads the size on each turn, since a handler may add components and
    // move the storage under an iterator.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* component = object.components()[i].get();
        if (component->isActiveAndEnabled()) notify(*component);
    }
}

// The collider's own object, and its body's object when that is another one.
template <class F>
void Notify(Collider& self, F&& notify) {
    Object& object = self.object();
    NotifyObject(object, notify);
    // Looked up after the first round of calls, as those handlers may have changed or destroyed
    // the body.
    Rigidbody* body = self.attachedRigidbody();
    if (body && &body->object() != &object && !body->IsDestroyed())
        NotifyObject(body->object(), notify);
}

void SendTrigger(Collider& self, Collider& other, bool enter) {
    if (!Alive(self) || !Alive(other)) return;
    Notify(self, [&](Component& c) {
        if (enter)
            c.OnTriggerEnter(other);
        else
            c.OnTriggerExit(other);
    });
}

}  // namespace

ContactTracker::ContactTracker(PhysicsScene& scene) : scene_(scene) {
    previous_.reserve(64);
    current_.reserve(64);
    events_.reserve(32);
}

// Diff needs a sorted list without duplicates, so SortAndMerge must come directly before it.
void ContactTracker::Update() {
    current_.clear();
    AddTriggerPairs();
    AddInterfacePairs();
    AddCollisionPairs();
    SortAndMerge();
    Diff();
}

// Finds or appends the pair, looking no further back than `searchFrom`. The trigger callers pass
// the current size, so they always append and leave duplicates to SortAndMerge; AddCollisionPairs
// passes the size at the start of its manifold, so points of one manifold share a pair. `swapped`
// tells that `b` became the pair's first collider. The returned reference holds until the next
// append, which may move the vector.
ContactTracker::Pair& ContactTracker::PairFor(ColliderProxy& a, ColliderProxy& b, bool trigger,
                                              size_t searchFrom, bool& swapped) {
    swapped = b.order < a.order;
    ColliderProxy& first = swapped ? b : a;
    ColliderProxy& second = swapped ? a : b;
    for (size_t i = searchFrom; i < current_.size(); ++i) {
        if (current_[i].keyA == first.order && current_[i].keyB == second.order) return current_[i];
    }
    Pair& pair = current_.emplace_back();
    pair.keyA = first.order;
    pair.keyB = second.order;
    pair.a = first.collider;
    pair.b = second.collider;
    pair.trigger = trigger;
    pair.velocityA = VelocityOf(first);
    pair.velocityB = VelocityOf(second);
    return pair;
}

void ContactTracker::AddTriggerPairs() {
    // Trigger pairs come from the broadphase (their bounds overlap) and are decided by the exact
    // tests, so triggers moved by their transform are seen as precisely as queries see them.
    btBroadphasePairArray& pairs =
        scene_.broadphase().getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        const auto* oa = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* ob = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // When both objects respond to contacts, the pair is left to AddCollisionPairs.
        if (oa->hasContactResponse() && ob->hasContactResponse()) continue;
        SceneQueries::ForEachCollider(*oa, [&](ColliderProxy& pa, const btTransform& poseA) {
            SceneQueries::ForEachCollider(*ob, [&](ColliderProxy& pb, const btTransform& poseB) {
                // One library object can hold several colliders, so the trigger check is repeated
                // for the individual colliders. Colliders marked onInterface are left to
                // AddInterfacePairs.
                if (!pa.isTrigger && !pb.isTrigger) return;
                if (pa.onInterface || pb.onInterface) return;
                if (SameOwner(pa, pb) || !Touches(pa, poseA, pb, poseB)) return;
                bool swapped;
                PairFor(pa, pb, true, current_.size(), swapped);
            });
        });
    }
}

void ContactTracker::AddInterfacePairs() {
    InterfaceTriggers& triggers = scene_.interfaceTriggers();
    if (triggers.empty()) return;
    triggers.ForEachOverlap([&](ColliderProxy& a, ColliderProxy& b) {
        if (SameOwner(a, b)) return;
        bool swapped;
        PairFor(a, b, true, current_.size(), swapped);
    });
}

void ContactTracker::AddCollisionPairs() {
    btCollisionDispatcher& dispatcher = scene_.dispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& oa = *manifold->getBody0();
        const btCollisionObject& ob = *manifold->getBody1();
        const size_t start = current_.size();
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            // A point with a gap of 0.005 still counts, one with a gap of 0.02 does not.
            if (point.getDistance() > kContactSlop) continue;
            ColliderProxy* pa = Resolve(oa, point.m_index0);
            ColliderProxy* pb = Resolve(ob, point.m_index1);
            if (!pa || !pb || pa == pb || pa->isTrigger || pb->isTrigger) continue;
            if (!pa->body && !pb->body) continue;
            bool swapped;
            Pair& pair = PairFor(*pa, *pb, false, start, swapped);
            // A full pair drops further points but stays a touching pair.
            if (pair.contactCount >= static_cast<int>(pair.contacts.size())) continue;
            Contact& contact = pair.contacts[pair.contactCount++];
            contact.point =
                FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // The library's normal points from body 1 towards body 0.
            const Vector3 normal = FromBullet(point.m_normalWorldOnB);
            // When swapped, `a` belongs to body 1, so the normal is turned round to keep pointing
            // towards `a`.
            contact.normal = swapped ? -normal : normal;
            contact.separation = point.getDistance();
        }
    }
}

// Brings equal keys together and compacts the list in place, with `out` as the next free slot.
// Keys (1,2), (1,2), (3,4) with 3, 2 and 1 contacts become two pairs: the first takes one contact
// from its duplicate and is full at 4, and (3,4) moves to slot 1.
void ContactTracker::SortAndMerge() {
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) {
        return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
    });
    size_t out = 0;
    for (size_t i = 0; i < current_.size(); ++i) {
        if (out > 0 && current_[out - 1].keyA == current_[i].keyA &&
            current_[out - 1].keyB == current_[i].keyB) {
            Pair& kept = current_[out - 1];
            const Pair& extra = current_[i];
            for (int c = 0; c < extra.contactCount; ++c) {
                if (kept.contactCount < static_cast<int>(kept.contacts.size()))
                    kept.contacts[kept.contactCount++] = extra.contacts[c];
            }
            continue;
        }
        if (out != i) current_[out] = current_[i];
        ++out;
    }
    current_.resize(out);
}

// Walks both sorted lists side by side. With (1,2), (3,4) before and (1,2), (2,5) now, (1,2)
// advances both without an event, (2,5) enters, and (3,4) ends.
void ContactTracker::Diff() {
    events_.clear();
    auto less = [](const Pair& x, const Pair& y) {
        return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
    };
    size_t i = 0;
    size_t j = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j < current_.size() && (i == previous_.size() || less(current_[j], previous_[i]))) {
            const Pair& pair = current_[j++];
            events_.push_back(
                {pair.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, pair});
        } else if (i < previous_.size() &&
                   (j == current_.size() || less(previous_[i], current_[j]))) {
            const Pair& pair = previous_[i++];
            // A collision that ends is passed over silently; there is no exit event for it.
            if (pair.trigger) events_.push_back({EventKind::TriggerExit, pair});
        } else {
            ++i;
            ++j;
        }
    }
    // The new pairs become the old ones for the next step, and swapping lets both vectors keep
    // their capacity.
    previous_.swap(current_);
    current_.clear();
}

// `event` refers into events_, so no handler may cause Update to run before this loop is done.
void ContactTracker::Deliver() {
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event& event = events_[i];
        Collider& a = *event.pair.a;
        Collider& b = *event.pair.b;
        switch (event.kind) {
            case EventKind::TriggerEnter:
            case EventKind::TriggerExit: {
                const bool enter = event.kind == EventKind::TriggerEnter;
                SendTrigger(a, b, enter);
                SendTrigger(b, a, enter);
                break;
            }
            case EventKind::CollisionEnter:
                for (int side = 0; side < 2; ++side) {
                    Collider& self = side == 0 ? a : b;
                    Collider& other = side == 0 ? b : a;
                    // Leaves the loop over the sides, so if the first side's handlers destroy
                    // either collider the second side hears nothing.
                    if (!Alive(self) || !Alive(other)) break;
                    Collision collision;
                    collision.collider = &other;
                    collision.rigidbody = other.attachedRigidbody();
                    // The other's velocity minus this one's: if `a` moves at 3 and `b` rests, `a`
                    // is told -3 and `b` is told 3.
                    collision.relativeVelocity = side == 0
                                                     ? event.pair.velocityB - event.pair.velocityA
                                                     : event.pair.velocityA - event.pair.velocityB;
                    collision.contactCount = event.pair.contactCount;
                    for (int c = 0; c < event.pair.contactCount; ++c) {
                        const Contact& contact = event.pair.contacts[c];
                        collision.contacts[c] = {contact.point,
                                                 side == 0 ? contact.normal : -contact.normal,
                                                 contact.separation, &self, &other};
                    }
                    Notify(self,
                           [&](Component& component) { component.OnCollisionEnter(collision); });
                }
                break;
        }
    }
    events_.clear();
}

// Between updates current_ is empty, so previous_ is the list to clean. A pair left there would be
// missing from the next step's list and make Diff queue an exit that points at the departed
// collider.
void ContactTracker::Forget(const ColliderProxy& proxy) {
    const uint32_t key = proxy.order;
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                   [key](const Pair& p) { return p.keyA == key || p.keyB == key; }),
                    previous_.end());
}

}  // namespace engine::detail
