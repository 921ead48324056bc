#pragma once
// Every request, show and outcome of the simulated networks, in the order they happened, for
// tests and the scenario runner's "ads" dump. Records name formats, never the game's ids.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/ad_types.h"

namespace engine {

struct AdsLogEntry {
    int64_t frame = 0;
    AdNetwork network = AdNetwork::Primary;
    AdFormat format = AdFormat::Banner;
    std::string action;   // request, loaded, failed, show, opened, closed, reward, skipped, ...
    std::string details;  // error texts and the like; often empty
};

class AdsLog {
public:
    void Record(AdsLogEntry entry) { entries_.push_back(std::move(entry)); }
    const std::vector<AdsLogEntry>& entries() const { return entries_; }
    int Count(AdFormat format, std::string_view action) const;
    // [{"frame", "network", "format", "action", "details" (when set)}, ...]
    nlohmann::json ToJson() const;

private:
    std::vector<AdsLogEntry> entries_;
};

}  // namespace engine
