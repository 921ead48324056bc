#pragma once
// The start-up consent flow in one call: refresh the consent information, and when consent is
// required and a form is available, load it and show it. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/consent_information.h"

namespace engine {

class ConsentController {
public:
    explicit ConsentController(ConsentInformation& consent,
                               ConsentRequestParameters parameters = {});
    ConsentController(const ConsentController&) = delete;
    ConsentController& operator=(const ConsentController&) = delete;

    bool CanRequestAds() const { return consent_.CanRequestAds(); }

    // onComplete runs exactly once, with the first error on the way or with nothing; never after
    // this controller is destroyed.
    void GatherConsent(std::function<void(std::optional<std::string> error)> onComplete);

private:
    ConsentInformation& consent_;
    ConsentRequestParameters parameters_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace engine
