#pragma once
// Finds, after each physics step, which pairs of colliders touch, compares them with the pairs of
// the step before and delivers the trigger and collision moments, sorted by the creation order
// of the colliders so that every run delivers them alike.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/physics_proxies.h"

namespace engine::detail {

class PhysicsScene;

class ContactTracker {
public:
    explicit ContactTracker(PhysicsScene& scene);

    void Update();
    void Deliver();
    // The collider left the simulation: its pairs end without an exit moment.
    void Forget(const ColliderProxy& proxy);

private:
    struct Contact {
        Vector3 point;
        Vector3 normal;  // towards `a`
        float separation = 0;
    };
    // `a` is the collider created first.
    struct Pair {
        uint32_t keyA = 0;
        uint32_t keyB = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        int contactCount = 0;
        std::array<Contact, 4> contacts{};
        Vector3 velocityA;
        Vector3 velocityB;
    };
    enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind;
        Pair pair;
    };

    PhysicsScene& scene_;
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Event> events_;

    void AddTriggerPairs();
    void AddInterfacePairs();
    void AddCollisionPairs();
    Pair& PairFor(ColliderProxy& a, ColliderProxy& b, bool trigger, size_t searchFrom,
                  bool& swapped);
    void SortAndMerge();
    void Diff();
};

}  // namespace engine::detail
