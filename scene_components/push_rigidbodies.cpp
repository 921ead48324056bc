/*
 * Turns a new contact into a single impulse on the struck body. Only the direction of the
 * controller's last move counts: the vertical part is dropped and the rest is scaled to unit
 * length, so a fast and a slow walk push equally hard.
 */
#include "scene_components/push_rigidbodies.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

void PushRigidbodies::OnCollisionEnter(const engine::Collision& collision) {
    engine::Rigidbody* body = collision.rigidbody;
    const auto* controller = GetComponent<engine::CharacterController>();
    if (!body || body->isKinematic || !controller) return;
    const engine::Vector3 move = controller->lastMove();
    const engine::Vector3 flat{move.x, 0, move.z};
    const float length = flat.Length();
    // A purely vertical move has no horizontal direction, and dividing by its zero length would
    // give NaN. Otherwise a move of {3, -1, 4} has flat length 5 and, at pushPower 2, gives an
    // impulse of {1.2, 0, 1.6}.
    if (length < 1e-6f) return;
    body->WakeUp();
    body->AddForce(flat / length * pushPower, engine::ForceMode::Impulse);
}

void PushRigidbodies::Describe(engine::TypeBuilder<PushRigidbodies>& b) {
    REELCRAFT_FIELD(b, pushPower);
}
