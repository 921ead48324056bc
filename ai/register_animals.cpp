/*
 * Adds three enums and then the animal components to the same shared type registry.
 */
#include "ai/register_animals.h"

#include "ai/animal_ai.h"
#include "ai/check_health.h"
#include "ai/death.h"
#include "ai/death_counter.h"
#include "ai/drone_ai.h"
#include "ai/multiple_kill.h"
#include "ai/stag_ai.h"
#include "engine/core/registry.h"

void RegisterAnimalTypes() {
    auto& r = engine::TypeRegistry();
    // These strings are the registered names, odd spellings included; changing one alters that
    // name and not the enumerator.
    r.RegisterEnum<AIState>({"Petroling", "Attacking"});
    r.RegisterEnum<AIBehavior>({"Innocent", "CanDamage"});
    r.RegisterEnum<SlopeAdjustment>({"useSlopeAdjustment", "DontUse"});
    r.RegisterComponent<Animal_AI>("Animal_AI");
    r.RegisterComponent<StagAI>("StagAI");
    r.RegisterComponent<DroneAI>("DroneAI");
    r.RegisterComponent<CheckHealth>("CheckHealth");
    r.RegisterComponent<MultipleKill>("MultipleKill");
    r.RegisterComponent<DeathCounter>("DeathCounter");
    r.RegisterComponent<Death>("Death");
}
