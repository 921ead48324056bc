/*
 * Runs one banner from request to release. OnStart creates the view and subscribes to both
 * outcomes before it requests an ad; a successful load comes back through OnLoaded, which shows
 * the view, while a failure is only logged. OnDestroy destroys the view and drops the slot's
 * reference.
 */
#include "demo/banner_slot.h"

#include "engine/ads/ads_service.h"
#include "engine/ads/banner_view.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace engine::demo {
namespace {

AdSize SizeOf(BannerSlotSize size) {
    switch (size) {
        case BannerSlotSize::SmartBanner:
            return AdSize::SmartBanner();
        case BannerSlotSize::MediumRectangle:
            return AdSize::MediumRectangle();
        // The plain banner shares the return below the switch, which also serves a value outside
        // the enum.
        case BannerSlotSize::Banner:
            break;
    }
    return AdSize::Banner();
}

}  // namespace

void BannerSlot::OnStart() {
    view_ = AdsService::Of(world()).primary().CreateBannerView(unitId, SizeOf(size),
                                                               BannerPlacement(position));
    // The handlers live in the view this slot owns, but a Ref still keeps a handler raised
    // after the slot's destruction from reaching it.
    const Ref<BannerSlot> self(this);
    view_->OnBannerAdLoaded += [self] {
        if (BannerSlot* slot = self.Get()) slot->OnLoaded();
    };
    view_->OnBannerAdLoadFailed += [self](const std::string& error) {
        if (self.Get()) LogWarning("The banner failed to load: " + error);
    };
    // Requested last, so both handlers are in place however soon the result comes.
    view_->LoadAd(AdRequest{});
}

void BannerSlot::OnLoaded() {
    view_->Show();
    shown_ = true;
}

void BannerSlot::OnDestroy() {
    // The view is still null if OnStart has not run.
    if (!view_) return;
    view_->Destroy();
    view_.reset();
}

void BannerSlot::Describe(TypeBuilder<BannerSlot>& b) {
    REELCRAFT_FIELD(b, unitId);
    REELCRAFT_FIELD(b, size);
    REELCRAFT_FIELD(b, position);
    b.Property("shown", &BannerSlot::shown);
}

}  // namespace engine::demo
