#pragma once
// The game's log on a person's terminal: warnings and errors, and info lines only when asked
// for (--verbose). Installed for `reelcraft play`; tests and the scenario `log` dump install
// their own sinks and keep every line.
#include <iosfwd>

#include "engine/core/log.h"

namespace app {

class TerminalLog final : public engine::LogSink {
public:
    TerminalLog(std::ostream& err, bool verbose);
    void Write(engine::LogLevel level, std::string_view text) override;

private:
    std::ostream* err_;
    bool verbose_;
    engine::ScopedLogSink scope_;
};

}  // namespace app
