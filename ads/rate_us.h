#pragma once
// The rate-the-game prompt. The level play manager asks it on every completion; it shows until
// the player follows its store link once ("RateUsDone"). It registers itself before its first
// frame, so the first completion already reaches it.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

struct DeploymentSettings;

class RateUs : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RateUs>& b);

    engine::Ref<engine::Object> RateUsPopup;
    static inline engine::Ref<RateUs> instance;
    // The store's web address.
    std::shared_ptr<DeploymentSettings> Deployment;

    // Checks made in this run (a run is a world).
    int RateUsCount() const;

    void CheckForRateUs();
    void GoToStoreLink();
    void NotNow();

    void OnStart() override;
};
