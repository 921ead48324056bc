/*
 * Shows the rating popup on each check until the player has followed the store link. The number of
 * checks lives in a service of the world, while the "done" mark lives in the settings, so it is
 * the mark that silences later checks.
 */
#include "ads/rate_us.h"

#include "ads/deployment_settings.h"
#include "engine/core/registry.h"
#include "engine/core/world_service.h"
#include "engine/runtime/world.h"
#include "flow/progress_keys.h"

namespace {

// The count lives as long as the run: one world.
struct RateUsRun final : engine::WorldService {
    explicit RateUsRun(engine::World&) {}
    int count = 0;
};

// Does nothing when the reference is unset or its object is gone.
void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

}  // namespace

int RateUs::RateUsCount() const {
    return world().Service<RateUsRun>().count;
}

void RateUs::OnStart() {
    instance = this;
}

void RateUs::CheckForRateUs() {
    instance = this;
    // Once the mark is set the check ends here, so it is no longer counted either.
    if (world().settings().GetInt(ProgressKeys::kRateUsDone) != 0) return;
    // Must stay a reference: the increment has to reach the service, not a copy.
    int& count = world().Service<RateUsRun>().count;
    ++count;
    if (count >= 1) SetActive(RateUsPopup, true);
}

void RateUs::GoToStoreLink() {
    const std::string store = Deployment ? Deployment->StoreAddress : kDefaultStoreAddress;
    world().platform().OpenURL(StoreListingLink(store, world().platform().applicationIdentifier));
    // Set as soon as the link has been requested, whatever the player does in the store.
    world().settings().SetInt(ProgressKeys::kRateUsDone, 1);
    SetActive(RateUsPopup, false);
}

// Stores nothing, so the next check shows the popup again.
void RateUs::NotNow() {
    SetActive(RateUsPopup, false);
}

void RateUs::Describe(engine::TypeBuilder<RateUs>& b) {
    REELCRAFT_FIELD(b, RateUsPopup);
    REELCRAFT_FIELD(b, Deployment);
    b.Operation("CheckForRateUs", &RateUs::CheckForRateUs);
    b.Operation("GoToStoreLink", &RateUs::GoToStoreLink);
    b.Operation("NotNow", &RateUs::NotNow);
}
