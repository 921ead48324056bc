#pragma once
// What a collision moment receives: the other collider, its rigid body, how fast the two met and
// where they touch.
#include <array>

#include "engine/math/math.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;        // points from the other collider towards this one
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's rigid body; null for a static one
    // The other's velocity minus this one's, as they were before the step that brought them
    // together.
    Vector3 relativeVelocity;
    std::array<ContactPoint, kMaxContacts> contacts{};
    int contactCount = 0;

    // Contact 0 is the first contact point.
    const ContactPoint& GetContact(int index) const { return contacts[index]; }
    Object& object() const;
    Transform& transform() const;
};

}  // namespace engine
