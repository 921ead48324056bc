/*
 * Scans the recorded entries in order, either to count those matching both a format and an action
 * exactly or to turn them all into a JSON array.
 */
#include "engine/ads/ads_log.h"

namespace engine {

int AdsLog::Count(AdFormat format, std::string_view action) const {
    int count = 0;
    for (const AdsLogEntry& entry : entries_) {
        if (entry.format == format && entry.action == action) ++count;
    }
    return count;
}

nlohmann::json AdsLog::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const AdsLogEntry& entry : entries_) {
        nlohmann::json item{{"frame", entry.frame},
                            {"network", AdNetworkName(entry.network)},
                            {"format", AdFormatName(entry.format)},
                            {"action", entry.action}};
        // Left out when empty, so readers must check for the key.
        if (!entry.details.empty()) item["details"] = entry.details;
        list.push_back(std::move(item));
    }
    return list;
}

}  // namespace engine
