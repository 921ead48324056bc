/*
 * Runs the main menu as a set of panels that replace one another. OnStart shows the menu objects
 * and writes the first-run settings; after that the button operations bound in Describe drive
 * everything. Opening the exit or privacy panel hides the menu through OnMainMenu and raises a
 * flag, and the closing operations undo both. OnExit reads these flags to decide whether the exit
 * panel may open, so each way of closing a panel has to clear its own flag. The ads, sounds and
 * music objects are looked up at each use and skipped when absent.
 */
#include "flow/main_menu_controller.h"

#include "ads/deployment_settings.h"
#include "ads/mob_ads_network.h"
#include "audio/sounds_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "flow/dont_destroy.h"
#include "flow/loading.h"
#include "flow/progress_keys.h"
#include "flow/scene_helpers.h"
#include "store/wolf_selection.h"

namespace {

// Build indices of the menu's targets.
constexpr int kModeSelection = 3;
// These must match the scene order of the build, since LoadScene is given the bare number.
constexpr int kRodSelection = 2;
constexpr int kMapSelection = 4;

MobAdsNetwork* Ads() {
    return MobAdsNetwork::instance.Get();
}

}  // namespace

void MainMenuController::OnCreate() {
    // Set before the duplicate check, so time runs at normal speed in the menu whatever scale the
    // previous scene left, even when this copy goes on to destroy itself.
    world().time().timeScale = 1;
    // An empty handle passes, so a new menu can take over once the old one has cleared it. A
    // second live copy returns before touching the handle.
    if (instance && instance.Get() != this) {
        world().Destroy(&object());
        return;
    }
    instance = this;
}

void MainMenuController::OnDestroy() {
    // A destroyed duplicate also gets here; the comparison keeps it from clearing the handle of
    // the menu that stays.
    if (instance.Get() == this) instance.Reset();
}

void MainMenuController::OnStart() {
    OnMainMenu(true);
    engine::Settings& store = world().settings();
    // A stored 0 counts as the first run. The block sets kFirstTime to 1, so later starts skip it
    // and keep the player's sound choices and level number.
    if (store.GetInt(ProgressKeys::kFirstTime) == 0) {
        store.SetInt(ProgressKeys::kMusic, 1);
        store.SetInt(ProgressKeys::kSound, 1);
        store.SetInt(ProgressKeys::kVibration, 1);
        store.SetInt(ProgressKeys::kFirstTime, 1);
        store.SetInt(ProgressKeys::kLevelNumber, 1);
        store.SetInt(ProgressKeys::kPrivacy, 1);
    }
    world().platform().sleepTimeout = engine::Platform::kNeverSleep;
    if (SoundsManager* sounds = LiveSoundsManager()) sounds->OnMusicSource(true);
    if (MobAdsNetwork* ads = Ads()) ads->HideCustomBanner();
    WolfSelection::SetAdForReturnBtn(world(), false);
    world().analytics().Initialize();
}

void MainMenuController::OnMainMenu(bool IsActive) {
    for (const engine::Ref<engine::Object>& group : MainMenu)
        menu_steps::SetActive(group, IsActive);
}

void MainMenuController::buttonClick() {
    menu_steps::Click();
}

void MainMenuController::OnExit() {
    // While either panel is open the request only makes the click sound, so the exit panel can't
    // open over the privacy panel and a repeated press doesn't swap the banners again.
    if (!isback && !Isprivacy) {
        menu_steps::SetActive(ExitPanel, true);
        if (MobAdsNetwork* ads = Ads()) {
            ads->ShowCustomBanner();
            ads->HideBanner();
        }
        OnMainMenu(false);
        isback = true;
    }
    buttonClick();
}

void MainMenuController::ExitYes() {
    buttonClick();
    world().platform().Quit();
}

// Reverses OnExit step by step: panel, flag, banners, menu. Without the flag reset the next OnExit
// would do nothing but click.
void MainMenuController::ExitNo() {
    menu_steps::SetActive(ExitPanel, false);
    isback = false;
    buttonClick();
    if (MobAdsNetwork* ads = Ads()) {
        ads->HideCustomBanner();
        ads->ShowBanner();
    }
    OnMainMenu(true);
}

// Isprivacy stays true until one of the closing operations runs, and blocks OnExit for that time.
void MainMenuController::mainToPrivacyNext() {
    buttonClick();
    menu_steps::SetActive(PrivacyPanel, true);
    Isprivacy = true;
    OnMainMenu(false);
}

void MainMenuController::PolicyAccept() {
    world().settings().SetInt(ProgressKeys::kPrivacy, 1);
    menu_steps::SetActive(PrivacyPanel, false);
    Isprivacy = false;
    buttonClick();
    OnMainMenu(true);
}

