/*
 * Each update gathers the colliders within reach and walks them in the order the query returned
 * them. The first one in view gets the marker and the key press, and the walk ends there. The view
 * test and the marker's facing both use the current camera from CharacterMovement, while reach is
 * measured from this object. The walk passes its verdict to the marker code through
 * `_showInteractionMark`.
 */
#include "angler/interaction_system.h"

#include "angler/character_movement.h"
#include "angler/interaction_handler.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/runtime/world.h"

namespace Reelcraft::Example {

void InteractionSystem::OnCreate() {
    _characterMovement = GetComponent<CharacterMovement>();
    // Room for 16 colliders up front; the same vector is handed to the query on every update.
    overlaps_.reserve(16);
}

void InteractionSystem::OnUpdate() {
    const int count = engine::Physics::OverlapSphere(
        world(), transform().position(), _interactionRadius, _interactionLayerMask, overlaps_);
    // With no colliders the loop below does not run, so the marker has to be hidden here.
    if (count == 0) HideMark();
    for (engine::Collider* collider : overlaps_) {
        engine::Object& target = collider->object();
        _showInteractionMark = ShowInteractionMark(target);
        // An object out of view hides the marker and the search goes on; a later one in view shows
        // it again within the same update.
        if (!_showInteractionMark) {
            HandleInteractionMark(target);
            continue;
        }
        if (world().input().GetKeyDown(engine::KeyCode::E)) Use(target);
        HandleInteractionMark(target);
        // Stopping here means one key press uses one object, even when several are in view.
        break;
    }
}

bool InteractionSystem::ShowInteractionMark(const engine::Object& target) const {
    // Without the character's movement there is no current camera, so nothing is in view.
    const CharacterMovement* movement = _characterMovement.Get();
    const engine::Object* camera = movement ? movement->GetCurrentCam() : nullptr;
    if (!camera) {
        // A missing movement component is reported once. A movement whose current camera is gone
        // gives the same answer without a warning.
        if (!movement && !loggedNoMovement_) {
            loggedNoMovement_ = true;
            engine::LogWarning("InteractionSystem on '" + object().name() +
                               "' has no CharacterMovement: nothing is in view");
        }
        return false;
    }
    const engine::Transform& view = camera->transform();
    // Measured from the camera: a target 2 ahead and 1 aside is about 26.6 degrees off and out of
    // view, while 0.9 aside is about 24.2 and in view.
    const engine::Vector3 toTarget = target.transform().position() - view.position();
    // Angle reads 0 for a zero direction, so an object at the camera counts as in view.
    return engine::Angle(toTarget, view.forward()) < kViewAngle;
}

void InteractionSystem::HandleInteractionMark(const engine::Object& target) {
    if (!_showInteractionMark) {
        HideMark();
        return;
    }
    engine::Object* mark = _interactionMark.Get();
    if (!mark) return;
    const CharacterMovement* movement = _characterMovement.Get();
    const engine::Object* camera = movement ? movement->GetCurrentCam() : nullptr;
    const engine::Vector3 position = target.transform().position();
    // Looking from the camera to the target makes the marker's forward axis point away from the
    // viewer. With no camera it faces world forward.
    const engine::Vector3 look =
        camera ? position - camera->transform().position() : engine::Vector3::Forward();
    mark->transform().SetPositionAndRotation(position, engine::Quaternion::LookRotation(look));
    mark->SetActive(true);
}

void InteractionSystem::HideMark() {
    if (engine::Object* mark = _interactionMark.Get()) mark->SetActive(false);
}

void InteractionSystem::Use(engine::Object& target) {
    if (InteractionHandler* handler = target.GetComponent<InteractionHandler>()) {
        handler->InvokeEvents();
        return;
    }
    // One flag serves all targets, so only the first object found without a handler is ever named.
    if (!loggedNoHandler_) {
        loggedNoHandler_ = true;
        engine::LogWarning("InteractionSystem: '" + target.name() +
                           "' has no InteractionHandler: using it does nothing");
    }
}

void InteractionSystem::Describe(engine::TypeBuilder<InteractionSystem>& b) {
    REELCRAFT_FIELD(b, _interactionRadius);
    REELCRAFT_FIELD(b, _interactionLayerMask);
    REELCRAFT_FIELD(b, _interactionMark);
    b.State("_showInteractionMark", &InteractionSystem::_showInteractionMark);
}

}  // namespace Reelcraft::Example
