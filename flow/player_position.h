#pragma once
// Moves the player to the level's start point before the first frame.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class PlayerPosition : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<PlayerPosition>& b);

    engine::Ref<engine::Object> PlayerPositionRef;
    engine::Ref<engine::Object> Player;

    void OnStart() override;
};
