/*
 * Reads the current camera through CharacterMovement on each update, so a change of camera mode is
 * followed without any notice. With no movement or no camera the board keeps its last rotation.
 */
#include "angler/item_info.h"

#include "angler/character_movement.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace Reelcraft::Example {

void ItemInfo::OnUpdate() {
    const CharacterMovement* movement = _characterMovement.Get();
    const engine::Object* camera = movement ? movement->GetCurrentCam() : nullptr;
    if (!camera) return;
    engine::Transform& t = transform();
    t.SetRotation(engine::Quaternion::LookRotation(t.position() - camera->transform().position()));
}

void ItemInfo::Describe(engine::TypeBuilder<ItemInfo>& b) {
    REELCRAFT_FIELD(b, _characterMovement);
}

}  // namespace Reelcraft::Example
