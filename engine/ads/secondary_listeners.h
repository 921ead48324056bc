/*
 * Declares what the secondary network can report and the listener interfaces that receive it, one
 * each for initialization, loading and showing. A listener is passed by reference to the matching
 * call of SecondaryAdNetwork, which answers through the virtual methods. Failures carry an enum
 * for code to branch on and a message with the details.
 */
#pragma once
// What the secondary network reports, placement by placement, on the main thread.
#include <string>

#include "engine/ads/ad_listener.h"

namespace engine {

enum class SecondaryInitializationError { InternalError, InvalidArgument, NotSupported };
enum class SecondaryLoadError { NotInitialized, NoFill, NoConnection, InternalError };
enum class SecondaryShowError { NotInitialized, NotReady, AlreadyShowing, VideoPlayerError };
// A skipped ad is not a failure: it arrives through OnShowComplete with Skipped, so check the
// state there before granting anything.
enum class ShowCompletionState { Completed, Skipped, Unknown };

const char* SecondaryInitializationErrorName(SecondaryInitializationError error);
const char* SecondaryLoadErrorName(SecondaryLoadError error);
const char* SecondaryShowErrorName(SecondaryShowError error);
const char* ShowCompletionStateName(ShowCompletionState state);

class SecondaryInitializationListener : public AdListener {
public:
    virtual ~SecondaryInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(SecondaryInitializationError error,
                                        const std::string& message) = 0;
};

// Both outcomes carry the placement id, so one listener can serve several placements.
class SecondaryLoadListener : public AdListener {
public:
    virtual ~SecondaryLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, SecondaryLoadError error,
                                  const std::string& message) = 0;
};

class SecondaryShowListener : public AdListener {
public:
    virtual ~SecondaryShowListener() = default;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowFailure(const std::string& placementId, SecondaryShowError error,
                               const std::string& message) = 0;
    virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

}  // namespace engine
