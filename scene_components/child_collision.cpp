/*
 * Turns kinematic bodies into simulated ones on a collision, then gives its own body an impulse
 * from the first contact point towards its object's position. The loosening comes first because
 * forces do not move a kinematic body.
 */
#include "scene_components/child_collision.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace {
void Loosen(engine::Object& o) {
    if (engine::Rigidbody* body = o.GetComponent<engine::Rigidbody>()) {
        body->isKinematic = false;
        body->WakeUp();
    }
}
}  // namespace

void ChildCollision::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.contactCount == 0) return;
    if (engine::Object* parent = object().parent()) {
        for (engine::Object* sibling : parent->children()) Loosen(*sibling);
    } else {
        Loosen(object());
    }
    engine::Rigidbody* own = GetComponent<engine::Rigidbody>();
    if (!own) return;
    const engine::Vector3 d = transform().position() - collision.GetContact(0).point;
    const float length = d.Length();
    // With d = (0, 2, 0) the direction is (0, 1, 0) and the default impulse (0, 10, 0). A
    // near-zero length gives no direction, so the impulse becomes zero.
    const engine::Vector3 direction = length > 1e-5f ? d / length : engine::Vector3::Zero();
    own->AddForce(direction * forceMultiplier, engine::ForceMode::Impulse);
}

void ChildCollision::Describe(engine::TypeBuilder<ChildCollision>& b) {
    REELCRAFT_FIELD(b, forceMultiplier);
}
