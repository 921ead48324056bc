#pragma once
// The autoplay bot: plays levels as a person would, through the named buttons and clicks only,
// deciding on nothing but what the screen shows. Headless or in the window (attract mode).
#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay_menus.h"
#include "app/autoplay_narrated_log.h"
#include "app/autoplay_screen.h"
#include "app/autoplay_timeline.h"
#include "app/play_command.h"

namespace app {

struct AutoplaySettings {
    int levels = PlayOptions::kDefaultAutoplayLevels;
    // Real (unscaled) game seconds a level may take over all its attempts before the bot gives
    // up; generous, as a level with a bite that keeps missing can run long.
    double levelTimeLimit = 600;
    // How long the cast button is held: charging longer throws no further.
    double chargeSeconds = 1.0;
    // Real seconds a screen may show nothing the bot knows to press (loading waits and
    // full-screen ads included) before it gives up.
    double screenPatience = 60;
    // Leave a won level for the rod store when the coins cover a rod not bought yet.
    bool shop = true;
};

class AutoplayBot final : public AutoplayPilot {
public:
    AutoplayBot(AutoplaySettings settings, std::ostream& out);

    void BeforeFrame(engine::World& world) override;
    bool Finished(const engine::World& world) const override;
    bool Succeeded() const override { return !gaveUp_; }
    void SessionEnded(const engine::World& world) override;

private:
    enum class Phase {
        Settling,         // a level just started: a beat before the first cast
        Charging,         // "Fire1" held
        Flying,           // released; waiting for the float to come down
        Retrieving,       // the float lies off the water: reel it back
        WaitingForBite,   // float on the water
        Fighting,         // reeling in bursts
        AutomaticPull,    // the game reels the spent fish in
        AwaitingOutcome,  // landed; the level's result is on its way
        Rewarded,         // the complete dialog is up
        Failed,           // the failed dialog is up
        Leaving,          // Next or Retry pressed; the scene reloads
        ToMenu,           // the levels asked for are done: Menu pressed
        Done,
    };

    void Enter(Phase phase);
    void SceneShown(engine::World& world);
    void MenuStep(engine::World& world);
    void NarrateAds(engine::World& world);
    // The complete dialog: the rate-us prompt, the claim, the count-up, then on.
    void Rewarded(const ScreenView& view, engine::World& world);
    bool PressShown(engine::World& world, const ShownButton& button);
    // After the count-up: off to the rod store when the coins cover a rod not bought yet.
    bool GoShopping(engine::World& world);
    void StartLevel(const ScreenView& view);
    void StartAttempt(const ScreenView& view);
    void Step(const ScreenView& view, engine::World& world);
    bool BiteSeen(const ScreenView& view);
    void StartFight(const ScreenView& view);
    void Fight(const ScreenView& view);
    // The HUD's loot line, or while it shows none, the hooked loot as the game knows it.
    LootLabel NarratedLoot(const ScreenView& view) const;
    void FloatGone(const ScreenView& view);
    void OutcomeShown(const ScreenView& view);
    void CompleteLevel(const ScreenView& view);
    void Leave(const ScreenView& view, bool forNext);
    // Clicks a dialog button once it takes clicks; false while it does not yet.
    bool Click(engine::World& world, engine::Object* button);
    std::string ClickTrouble() const;
    std::string ShownButtons() const;
    void GiveUp(const std::string& why);
    void Finish();
    void Narrate(engine::LogLevel level, std::string_view text);
    LevelRecord& Record() { return records_.back(); }
    std::string_view PhaseName() const;

    AutoplaySettings settings_;
    Timeline timeline_;
    ScreenReader reader_;
    NarratedLog log_;
    engine::World* world_ = nullptr;

    Phase phase_ = Phase::Settling;
    double phaseStart_ = 0;
    bool fire1_ = false;
    bool fire2_ = false;
    bool gaveUp_ = false;

    double now_ = 0;      // this frame's game time
    double realNow_ = 0;  // and its unscaled time, which beats and patience count

    // The screens around the levels.
    MenuPlayer menus_;
    MenuView menu_;
    int sceneSerial_ = -1;
    bool inLevel_ = false;     // a level scene is being played
    bool fromMenus_ = false;   // the run came through the menus, and leaves through them
    double lastAction_ = 0;    // unscaled time of the last press or new scene
    double nextMenuRead_ = 0;  // the menus are read on beats, not every frame
    size_t adsNarrated_ = 0;
    int fullScreenAds_ = 0;
    int bannersShown_ = 0;
    std::string countedCoins_;  // the complete dialog's coins while they count up
    double coinsSteadySince_ = 0;
    bool coinsCounted_ = false;  // they have moved since the claim
    std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
    double realSessionStart_ = 0;

    // The levels played so far, the last one under way.
    std::vector<LevelRecord> records_;
    int levelsComplete_ = 0;
    int level_ = 0;
    double levelStart_ = 0;
    double levelStartReal_ = 0;
    double sessionStart_ = 0;
    int leavingSerial_ = 0;
    bool leavingForNext_ = false;
    bool lineBrokeThisAttempt_ = false;
    bool timeRanOutThisAttempt_ = false;
    bool claimed_ = false;
    std::string clickTrouble_;

    // The fight under way.
    bool meterSeen_ = false;
    int comboAnnounced_ = 0;
    std::string lootDescription_;
    bool lootFromHud_ = false;  // the description is the HUD's, not the game's own
    float pullClosest_ = 0;     // the fish's closest approach in the automatic pull
    double pullProgressAt_ = 0;

    // The most the line has sagged since the float came down: its tightening is a bite.
    float lineSlack_ = 0;
};

// The `.autoplay` hook of `reelcraft play`: a bot narrating on `out`, playing --levels levels.
std::function<std::unique_ptr<AutoplayPilot>(engine::World&, const PlayOptions&)> AutoplayFactory(
    std::ostream& out);

}  // namespace app
