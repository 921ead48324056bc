/*
 * Turns a consent status into fixed text, which the simulated consent service puts in its records.
 */
#include "engine/ads/consent_types.h"

namespace engine {

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "unknown";
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::NotRequired:
            return "notRequired";
        case ConsentStatus::Obtained:
            return "obtained";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

}  // namespace engine
