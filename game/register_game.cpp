/*
 * Gives the program a single call that registers the types of every game area listed here, by
 * running each area's own function in a fixed order.
 */
#include "game/register_game.h"

#include "ads/register_ads_game.h"
#include "ai/register_ai.h"
#include "angler/register_angler.h"
#include "audio/register_audio_game.h"
#include "fishing/register_fishing_data.h"
#include "fishing/register_fishing_objects.h"
#include "fishing/register_fishing_system.h"
#include "fishing_scene/register_fishing_scene.h"
#include "flow/register_flow.h"
#include "scene_components/register_scene_components.h"
#include "store/register_store.h"

// A new area needs its header included above and its call added here.
void RegisterGameTypes() {
    Reelcraft::Fishing::RegisterFishingDataTypes();
    Reelcraft::Fishing::RegisterFishingObjectTypes();
    Reelcraft::Fishing::RegisterFishingSystemTypes();
    RegisterFishingSceneTypes();
    RegisterFlowTypes();
    RegisterAdsGameTypes();
    RegisterAudioGameTypes();
    RegisterSceneComponentTypes();
    RegisterAnglerTypes();
    RegisterStoreTypes();
    RegisterAiTypes();
}
