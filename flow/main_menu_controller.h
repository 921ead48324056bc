#pragma once
// The main menu: writes the first-run defaults, keeps the screen awake, starts the menu music
// and analytics, and serves the menu's buttons. Play, Rod upgrade and Select map leave through
// the loading screen; the exit and privacy panels hide the menu while open. The first live
// menu keeps `instance`; a later copy destroys its own object.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

struct DeploymentSettings;

class MainMenuController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<MainMenuController>& b);

    engine::Ref<engine::Object> ExitPanel;
    engine::Ref<engine::Object> PrivacyPanel;
    engine::Ref<engine::Object> SettingsPanel;
    std::vector<engine::Ref<engine::Object>> MainMenu;
    static inline engine::Ref<MainMenuController> instance;
    // The privacy page and the store's address.
    std::shared_ptr<DeploymentSettings> Deployment;

    void OnExit();
    void ExitYes();
    void ExitNo();
    void mainToPrivacyNext();
    void PolicyAccept();
    void PolicyDecline();
    void PrivacyToMainBack();
    void OpenPrivacyUrl();
    void RateUs();
    void MainToSettings();
    void Settongs_ok();
    void PlayBtn();
    void RodUpGrade();
    void SelectMap();
    void buttonClick();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool isback = false;
    bool Isprivacy = false;

    void OnMainMenu(bool IsActive);
};
