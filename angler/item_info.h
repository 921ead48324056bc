#pragma once
// On a label board: turns it every frame so its forward axis points away from the current
// camera, and its face reads towards the player.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace Reelcraft::Example {

class CharacterMovement;

class ItemInfo : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ItemInfo>& b);

    engine::Ref<CharacterMovement> _characterMovement;

    void OnUpdate() override;
};

}  // namespace Reelcraft::Example
