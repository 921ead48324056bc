/*
 * Plain values for the consent service: the settings a game sends with an update, and the enums
 * that carry the answers back.
 */
#pragma once
// Values of the primary network's consent service.
#include <string>
#include <vector>

namespace engine {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
const char* ConsentStatusName(ConsentStatus status);  // "unknown", "required", ...

enum class DebugGeography { Disabled, Eea };

enum class PrivacyOptionsRequirementStatus { Unknown, Required, NotRequired };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

// Left at its defaults, a request has no debug geography, test devices or under-age tag.
struct ConsentRequestParameters {
    ConsentDebugSettings consentDebugSettings;
    bool tagForUnderAgeOfConsent = false;
};

}  // namespace engine
