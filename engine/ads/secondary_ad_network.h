#pragma once
// The secondary ad network: named placements, loaded and shown, reported to listeners on the main
// thread. A listener destroyed before its callback is not called (see AdListener). Main thread
// only.
#include <string>

#include "engine/ads/secondary_listeners.h"

namespace engine {

class SecondaryAdNetwork {
public:
    virtual ~SecondaryAdNetwork() = default;

    virtual bool IsInitialized() const = 0;
    virtual bool IsSupported() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode,
                            SecondaryInitializationListener& listener) = 0;
    virtual void Load(const std::string& placementId, SecondaryLoadListener& listener) = 0;
    // A placement is shown once per load.
    virtual void Show(const std::string& placementId, SecondaryShowListener& listener) = 0;
};

}  // namespace engine
