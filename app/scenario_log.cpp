/*
 * Echoes a log line as it arrives and keeps a copy, which ToJson later lists.
 */
#include "app/scenario_log.h"

#include <ostream>

namespace app {

// scope_ is declared last, so it is built after the stream reference and the line list and
// destroyed before them.
ScenarioLog::ScenarioLog(std::ostream& echo) : echo_(echo), scope_(*this, true) {}

void ScenarioLog::Write(engine::LogLevel level, std::string_view text) {
    lines_.push_back(engine::LogLine{level, std::string(text)});
    echo_ << '[' << engine::LogLevelName(level) << "] " << text << '\n';
}

Json ScenarioLog::ToJson() const {
    Json lines = Json::array();
    for (const engine::LogLine& line : lines_)
        lines.push_back({{"level", engine::LogLevelName(line.level)}, {"text", line.text}});
    return lines;
}

}  // namespace app
