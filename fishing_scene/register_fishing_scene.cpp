#include "fishing_scene/register_fishing_scene.h"

#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fishing/fishing_system.h"
#include "fishing/rod/fishing_rod.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "fishing_scene/bite_cue.h"
#include "fishing_scene/catch_report.h"
#include "fishing_scene/countdown_timer.h"
#include "fishing_scene/cs_fsih_ref.h"
#include "fishing_scene/hud_bars.h"
#include "fishing_scene/image_fill_controller.h"
#include "fishing_scene/play_hint.h"
#include "fishing_scene/reset_ui_fish.h"
#include "fishing_scene/sequential_activator.h"
#include "fishing_scene/simple_ui_manager.h"
#include "fishing_scene/ui_rotation_controller.h"

void RegisterFishingSceneTypes() {
    engine::Registry& r = engine::TypeRegistry();
    // ---- HUD bars ----
    r.RegisterEnum<FillDirection>({"Vertical", "Horizontal"});
    r.RegisterRecord<FishingLineLoadBar>("FishingLineLoadBar")
        .Field("_UIObject", &FishingLineLoadBar::_UIObject)
        .Field("_loadBar", &FishingLineLoadBar::_loadBar)
        .Field("_fillDirection", &FishingLineLoadBar::_fillDirection)
        .Field("_enableColorGradient", &FishingLineLoadBar::_enableColorGradient)
        .Field("_loadBarImage", &FishingLineLoadBar::_loadBarImage)
        .Field("_minLineLoadColor", &FishingLineLoadBar::_minLineLoadColor)
        .Field("_maxLineLoadColor", &FishingLineLoadBar::_maxLineLoadColor)
        .Field("_overloadLineColor", &FishingLineLoadBar::_overloadLineColor);
    r.RegisterRecord<CastForceBar>("CastForceBar")
        .Field("_UIObject", &CastForceBar::_UIObject)
        .Field("_castBar", &CastForceBar::_castBar)
        .Field("_fillDirection", &CastForceBar::_fillDirection)
        .Field("_enableColorGradient", &CastForceBar::_enableColorGradient)
        .Field("_castBarImage", &CastForceBar::_castBarImage)
        .Field("_minCastForceColor", &CastForceBar::_minCastForceColor)
        .Field("_maxCastForceColor", &CastForceBar::_maxCastForceColor);
    // The line status is taken from the controller's rod at creation, so it is not a scene field.
    r.RegisterComponent<SimpleUIManager>("SimpleUIManager")
        .Field("_fishingSystem", &SimpleUIManager::_fishingSystem)
        .Field("_lootInfoText", &SimpleUIManager::_lootInfoText)
        .Field("_ReelcraftMenu", &SimpleUIManager::_ReelcraftMenu)
        .Field("_fishingLineLoadBar", &SimpleUIManager::_fishingLineLoadBar)
        .Field("_castForceBar", &SimpleUIManager::_castForceBar)
        .Field("_showMenu", &SimpleUIManager::_showMenu);

    // ---- tension meter and needle ----
    // The combo routine's handle is run-time state with no scene form.
    r.RegisterComponent<ImageFillController>("ImageFillController")
        .Field("fishingSystem", &ImageFillController::fishingSystem)
        .Field("possibleChildImages", &ImageFillController::possibleChildImages)
        .Field("activeChildImage", &ImageFillController::activeChildImage)
        .Field("image", &ImageFillController::image)
        .Field("fillSpeed", &ImageFillController::fillSpeed)
        .Field("yellowColor", &ImageFillController::yellowColor)
        .Field("greenColor", &ImageFillController::greenColor)
        .Field("redColor", &ImageFillController::redColor)
        .Field("minGreenRange", &ImageFillController::minGreenRange)
        .Field("maxGreenRange", &ImageFillController::maxGreenRange)
        .Field("leftBound", &ImageFillController::leftBound)
        .Field("rightBound", &ImageFillController::rightBound)
        .Field("colorTransitionSpeed", &ImageFillController::colorTransitionSpeed)
        .Field("firstInputReceived", &ImageFillController::firstInputReceived)
        .Field("FillContainer", &ImageFillController::FillContainer)
        .Field("ComboText", &ImageFillController::ComboText)
        .Field("comboValue", &ImageFillController::comboValue)
        .Field("comboDelay", &ImageFillController::comboDelay)
        .Field("moveChildImage", &ImageFillController::moveChildImage)
        .Field("minX", &ImageFillController::minX)
        .Field("maxX", &ImageFillController::maxX)
        .Field("movementSpeed", &ImageFillController::movementSpeed)
        .Field("oneTimeForUi", &ImageFillController::oneTimeForUi)
        .Operation("IncrementFill", &ImageFillController::IncrementFill)
        .Operation("DecrementFill", &ImageFillController::DecrementFill);
    r.RegisterComponent<UIRotationController>("UIRotationController")
        .Field("targetImage", &UIRotationController::targetImage)
        .Field("imageRect", &UIRotationController::imageRect)
        .Field("pingPongSpeed", &UIRotationController::pingPongSpeed)
        .Field("pingPongRange", &UIRotationController::pingPongRange)
        .Field("isPingPongActive", &UIRotationController::isPingPongActive)
        .Field("pingPongTime", &UIRotationController::pingPongTime)
        .Operation("RotateIncrement", &UIRotationController::RotateIncrement)
        .Operation("RotateDecrement", &UIRotationController::RotateDecrement)
        .Operation("StartPingPongRotation", &UIRotationController::StartPingPongRotation)
        .Operation("StopPingPongRotation", &UIRotationController::StopPingPongRotation);

    // ---- catch sequencer and its presentation markers ----
    r.RegisterComponent<SequentialActivator>("SequentialActivator")
        .Field("gameObjectsArray", &SequentialActivator::gameObjectsArray)
        .Field("Player", &SequentialActivator::Player)
        .Field("CommonFishContainer", &SequentialActivator::CommonFishContainer)
        .Field("RareFishContainer", &SequentialActivator::RareFishContainer)
        .Field("LegendaryFishContainer", &SequentialActivator::LegendaryFishContainer)
        .Field("FishContainer", &SequentialActivator::FishContainer)
        .Field("CsCam", &SequentialActivator::CsCam)
        .Field("FishingFloat", &SequentialActivator::FishingFloat)
        .Field("currentIndex", &SequentialActivator::currentIndex)
        .Field("hasCalledThisFrame", &SequentialActivator::hasCalledThisFrame)
        .Field("FishingSystemScript", &SequentialActivator::FishingSystemScript)
        .Field("FishingEnd", &SequentialActivator::FishingEnd)
        .Field("FishHealth", &SequentialActivator::FishHealth)
        .Field("FishHealthWhenAutoPull", &SequentialActivator::FishHealthWhenAutoPull)
        .Field("FishIsInSafeHand", &SequentialActivator::FishIsInSafeHand)
        .Field("OnPullingCameraShake", &SequentialActivator::OnPullingCameraShake)
        .Operation("ActivateNextObject", &SequentialActivator::ActivateNextObject)
        .Operation("ResetToInitialState", &SequentialActivator::ResetToInitialState)
        .Operation("FinishFishing", &SequentialActivator::FinishFishing)
        .Operation("GetRandomFishObject", &SequentialActivator::GetRandomFishObject);
    r.RegisterComponent<CsFsihRef>("CsFsihRef").Field("FishRef", &CsFsihRef::FishRef);
    r.RegisterComponent<ResetUiFish>("ResetUiFish");

    // ---- countdown and idle time-out ----
    r.RegisterComponent<CountdownTimer>("CountdownTimer")
        .Field("fishingSystem", &CountdownTimer::fishingSystem)
        .Field("startTime", &CountdownTimer::startTime)
        .Field("currentTime", &CountdownTimer::currentTime)
        .Field("onTimerStart", &CountdownTimer::onTimerStart)
        .Field("onTimerEnd", &CountdownTimer::onTimerEnd)
        .Field("timerRunning", &CountdownTimer::timerRunning)
        .Field("inputTimeoutDuration", &CountdownTimer::inputTimeoutDuration)
        .Field("timeSinceLastFire2", &CountdownTimer::timeSinceLastFire2)
        .Field("onFire2Timeout", &CountdownTimer::onFire2Timeout)
        .Field("FishingStart", &CountdownTimer::FishingStart)
        .Field("Stop", &CountdownTimer::Stop)
        .Field("once", &CountdownTimer::once)
        .Operation("StartTimer", &CountdownTimer::StartTimer)
        .Operation("ResetTimer", &CountdownTimer::ResetTimer);
    // ---- what explains play to a newcomer ----
    r.RegisterComponent<PlayHint>("PlayHint")
        .Field("fishingSystem", &PlayHint::fishingSystem)
        .Field("lines", &PlayHint::lines)
        .Field("landingLine", &PlayHint::landingLine)
        .Field("firstCastTip", &PlayHint::firstCastTip)
        .Field("coins", &PlayHint::coins)
        .Field("readyText", &PlayHint::readyText)
        .Field("chargingText", &PlayHint::chargingText)
        .Field("waitingText", &PlayHint::waitingText)
        .Field("biteText", &PlayHint::biteText)
        .Field("fightText", &PlayHint::fightText)
        .Field("landingText", &PlayHint::landingText)
        .Field("landedText", &PlayHint::landedText);
    r.RegisterComponent<BiteCue>("BiteCue")
        .Field("dip", &BiteCue::dip)
        .Field("splash", &BiteCue::splash)
        .Field("cue", &BiteCue::cue)
        .Field("dipDepth", &BiteCue::dipDepth)
        .Field("dipSeconds", &BiteCue::dipSeconds)
        .Field("onBite", &BiteCue::onBite);
    r.RegisterComponent<CatchReport>("CatchReport")
        .Field("fishingSystem", &CatchReport::fishingSystem)
        .Field("plate", &CatchReport::plate)
        .Field("plateText", &CatchReport::plateText)
        .Field("plateHiddenBy", &CatchReport::plateHiddenBy)
        .Field("completeText", &CatchReport::completeText)
        .Field("failedText", &CatchReport::failedText)
        .Field("plateFormat", &CatchReport::plateFormat)
        .Field("fishCompleteFormat", &CatchReport::fishCompleteFormat)
        .Field("itemCompleteFormat", &CatchReport::itemCompleteFormat)
        .Field("lineBrokeText", &CatchReport::lineBrokeText)
        .Field("gotAwayFormat", &CatchReport::gotAwayFormat)
        .Field("timeUpText", &CatchReport::timeUpText);
}
