/*
 * Takes one app-open ad through a cycle of loading, holding, showing and loading again. Starting
 * the component initializes the primary network, whose callback begins the first load. A load that
 * succeeds stores the ad and hooks its events, and closing the shown ad begins the next load.
 * Callbacks that touch the component hold an engine::Ref and resolve it when they run, so an
 * answer that arrives after the component is gone does nothing.
 */
#include "ads/app_open_ad_controller.h"

#include <fmt/format.h>

#include "ads/deployment_settings.h"
#include "engine/ads/ads_service.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

engine::PrimaryAdNetwork& AppOpenAdController::primary() {
    return engine::AdsService::Of(world()).primary();
}

void AppOpenAdController::OnCreate() {
    // A missing asset or an empty id leaves _adUnitId as it was, so the default unit stays in use.
    if (Deployment && !Deployment->AppOpenAdUnitId.empty()) _adUnitId = Deployment->AppOpenAdUnitId;
}

void AppOpenAdController::OnStart() {
    const engine::Ref<AppOpenAdController> self(this);
    // The status is not examined.
    primary().Initialize([self](engine::InitializationStatus) {
        if (AppOpenAdController* controller = self.Get()) controller->LoadAppOpenAd();
    });
}

void AppOpenAdController::LoadAppOpenAd() {
    // The held ad is dropped before the request goes out, so IsAdAvailable turns false here and
    // stays false until a load succeeds.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    engine::LogInfo("Loading the app open ad.");
    const engine::Ref<AppOpenAdController> self(this);
    engine::AppOpenAd::Load(
        primary(), _adUnitId, engine::AdRequest{},
        [self](std::shared_ptr<engine::AppOpenAd> ad, std::optional<std::string> error) {
            AppOpenAdController* controller = self.Get();
            if (!controller) return;
            // A null ad and a reported error both count as failure. value_or covers a null ad that
            // comes without a message. Nothing is retried from here.
            if (!ad || error) {
                engine::LogError("app open ad failed to load an ad with error : " +
                                 error.value_or(""));
                return;
            }
            controller->OnAdLoaded(std::move(ad));
        });
}

void AppOpenAdController::OnAdLoaded(std::shared_ptr<engine::AppOpenAd> ad) {
    engine::LogInfo("App open ad loaded with response : " + ad->ResponseInfo());
    appOpenAd = ad;
    const engine::Ref<AppOpenAdController> self(this);
    ad->OnAdPaid += [](engine::AdValue value) {
        engine::LogInfo(
            fmt::format("App open ad paid {0} {1}.", value.valueMicros, value.currencyCode));
    };
    ad->OnAdImpressionRecorded += [] { engine::LogInfo("App open ad recorded an impression."); };
    ad->OnAdClicked += [] { engine::LogInfo("App open ad was clicked."); };
    ad->OnAdFullScreenContentOpened +=
        [] { engine::LogInfo("App open ad full screen content opened."); };
    ad->OnAdFullScreenContentClosed += [self] {
        engine::LogInfo("App open ad full screen content closed.");
        if (AppOpenAdController* controller = self.Get()) controller->LoadAppOpenAd();
    };
    ad->OnAdFullScreenContentFailed += [](const std::string& error) {
        engine::LogError("App open ad failed to open full screen content with error : " + error);
    };
}

void AppOpenAdController::ShowAppOpenAd() {
    // Holding an ad is not enough, since the ad itself may refuse to show. A refused request is
    // only logged and starts no load.
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        engine::LogError("App open ad is not ready yet.");
        return;
    }
    engine::LogInfo("Showing app open ad.");
    appOpenAd->Show();
}

void AppOpenAdController::Describe(engine::TypeBuilder<AppOpenAdController>& b) {
    REELCRAFT_FIELD(b, Deployment);
    b.State("_adUnitId", &AppOpenAdController::_adUnitId);
    b.Property("IsAdAvailable", &AppOpenAdController::IsAdAvailable);
    b.Operation("LoadAppOpenAd", &AppOpenAdController::LoadAppOpenAd);
    b.Operation("ShowAppOpenAd", &AppOpenAdController::ShowAppOpenAd);
}
