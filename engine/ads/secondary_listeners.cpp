/*
 * Maps the secondary network's error and completion enums to fixed text. Each switch lists its
 * enumerators without a default, so a compiler that warns about unhandled enumerators can point
 * out a value added to the enum but not here. The return after each switch serves only values
 * outside the enum, so callers get a string and not null. The results are string literals: they
 * may be kept, and must not be freed.
 */
#include "engine/ads/secondary_listeners.h"

namespace engine {

const char* SecondaryInitializationErrorName(SecondaryInitializationError error) {
    switch (error) {
        case SecondaryInitializationError::InternalError:
            return "internalError";
        case SecondaryInitializationError::InvalidArgument:
            return "invalidArgument";
        case SecondaryInitializationError::NotSupported:
            return "notSupported";
    }
    return "internalError";
}

const char* SecondaryLoadErrorName(SecondaryLoadError error) {
    switch (error) {
        case SecondaryLoadError::NotInitialized:
            return "notInitialized";
        case SecondaryLoadError::NoFill:
            return "noFill";
        case SecondaryLoadError::NoConnection:
            return "noConnection";
        case SecondaryLoadError::InternalError:
            return "internalError";
    }
    return "internalError";
}

const char* SecondaryShowErrorName(SecondaryShowError error) {
    switch (error) {
        case SecondaryShowError::NotInitialized:
            return "notInitialized";
        case SecondaryShowError::NotReady:
            return "notReady";
        case SecondaryShowError::AlreadyShowing:
            return "alreadyShowing";
        case SecondaryShowError::VideoPlayerError:
            return "videoPlayerError";
    }
    // This enum has no unknown or internal entry, so a value outside it reads as a player error.
    return "videoPlayerError";
}

const char* ShowCompletionStateName(ShowCompletionState state) {
    switch (state) {
        case ShowCompletionState::Completed:
            return "completed";
        case ShowCompletionState::Skipped:
            return "skipped";
        case ShowCompletionState::Unknown:
            return "unknown";
    }
    return "unknown";
}

}  // namespace engine
