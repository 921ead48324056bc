/*
 * Stores the chosen map and moves between screens. SetEnv writes the number, Play reads it back
 * for the analytics event, and Play and Back both leave through the loading screen; the number
 * reaches the gameplay scene through the settings store.
 */
#include "flow/environment_manager.h"

#include "ads/mob_ads_network.h"
#include "audio/sounds_manager.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "flow/loading.h"
#include "flow/progress_keys.h"

namespace {

constexpr int kModeSelection = 3;
constexpr int kMainMenu = 1;
constexpr float kWait = 3.0f;

void ButtonSound() {
    // Without a live sounds manager the button is silent; the action still goes on.
    if (SoundsManager* sounds = LiveSoundsManager())
        sounds->Play_Sound(SoundsLocation::ButtonSound);
}

}  // namespace

void EnvironmentManager::OnStart() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) ads->HideCustomBanner();
}

void EnvironmentManager::SetEnv(int EnvNum) {
    // Stored unchecked: gameManager::ShowMap clamps it into the maps its scene has.
    world().settings().SetInt(ProgressKeys::kEnvironment, EnvNum);
    ButtonSound();
}

void EnvironmentManager::Play() {
    ButtonSound();
    // No blank between the words and the number.
    world().analytics().CustomEvent(
        "Map Selected" + std::to_string(world().settings().GetInt(ProgressKeys::kEnvironment)));
    LoadThroughLoadingScreen(world(), kModeSelection, kWait);
}

void EnvironmentManager::Back() {
    ButtonSound();
    LoadThroughLoadingScreen(world(), kMainMenu, kWait);
}

void EnvironmentManager::Describe(engine::TypeBuilder<EnvironmentManager>& b) {
    b.Operation("SetEnv", &EnvironmentManager::SetEnv);
    b.Operation("Play", &EnvironmentManager::Play);
    b.Operation("Back", &EnvironmentManager::Back);
}
