#include "engine/platform/analytics.h"

#include <utility>

#include "engine/core/log.h"

namespace engine {

uint64_t Analytics::CustomEvent(std::string name) {
    if (sinkEnabled_) WriteToSink(name);
    events_.push_back(std::move(name));
    return ++lastSequence_;
}

void Analytics::SetFileSink(std::filesystem::path path) {
    if (sink_.is_open()) sink_.close();
    sinkPath_ = std::move(path);
    sinkEnabled_ = !sinkPath_.empty();
}

void Analytics::WriteToSink(const std::string& name) {
    if (!sink_.is_open()) {
        sink_.clear();
        sink_.open(sinkPath_, std::ios::out | std::ios::app);
        if (!sink_.is_open()) {
            LogWarning("Analytics: cannot open event file " + sinkPath_.string());
            sinkEnabled_ = false;
            return;
        }
    }
    // Flushed per line: events are rare, and a crashed session should still leave its trail.
    // Invalid UTF-8 in a name is replaced rather than thrown on.
    const std::string line = nlohmann::json{{"event", name}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    sink_ << line << '\n' << std::flush;
    if (!sink_) {
        LogWarning("Analytics: cannot write event file " + sinkPath_.string());
        sink_.close();
        sinkEnabled_ = false;
    }
}

nlohmann::json Analytics::ToJson() const {
    return nlohmann::json(events_);
}

}  // namespace engine
