/*
 * Both helpers look up the rigid body on each call, one replacing its velocity and the other
 * adding an impulse, so a missing body ends in false, not a null access.
 */
#include "fishing/fishing_system_body.h"

#include "engine/physics/rigidbody.h"

namespace Reelcraft::Fishing {

bool SetBodyVelocity(engine::Object& object, engine::Vector3 velocity) {
    auto* body = object.GetComponent<engine::Rigidbody>();
    if (!body) return false;
    body->SetVelocity(velocity);
    return true;
}

bool AddBodyImpulse(engine::Object& object, engine::Vector3 impulse) {
    auto* body = object.GetComponent<engine::Rigidbody>();
    if (!body) return false;
    body->AddForce(impulse, engine::ForceMode::Impulse);
    return true;
}

}  // namespace Reelcraft::Fishing
