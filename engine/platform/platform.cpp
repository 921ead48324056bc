/*
 * Records URL requests, derives the online state from the reachability field and turns the
 * recorded state into JSON, with reachability written by name.
 */
#include "engine/platform/platform.h"

#include <utility>

namespace engine {

const char* InternetReachabilityName(InternetReachability reachability) {
    switch (reachability) {
        case InternetReachability::NotReachable:
            return "NotReachable";
        case InternetReachability::ViaCarrierDataNetwork:
            return "ViaCarrierDataNetwork";
        case InternetReachability::ViaLocalAreaNetwork:
            return "ViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enum; having no default label lets the compiler warn
    // about a new enumerator left out above.
    return "NotReachable";
}

void Platform::OpenURL(std::string url) {
    openedUrls_.push_back(std::move(url));
    // The hook gets the stored copy, because url has been moved from by now.
    if (onOpenUrl) onOpenUrl(openedUrls_.back());
}

bool Platform::IsOnline() const {
    return internetReachability == InternetReachability::ViaCarrierDataNetwork ||
           internetReachability == InternetReachability::ViaLocalAreaNetwork;
}

nlohmann::json Platform::ToJson() const {
    return nlohmann::json{{"vibrations", vibrationCount_},
                          {"openedUrls", openedUrls_},
                          {"quitRequested", quitRequested_},
                          {"targetFrameRate", targetFrameRate},
                          {"sleepTimeout", sleepTimeout},
                          {"internetReachability", InternetReachabilityName(internetReachability)}};
}

}  // namespace engine
