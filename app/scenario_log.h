#pragma once
// Game log lines during a scenario run: passed on to the error stream (stdout holds only dump
// lines) and kept for the "log" dump.
#include <iosfwd>
#include <vector>

#include "app/scenario_json.h"
#include "engine/core/log.h"

namespace app {

class ScenarioLog : public engine::LogSink {
public:
    explicit ScenarioLog(std::ostream& echo);
    void Write(engine::LogLevel level, std::string_view text) override;
    // [{"level": "warning", "text": "..."}, ...], oldest first.
    Json ToJson() const;

private:
    std::ostream& echo_;
    std::vector<engine::LogLine> lines_;
    engine::ScopedLogSink scope_;
};

}  // namespace app
