/*
 * Enters component types into the engine's shared type registry, each under a string equal to its
 * class name, and finishes with the animals' registration, so one call covers both groups.
 */
#include "ai/register_ai.h"

#include "ai/ai_look.h"
#include "ai/ai_look_updated.h"
#include "ai/enemy.h"
#include "ai/enemy_health.h"
#include "ai/follow_me.h"
#include "ai/follow_player.h"
#include "ai/location_marker.h"
#include "ai/register_animals.h"
#include "ai/way_points.h"
#include "engine/core/registry.h"

void RegisterAiTypes() {
    engine::Registry& r = engine::TypeRegistry();
    // ---- patrol, chase and health ----
    r.RegisterComponent<Enemy>("Enemy");
    r.RegisterComponent<FollowPlayer>("FollowPlayer");
    r.RegisterComponent<EnemyHealth>("EnemyHealth");
    // ---- companions, lookers and fliers ----
    r.RegisterComponent<FollowMe>("FollowMe");
    r.RegisterComponent<AILook>("AILook");
    r.RegisterComponent<AILookUpdated>("AILookUpdated");
    r.RegisterComponent<WayPoints>("WayPoints");
    // ---- the on-screen marker ----
    r.RegisterComponent<LocationMarker>("LocationMarker");
    // Fetches the registry for itself, so r need not be passed on.
    RegisterAnimalTypes();
}
