#pragma once
// A loaded consent form. Shown once; load a new one to ask again.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/ads/consent_information.h"

namespace engine {

class ConsentForm {
public:
    virtual ~ConsentForm() = default;

    static void Load(ConsentInformation& consent, ConsentFormLoadCallback onLoaded) {
        consent.LoadConsentForm(std::move(onLoaded));
    }
    // onDismissed gets the error text, or nothing once the user has closed the form.
    virtual void Show(std::function<void(std::optional<std::string> error)> onDismissed) = 0;
};

}  // namespace engine
