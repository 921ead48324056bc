#pragma once
// Game analytics: records every custom event in order so tests can read them back, and can append
// them to a JSON-lines file so a play session can be read back afterwards.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Analytics {
public:
    // Safe to call more than once; each call is counted.
    void Initialize() { ++initializeCount_; }

    // Records the event and returns its sequence number (1 for the first event, then rising).
    uint64_t CustomEvent(std::string name);

    // Each later event is appended to `path` as one line {"event": name}. The file is opened on the
    // first event; if that fails, one warning is logged and the file sink stays off until the next
    // SetFileSink. An empty path turns the file sink off.
    void SetFileSink(std::filesystem::path path);

    int initializeCount() const { return initializeCount_; }
    const std::vector<std::string>& events() const { return events_; }
    uint64_t lastSequence() const { return lastSequence_; }

    nlohmann::json ToJson() const;  // the event names, oldest first

private:
    void WriteToSink(const std::string& name);

    int initializeCount_ = 0;
    uint64_t lastSequence_ = 0;
    std::vector<std::string> events_;
    std::filesystem::path sinkPath_;
    std::ofstream sink_;
    bool sinkEnabled_ = false;
};

}  // namespace engine
