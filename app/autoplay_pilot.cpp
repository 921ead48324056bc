/*
 * Plays the game the way a person would, from what the screen shows. Before each frame the bot
 * either lets MenuPlayer pick a button, outside the levels, or advances a phase machine that
 * casts, waits for a bite, reels and answers the outcome dialogs. Step and its helpers only set
 * fire1_ and fire2_, which BeforeFrame hands to the input at the end. Waits and time limits are
 * measured in unscaled time, while the timeline is stamped with game time. Every ending goes
 * through Finish, which writes the summary and makes Done the last phase.
 */
#include "app/autoplay_pilot.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/autoplay_burst.h"
#include "engine/ads/ads_service.h"
#include "engine/runtime/world.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"
#include "fishing/fishing_system.h"
#include "flow/game_manager.h"

namespace app {
namespace {

// A person takes a beat before the first cast of a level and before pressing a dialog button.
constexpr double kSettleSeconds = 0.5;
constexpr double kClickBeat = 0.5;
// A thrown float comes down within this; one still off the water by then lies ashore.
constexpr double kFloatLandingSeconds = 4;
// A dialog whose button takes no click for this long is stuck.
constexpr double kDialogPatience = 20;
// The complete dialog's coins have finished counting up once they hold still this long.
constexpr double kCountUpQuiet = 1.0;
// Coins that have not moved this long after the claim are not going to.
constexpr double kCountUpPatience = 5.0;
// How often the menus are read: a person's glance, not every frame.
constexpr double kMenuGlance = 0.1;
// Combos are told in steps of this size, not at each count.
constexpr int kComboMilestone = 5;
// An automatic pull that brings the fish no closer by this much for this long is stuck.
constexpr float kPullProgress = 0.5f;
constexpr double kPullPatience = 60;

// Besides the HUD, the line tells of a bite: it sags while the float lies free and tightens when
// a fish takes it.
constexpr float kSlackLineSag = 0.3f;
// The sag has to fall to this share of the greatest sag seen since the cast: after a slack of 0.5,
// at about 0.3 or below.
constexpr float kTautShareOfSlack = 0.6f;

}  // namespace

// The log listener holds `this`, so the bot must stay where it was built for as long as log_
// lives.
AutoplayBot::AutoplayBot(AutoplaySettings settings, std::ostream& out)
    : settings_(settings),
      timeline_(out),
      log_([this](engine::LogLevel level, std::string_view text) { Narrate(level, text); }) {}

bool AutoplayBot::Finished(const engine::World&) const {
    return phase_ == Phase::Done;
}

// A level scene: one with the fishing or a level play manager in it.
bool LevelScene() {
    return Reelcraft::Fishing::FishingSystem::instance.Get() || gameManager::instance.Get();
}

void AutoplayBot::BeforeFrame(engine::World& world) {
    world_ = &world;
    if (phase_ == Phase::Done) return;
    now_ = world.time().time;
    realNow_ = world.time().unscaledTime;
    // A negative serial means no scene has been shown yet, so this is the first frame. It has to
    // be tested before SceneShown sets the serial.
    if (sceneSerial_ < 0) {
        sessionStart_ = now_;
        realSessionStart_ = realNow_;
    }
    NarrateAds(world);
    if (world.activeScene().serial != sceneSerial_) SceneShown(world);
    if (!LevelScene()) {
        MenuStep(world);
        // Written as false directly, not from the flags, so a button still held when the level
        // scene went away is released on the menus.
        world.input().SetButton("Fire1", false);
        world.input().SetButton("Fire2", false);
        return;
    }
    const ScreenView& view = reader_.Read(world);
    // True once per arrival from the menus. Going from one level straight to the next is handled
    // by the Leaving phase instead.
    if (!inLevel_) {
        inLevel_ = true;
        StartLevel(view);
    }
    // The limit runs from StartLevel, so all retries of a level share it. The message is built
    // before GiveUp changes the phase, so PhaseName still names where the bot was stuck.
    if (realNow_ - levelStartReal_ > settings_.levelTimeLimit) {
        GiveUp(fmt::format("level {} was not finished within {:.0f} s of game time (stuck {})",
                           level_, settings_.levelTimeLimit, PhaseName()));
    } else {
        Step(view, world);
    }
    // Also reached on the frame that ends the session: Finish clears both flags, so the buttons
    // are let go before BeforeFrame starts returning early.
    world.input().SetButton("Fire1", fire1_);
    world.input().SetButton("Fire2", fire2_);
}

void AutoplayBot::SessionEnded(const engine::World&) {
    // The guard keeps the summary from being written twice when the bot had already finished.
    if (phase_ != Phase::Done) Finish();
}

// Entering the phase the bot is already in is allowed and restarts its clock; Rewarded uses this
// to leave a beat between two presses.
void AutoplayBot::Enter(Phase phase) {
    phase_ = phase;
    phaseStart_ = realNow_;
}

void AutoplayBot::SceneShown(engine::World& world) {
    sceneSerial_ = world.activeScene().serial;
    timeline_.Screen(now_, "scene " + world.activeScene().name);
    menus_.SceneChanged();
    lastAction_ = realNow_;
    nextMenuRead_ = realNow_ + kClickBeat;
    if (!LevelScene()) {
        // Set when a menu scene comes before the first level or right after one. It tells Rewarded
        // that the session has menus to go back to, for shopping and for leaving the game.
        if (inLevel_ || records_.empty()) fromMenus_ = true;
        // Makes the next level scene count as a fresh arrival, so BeforeFrame calls StartLevel for
        // it.
        inLevel_ = false;
    }
}

// Makes at most one press per reading of the menus. The note and the `pressed` callback follow
// only a press that went through, which keeps MenuPlayer's idea of the screen in step with the
// game.
void AutoplayBot::MenuStep(engine::World& world) {
    if (engine::AdsService::Of(world).fullScreenAdShowing()) {
        lastAction_ = realNow_;  // an ad closes by itself
        return;
    }
    if (realNow_ < nextMenuRead_) return;
    nextMenuRead_ = realNow_ + kMenuGlance;
    ReadMenu(world, menu_);
    const bool leaving = levelsComplete_ >= settings_.levels;
    const MenuChoice choice = menus_.Choose(menu_, leaving);
    if (choice.press && realNow_ - lastAction_ >= kClickBeat && PressShown(world, *choice.press)) {
        if (!choice.note.empty()) timeline_.Screen(now_, choice.note);
        if (choice.pressed) choice.pressed();
        return;
    }
    // A refused press does not renew lastAction_, so this catches both a screen with nothing to
    // press and a button that never takes its click; ClickTrouble adds the reason for the latter.
    if (realNow_ - lastAction_ > settings_.screenPatience)
        GiveUp(fmt::format("{} showed nothing to press for {:.0f} s{}; shown: {}", menu_.scene,
                           settings_.screenPatience, ClickTrouble(), ShownButtons()));
}

bool AutoplayBot::PressShown(engine::World& world, const ShownButton& button) {
    bool pressed = false;
    std::string whyNot;
    if (button.onScreen) {
        const engine::RectTransform* rect = engine::FindRectTransform(*button.object);
        if (rect) {
            // Taps the middle of the rectangle: with its left edge at 100 and a width of 40, x is
            // 120.
            const engine::Rect r = rect->screenRect();
            pressed = engine::ui::PressScreen(
                world, {r.xMin() + 0.5f * r.width, r.yMin() + 0.5f * r.height});
        }
        if (!pressed) whyNot = "a tap on " + button.label + " did nothing";
    } else {
        pressed = engine::ui::ClickObject(world, *button.object, whyNot);
    }
    if (!pressed) {
        // Kept so that a later GiveUp can say why the button did not work; the next successful
        // press clears it.
        clickTrouble_ = whyNot;
        return false;
    }
    clickTrouble_.clear();
    lastAction_ = realNow_;
    timeline_.Click(now_, button.label);
    return true;
}

std::string AutoplayBot::ShownButtons() const {
    std::string shown;
    for (const ShownButton& button : menu_.buttons)
        shown += (shown.empty() ? "" : ", ") + ("\"" + button.label + "\"");
    return shown.empty() ? "no buttons" : shown;
}

// Tells each entry of the ads log once: adsNarrated_ is an index that survives between frames, so
// this relies on entries being only appended. Skipped entries move the index on as well.
void AutoplayBot::NarrateAds(engine::World& world) {
    const auto& log = engine::AdsService::Of(world).log();
    for (; adsNarrated_ < log.size(); ++adsNarrated_) {
        const engine::AdsLogEntry& entry = log[adsNarrated_];
        using engine::AdFormat;
        // A secondary network's placement is a full-screen interstitial or rewarded video.
        const bool fullScreen =
            entry.format == AdFormat::Interstitial || entry.format == AdFormat::Rewarded ||
            entry.format == AdFormat::AppOpen || entry.format == AdFormat::Placement;
        const bool banner =
            entry.format == AdFormat::Banner || entry.format == AdFormat::MediumRectangle;
        if (!fullScreen && !banner) continue;
        const std::string& action = entry.action;
        // Only a show adds to the totals. The other accepted actions get a timeline line but no
        // count, so one ad is not counted again when it closes.
        if (action == "show") {
            if (fullScreen) ++fullScreenAds_;
            if (banner) ++bannersShown_;
        } else if (action != "hide" && action != "closed" && action != "reward" &&
                   action != "skipped" && action != "completed") {
            continue;
        }
        const std::string format = entry.format == AdFormat::Placement
                                       ? "secondary " + entry.details
                                       : std::string(engine::AdFormatName(entry.format));
        timeline_.Ad(now_, format, action);
    }
}

void AutoplayBot::StartLevel(const ScreenView& view) {
    // Without level flow there is no number to read, so the levels are counted: after two
    // completed ones this is level 3.
    level_ = view.hasLevelFlow ? view.levelNumber : levelsComplete_ + 1;
    // Opened before anything else, as the lines below and the attempt use it through Record().
    records_.emplace_back();
    Record().level = level_;
    levelStart_ = now_;
    levelStartReal_ = realNow_;
    StartAttempt(view);
}

// Clears what belongs to one try. The level's record, its start times and its attempt count are
// left alone, so they span all retries.
void AutoplayBot::StartAttempt(const ScreenView& view) {
    lineBrokeThisAttempt_ = false;
    timeRanOutThisAttempt_ = false;
    claimed_ = false;
    lootDescription_.clear();
    timeline_.LevelStarted(now_, level_, Record().attempts, view.coins);
    Enter(Phase::Settling);
}

void AutoplayBot::Step(const ScreenView& view, engine::World& world) {
    // Latched for the rest of the attempt, since the cause is needed later, when the float is gone
    // or the failed dialog comes up.
    if (view.lineBroken) lineBrokeThisAttempt_ = true;
    if (view.timeUp) timeRanOutThisAttempt_ = true;
    // In these phases the outcome has already been taken in. Without the exclusion a dialog that
    // stays on screen would complete or fail the level again on every frame.
    const bool dialogPhase = phase_ == Phase::Rewarded || phase_ == Phase::Failed ||
                             phase_ == Phase::Leaving || phase_ == Phase::ToMenu;
    if (view.hasLevelFlow && !dialogPhase && (view.completeShown || view.failedShown)) {
        OutcomeShown(view);
        return;
    }
    const double inPhase = realNow_ - phaseStart_;
    switch (phase_) {
        case Phase::Settling:
            // A cast starts only with play running and no float out, so a float still being
            // brought in delays it.
            if (inPhase < kSettleSeconds || !view.playing || view.floatShown) return;
            if (view.lineBroken) {
                // With level flow the failed dialog is on its way.
                if (!view.hasLevelFlow) GiveUp("the line broke and nothing in this scene mends it");
                return;
            }
            // Stays held through the whole Charging phase; letting go there is what throws the
            // float.
            fire1_ = true;
            Enter(Phase::Charging);
            return;
        case Phase::Charging:
            if (inPhase < settings_.chargeSeconds) return;
            fire1_ = false;
            timeline_.Cast(now_, level_, inPhase);
            // Forgets the slack of the previous cast, which would otherwise make BiteSeen take a
            // merely shorter sag for a bite.
            lineSlack_ = 0;
            Enter(Phase::Flying);
            return;
        case Phase::Flying:
            if (BiteSeen(view)) {
                StartFight(view);
            } else if (view.floatShown && view.floatOnWater) {
                timeline_.FloatOnWater(now_, level_, view.floatDistance);
                Enter(Phase::WaitingForBite);
            } else if (inPhase > kFloatLandingSeconds) {
                // Time is up without a landing on water. A float that is out is reeled in by
                // holding Fire2 until it is gone; with none out there is nothing to retrieve, so
                // the bot casts again.
                if (view.floatShown) {
                    timeline_.FloatAshore(now_, level_);
                    fire2_ = true;
                    Enter(Phase::Retrieving);
                } else {
                    timeline_.Note(now_, level_, "no float came out: casting again");
                    Enter(Phase::Settling);
                }
            }
            return;
        case Phase::Retrieving:
            if (view.floatShown) return;
            fire2_ = false;
            Enter(Phase::Settling);
            return;
        case Phase::WaitingForBite:
            if (BiteSeen(view)) {
                StartFight(view);
            } else if (!view.floatShown) {
                timeline_.Note(now_, level_, "the float is gone: casting again");
                Enter(Phase::Settling);
            }
            return;
        case Phase::Fighting:
            Fight(view);
            return;
        case Phase::AutomaticPull:
            // The mark moves only on a gain of more than kPullProgress, so slow progress still
            // adds up: from 12.0 m a float at 11.7 m changes nothing, but 11.4 m becomes the new
            // mark and restarts the patience.
            if (!view.floatShown) {
                FloatGone(view);
            } else if (view.floatDistance < pullClosest_ - kPullProgress) {
                pullClosest_ = view.floatDistance;
                pullProgressAt_ = realNow_;
            } else if (realNow_ - pullProgressAt_ > kPullPatience && view.playing &&
                       !view.clockShown) {
                // A timed level fails by its clock and can be retried; an untimed one never ends.
                GiveUp(fmt::format(
                    "the automatic pull has brought the fish no closer than {:.1f} m for {:.0f} s",
                    pullClosest_, kPullPatience));
            }
            return;
        case Phase::AwaitingOutcome:
            return;  // the dialogs above take it from here
        case Phase::Rewarded:
            Rewarded(view, world);
            return;
        case Phase::Failed:
            // Click refuses during the first beat of the phase, so this is tried again each frame
            // until it works or the patience runs out.
            if (view.retryButton && Click(world, view.retryButton)) {
                timeline_.Click(now_, "Retry");
                timeline_.Retry(now_, level_);
                Leave(view, false);
            } else if (inPhase > kDialogPatience) {
                GiveUp("the failed dialog shows no Retry button that takes a click" +
                       ClickTrouble());
            }
            return;
        case Phase::Leaving:
            // Waits for a different scene that is already playing; until then the view may still
            // show the old level and its dialog.
            if (view.sceneSerial == leavingSerial_ || !view.playing) return;
            if (leavingForNext_) {
                StartLevel(view);
            } else {
                // Raised before StartAttempt, which writes the count to the timeline.
                ++Record().attempts;
                StartAttempt(view);
            }
            return;
        case Phase::ToMenu:
            // Arrival is not seen here: once a menu scene is shown, BeforeFrame goes to MenuStep
            // and no longer calls Step. Only a level scene that stays in place runs into this
            // limit.
            if (inPhase > settings_.screenPatience)
                GiveUp("the Menu button of the complete dialog led nowhere");
            return;
        case Phase::Done:
            return;
    }
}

// Called each frame while the complete dialog is up, and works through it in order: a running ad,
// prompts on top, the claim, the coin count-up, then the way out. Each stage returns until it is
// done, so nothing below it is pressed too early.
void AutoplayBot::Rewarded(const ScreenView& view, engine::World& world) {
    const double inPhase = realNow_ - phaseStart_;
    if (engine::AdsService::Of(world).fullScreenAdShowing()) {
        // The ad closes by itself; the dialog's beats and the count-up's quiet start after it.
        phaseStart_ = realNow_;
        coinsSteadySince_ = realNow_;
        return;
    }
    ReadMenu(world, menu_);
    // Prompts over the dialog first: rating, a video's permission, its reward.
    for (const char* prompt : {"Not now", "Yes", "OK"}) {
        // A shown prompt ends the frame even when it was not pressed, as the buttons beneath it
        // are covered.
        if (const ShownButton* button = FindLabelled(menu_, prompt)) {
            if (inPhase >= kClickBeat && PressShown(world, *button)) Enter(Phase::Rewarded);
            return;
        }
    }
    if (!claimed_) {
        const ShownButton* video = FindLabelContaining(menu_, "with a video");
        const ShownButton* plain = FindLabelled(menu_, "Claim");
        // The video claim is preferred when both are offered.
        if (const ShownButton* claim = video ? video : plain) {
            if (inPhase >= kClickBeat && PressShown(world, *claim)) {
                claimed_ = true;
                timeline_.Claimed(now_, level_, video != nullptr);
                // The view was read before the press, so this is the amount before the claim, and
                // a later difference means that the count-up has begun.
                countedCoins_ = std::string(view.coins);
                coinsSteadySince_ = realNow_;
                coinsCounted_ = false;
                Enter(Phase::Rewarded);
            }
        } else if (inPhase > kDialogPatience) {
            GiveUp("the complete dialog offers no claim" + ClickTrouble());
        }
        return;
    }
    // The coins count up after the claim: report them once they have moved and hold still (or
    // never move, for a claim that pays nothing shown).
    if (view.coins != countedCoins_) {
        countedCoins_ = std::string(view.coins);
        coinsSteadySince_ = realNow_;
        coinsCounted_ = true;
        return;
    }
    const double steady = realNow_ - coinsSteadySince_;
    // If the coins last move at 12.4 s they are reported at 13.4 s; after a claim at 10 s that
    // never moves them, at 15 s.
    if (steady < (coinsCounted_ ? kCountUpQuiet : kCountUpPatience)) return;
    // The frames after this one come here again while a button is awaited; the filled record keeps
    // the completion from being told twice.
    if (Record().coins.empty()) {
        Record().coins = countedCoins_;
        timeline_.LevelComplete(now_, level_, countedCoins_);
    }
    if (settings_.shop && levelsComplete_ < settings_.levels && fromMenus_ && GoShopping(world))
        return;
    // CompleteLevel has already counted this level. With no menus to return to the session ends
    // here; otherwise the bot leaves through Menu and MenuStep takes it to the exit.
    if (levelsComplete_ >= settings_.levels) {
        if (!fromMenus_) {
            Finish();
            return;
        }
        const ShownButton* menu = FindLabelled(menu_, "Menu");
        if (menu && PressShown(world, *menu)) {
            Enter(Phase::ToMenu);
            return;
        }
    } else if (view.nextButton && Click(world, view.nextButton)) {
        timeline_.Click(now_, "Next");
        timeline_.NextLevel(now_, level_);
        Leave(view, true);
        return;
    }
    // The phase clock started at the claim or at the last prompt, so the time the count-up may
    // take is added to the usual patience.
    if (inPhase > kDialogPatience + kCountUpPatience)
        GiveUp("the complete dialog shows no Next button that takes a click" + ClickTrouble());
}

// Returns false when there is nothing to buy or the press fails, and the caller then goes on with
// the dialog. Checking the cheapest rod is enough: if the coins do not cover it, they cover no
// other.
bool AutoplayBot::GoShopping(engine::World& world) {
    const int rod = menus_.CheapestRodToBuy();
    if (rod < 0) return false;
    const int price = menus_.rodPrices()[rod];
    if (ParseShownNumber(countedCoins_) < price) return false;
    const ShownButton* rods = FindLabelled(menu_, "Rods");
    if (!rods || !PressShown(world, *rods)) return false;
    // Set only once the press went through, so a failed one leaves no errand behind for the rod
    // store.
    menus_.ShopFor(rod);
    timeline_.Note(
        now_, level_,
        fmt::format("coins {} cover a rod for {}: to the rod store", countedCoins_, price));
    Enter(Phase::ToMenu);
    return true;
}

// Trusts the HUD first and falls back on the line. It has to be called on every frame of the wait,
// because lineSlack_ gathers the greatest sag as it goes.
bool AutoplayBot::BiteSeen(const ScreenView& view) {
    if (!view.lootText.empty() || view.meter.shown) return true;
    if (!view.floatOnWater || view.lineSag < 0) return false;
    lineSlack_ = std::max(lineSlack_, view.lineSag);
    // The minimum slack keeps a line that has been straight since the cast from counting as a
    // bite.
    return lineSlack_ >= kSlackLineSag && view.lineSag <= kTautShareOfSlack * lineSlack_;
}

void AutoplayBot::StartFight(const ScreenView& view) {
    lootDescription_ = Timeline::LootDescription(NarratedLoot(view), reader_.NarratedLootWeight());
    // When the HUD named no loot yet, Fight replaces the description once the text appears.
    lootFromHud_ = !view.lootText.empty();
    timeline_.Bite(now_, level_, NarratedLoot(view), reader_.NarratedLootWeight());
    meterSeen_ = false;
    comboAnnounced_ = 0;
    Enter(Phase::Fighting);
    // Run at once, so the reel is already handled on the frame of the bite.
    Fight(view);
}

LootLabel AutoplayBot::NarratedLoot(const ScreenView& view) const {
    return view.lootText.empty() ? reader_.NarratedLootLabel() : ParseLootText(view.lootText);
}

void AutoplayBot::Fight(const ScreenView& view) {
    // Comes first, as the rest of the method reads the meter and the float of a fight that is
    // still going on.
    if (!view.floatShown) {
        FloatGone(view);
        return;
    }
    if (!lootFromHud_ && !view.lootText.empty()) {
        lootDescription_ =
            Timeline::LootDescription(NarratedLoot(view), reader_.NarratedLootWeight());
        lootFromHud_ = true;
    }
    if (view.combo > Record().bestCombo) Record().bestCombo = view.combo;
    if (view.combo >= comboAnnounced_ + kComboMilestone) {
        // Rounded down to a milestone: a combo of 12 after an announced 5 is told as 10. A jump
        // from 4 to 11 is told once, as 10, and a combo that drops and climbs back is not told
        // again.
        comboAnnounced_ = view.combo - view.combo % kComboMilestone;
        timeline_.Combo(now_, level_, comboAnnounced_);
    }
    // meterSeen_ separates a meter that has not appeared yet, when the bot keeps reeling, from one
    // that has gone away.
    if (view.meter.shown) {
        meterSeen_ = true;
    } else if (meterSeen_) {
        // The meter goes away when the fish is spent and the game pulls it in.
        fire2_ = false;
        timeline_.AutomaticPull(now_, level_);
        pullClosest_ = view.floatDistance;
        pullProgressAt_ = realNow_;
        Enter(Phase::AutomaticPull);
        return;
    }
    fire2_ = ReelHeld(view.meter, view.lineLoad, realNow_ - phaseStart_);
}

// Decides what a vanished float means: a broken line if one was seen during this attempt,
// otherwise a landed fish. With level flow the bot then waits for the dialog to settle the result.
void AutoplayBot::FloatGone(const ScreenView& view) {
    fire2_ = false;
    if (lineBrokeThisAttempt_) {
        if (!view.hasLevelFlow) {
            GiveUp("the line broke and nothing in this scene mends it");
            return;
        }
        timeline_.Note(now_, level_, "the line broke");
        Enter(Phase::AwaitingOutcome);
        return;
    }
    timeline_.Landed(now_, level_, lootDescription_);
    Record().loot = lootDescription_;
    if (view.hasLevelFlow) {
        Enter(Phase::AwaitingOutcome);
        return;
    }
    CompleteLevel(view);
    // CompleteLevel may have finished the session; starting another level then would bring the bot
    // back out of Done.
    if (phase_ != Phase::Done) StartLevel(view);
}

void AutoplayBot::OutcomeShown(const ScreenView& view) {
    fire1_ = false;
    fire2_ = false;
    if (view.completeShown) {
        CompleteLevel(view);
        timeline_.Note(now_, level_, "the complete dialog is shown");
        Enter(Phase::Rewarded);
        return;
    }
    std::string why = "the level was lost";
    // A broken line is named ahead of the clock when both happened in the same attempt.
    if (lineBrokeThisAttempt_)
        why = "the line broke";
    else if (timeRanOutThisAttempt_)
        why = "time ran out";
    timeline_.LevelFailed(now_, level_, why);
    Enter(Phase::Failed);
}

void AutoplayBot::CompleteLevel(const ScreenView& view) {
    LevelRecord& record = Record();
    record.complete = true;
    // Measured from the start of the level, so failed attempts before the successful one are
    // included.
    record.seconds = now_ - levelStart_;
    // Still empty when the complete dialog came up before FloatGone had recorded the catch.
    if (record.loot.empty()) record.loot = lootDescription_;
    ++levelsComplete_;
    // With level flow the dialog's claim and count-up come first.
    if (!view.hasLevelFlow && levelsComplete_ >= settings_.levels) Finish();
}

void AutoplayBot::Leave(const ScreenView& view, bool forNext) {
    // The serial of the scene being left; the Leaving phase waits until the shown one differs.
    leavingSerial_ = view.sceneSerial;
    leavingForNext_ = forNext;
    Enter(Phase::Leaving);
}

// False means either too early in the phase or refused by the UI. Only a refusal is noted as
// trouble, so callers can try again every frame. The button must not be null.
bool AutoplayBot::Click(engine::World& world, engine::Object* button) {
    if (realNow_ - phaseStart_ < kClickBeat) return false;
    std::string whyNot;
    if (engine::ui::ClickObject(world, *button, whyNot)) {
        clickTrouble_.clear();
        return true;
    }
    clickTrouble_ = whyNot;
    return false;
}

std::string AutoplayBot::ClickTrouble() const {
    return clickTrouble_.empty() ? std::string() : " (" + clickTrouble_ + ")";
}

void AutoplayBot::GiveUp(const std::string& why) {
    timeline_.GaveUp(now_, level_, why);
    // Set before Finish, which reads it to decide whether the session counts as a success.
    gaveUp_ = true;
    Finish();
}

void AutoplayBot::Finish() {
    fire1_ = false;
    fire2_ = false;
    // A level cut short gets its time up to now; a completed one keeps the time CompleteLevel gave
    // it.
    if (!records_.empty() && !Record().complete) Record().seconds = now_ - levelStart_;
    SessionTotals totals;
    totals.gameSeconds = now_ - sessionStart_;
    totals.realSeconds = realNow_ - realSessionStart_;
    totals.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    totals.fullScreenAds = fullScreenAds_;
    totals.bannersShown = bannersShown_;
    totals.prices = menus_.pricesSeen();
    totals.rodsBought = menus_.purchases();
    timeline_.Summary(records_, settings_.levels, totals,
                      !gaveUp_ && levelsComplete_ >= settings_.levels);
    phase_ = Phase::Done;
}

void AutoplayBot::Narrate(engine::LogLevel level, std::string_view text) {
    // A log line can arrive before the first frame, when there is no world yet; it is then stamped
    // 0.
    const double time = world_ ? world_->time().time : 0.0;
    timeline_.Note(time, level_, fmt::format("{}: {}", engine::LogLevelName(level), text));
}

std::string_view AutoplayBot::PhaseName() const {
    switch (phase_) {
        case Phase::Settling:
            return "before casting";
        case Phase::Charging:
            return "charging a cast";
        case Phase::Flying:
            return "waiting for the float to come down";
        case Phase::Retrieving:
            return "reeling the float back";
        case Phase::WaitingForBite:
            return "waiting for a bite";
        case Phase::Fighting:
            return "reeling a fish in";
        case Phase::AutomaticPull:
            return "in the automatic pull";
        case Phase::AwaitingOutcome:
            return "waiting for the level's outcome";
        case Phase::Rewarded:
            return "at the complete dialog";
        case Phase::Failed:
            return "at the failed dialog";
        case Phase::Leaving:
            return "waiting for the next scene";
        case Phase::ToMenu:
            return "on the way to the menu";
        case Phase::Done:
            return "done";
    }
    return "";
}

std::function<std::unique_ptr<AutoplayPilot>(engine::World&, const PlayOptions&)> AutoplayFactory(
    std::ostream& out) {
    // The stream is held by reference, so it must outlive this factory and the bots it makes. The
    // number of levels keeps its default unless the options give one.
    return [&out](engine::World&, const PlayOptions& options) -> std::unique_ptr<AutoplayPilot> {
        AutoplaySettings settings;
        if (options.levels) settings.levels = *options.levels;
        return std::make_unique<AutoplayBot>(settings, out);
    };
}

}  // namespace app