void MainMenuController::PrivacyToMainBack() {
    buttonClick();
    OnMainMenu(true);
    menu_steps::SetActive(PrivacyPanel, false);
    Isprivacy = false;
    OnMainMenu(true);
}

void MainMenuController::PolicyDecline() {
    PrivacyToMainBack();
    buttonClick();
    OnMainMenu(true);
}

void MainMenuController::OpenPrivacyUrl() {
    buttonClick();
    // Only opening the page depends on a configured address; the steps below run either way, so
    // the menu comes back even without Deployment.
    if (Deployment && !Deployment->PrivacyPolicyUrl.empty())
        world().platform().OpenURL(Deployment->PrivacyPolicyUrl);
    world().settings().SetInt(ProgressKeys::kPrivacy, 1);
    menu_steps::SetActive(PrivacyPanel, false);
    OnMainMenu(true);
    Isprivacy = false;
}

void MainMenuController::RateUs() {
    buttonClick();
    // The default address stands in only when there is no Deployment at all; an empty StoreAddress
    // in an existing one is passed on unchanged.
    const std::string store = Deployment ? Deployment->StoreAddress : kDefaultStoreAddress;
    world().platform().OpenURL(StoreListingLink(store, world().platform().applicationIdentifier));
}

void MainMenuController::MainToSettings() {
    buttonClick();
    // The panel opened here belongs to the sounds manager, so without a live one the button only
    // clicks.
    if (SoundsManager* sounds = LiveSoundsManager()) sounds->SettingsPanel();
}

void MainMenuController::Settongs_ok() {
    OnMainMenu(true);
    menu_steps::SetActive(SettingsPanel, false);
    Isprivacy = false;
    buttonClick();
}

void MainMenuController::PlayBtn() {
    // The play sound comes from the DontDestroy object, not from this menu; if that object or its
    // source is gone, the rest of the button still works.
    if (DontDestroy* music = DontDestroy::instance.Get())
        if (engine::AudioSource* sound = music->PlayBtnSound.Get()) sound->Play();
    menu_steps::PlayButtonClick();
    // The loading screen adds its own 2 seconds, so the mode selection loads after about 4; the
    // two operations below pass 5 and take about 7.
    LoadThroughLoadingScreen(world(), kModeSelection, 2);
    world().analytics().CustomEvent("MainMenu PlayButtonClicked");
}

void MainMenuController::RodUpGrade() {
    buttonClick();
    LoadThroughLoadingScreen(world(), kRodSelection, 5);
    world().analytics().CustomEvent("MainMenu Rod Upgrade Scene");
}

void MainMenuController::SelectMap() {
    buttonClick();
    LoadThroughLoadingScreen(world(), kMapSelection, 5);
    world().analytics().CustomEvent("MainMenu Map Selection Scene");
}

void MainMenuController::Describe(engine::TypeBuilder<MainMenuController>& b) {
    REELCRAFT_FIELD(b, ExitPanel);
    REELCRAFT_FIELD(b, PrivacyPanel);
    REELCRAFT_FIELD(b, SettingsPanel);
    REELCRAFT_FIELD(b, MainMenu);
    REELCRAFT_FIELD(b, Deployment);
    b.State("isback", &MainMenuController::isback);
    b.State("Isprivacy", &MainMenuController::Isprivacy);
    b.Operation("OnExit", &MainMenuController::OnExit);
    b.Operation("ExitYes", &MainMenuController::ExitYes);
    b.Operation("ExitNo", &MainMenuController::ExitNo);
    b.Operation("mainToPrivacyNext", &MainMenuController::mainToPrivacyNext);
    b.Operation("PolicyAccept", &MainMenuController::PolicyAccept);
    b.Operation("PolicyDecline", &MainMenuController::PolicyDecline);
    b.Operation("PrivacyToMainBack", &MainMenuController::PrivacyToMainBack);
    b.Operation("OpenPrivacyUrl", &MainMenuController::OpenPrivacyUrl);
    b.Operation("RateUs", &MainMenuController::RateUs);
    b.Operation("MainToSettings", &MainMenuController::MainToSettings);
    b.Operation("Settongs_ok", &MainMenuController::Settongs_ok);
    b.Operation("PlayBtn", &MainMenuController::PlayBtn);
    b.Operation("RodUpGrade", &MainMenuController::RodUpGrade);
    b.Operation("SelectMap", &MainMenuController::SelectMap);
    b.Operation("buttonClick", &MainMenuController::buttonClick);
}
