/*
 * Makes the store's enums, records and components known to the type registry by name. A new store
 * type needs its own line here.
 */
#include "store/register_store.h"

#include "engine/core/registry.h"
#include "store/active_selected_rod.h"
#include "store/effect_data.h"
#include "store/equestrain_life.h"
#include "store/horse_customize.h"
#include "store/player_store_manager.h"
#include "store/upgrade_player_stat.h"
#include "store/wolf_selection.h"

void RegisterStoreTypes() {
    auto& r = engine::TypeRegistry();
    // UnlockScenerio, SetLoading and SelectedModelCharacteristics come before WolfSelection, and
    // PlayerSkins before UpgradePlayerStat, because those components have fields of these types.
    r.RegisterEnum<UnlockScenerio>({"Reward", "Coins"});
    r.RegisterEnum<SetLoading>({"yes", "no"});
    r.RegisterRecord<SelectedModelCharacteristics>("SelectedModelCharacteristics");
    r.RegisterComponent<WolfSelection>("WolfSelection");
    r.RegisterComponent<ActiveSelectedRod>("ActiveSelectedRod");
    r.RegisterComponent<playerStoreManager>("playerStoreManager");
    r.RegisterComponent<HorseCustomize>("HorseCustomize");
    r.RegisterRecord<PlayerSkins>("PlayerSkins");
    r.RegisterComponent<UpgradePlayerStat>("UpgradePlayerStat");
    r.RegisterComponent<EquestrainLife>("EquestrainLife");
    r.RegisterRecord<EffectData>("EffectData");
}
