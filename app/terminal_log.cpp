/*
 * Writes log lines to a borrowed stream, which must outlive the sink.
 */
#include "app/terminal_log.h"

#include <ostream>

namespace app {

// `scope_` is declared last, so the other fields are set before it receives this sink.
TerminalLog::TerminalLog(std::ostream& err, bool verbose)
    : err_(&err), verbose_(verbose), scope_(*this, true) {}

void TerminalLog::Write(engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Info && !verbose_) return;
    *err_ << '[' << engine::LogLevelName(level) << "] " << text << '\n';
}

}  // namespace app
