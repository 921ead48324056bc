/*
 * Copies the start object's position and rotation to the player once, in OnStart; if either
 * reference is empty, nothing is moved.
 */
#include "flow/player_position.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"

void PlayerPosition::OnStart() {
    const engine::Object* start = PlayerPositionRef.Get();
    engine::Object* player = Player.Get();
    if (!start || !player) return;
    player->transform().SetPositionAndRotation(start->transform().position(),
                                               start->transform().rotation());
}

void PlayerPosition::Describe(engine::TypeBuilder<PlayerPosition>& b) {
    REELCRAFT_FIELD(b, PlayerPositionRef);
    REELCRAFT_FIELD(b, Player);
}
