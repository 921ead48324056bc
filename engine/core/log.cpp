/*
 * Sends each line to stderr, unless that is silenced, and then to the installed sinks in the order
 * they were added. ScopedLogSink installs and removes a sink in one shared list, and CapturingLog
 * builds on it to store lines.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Sinks are not owned. The quiet flag is a counter so that nested scopes can end without turning
// stderr back on early.
struct SinkList {
    std::vector<LogSink*> sinks;
    int quietStderr = 0;
};

SinkList& Sinks() {
    static SinkList list;
    return list;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log(LogLevel level, std::string_view text) {
    SinkList& list = Sinks();
    if (list.quietStderr == 0) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    // Write must not install or remove a sink, as that would invalidate this loop.
    for (LogSink* sink : list.sinks) sink->Write(level, text);
}

void LogInfo(std::string_view text) {
    Log(LogLevel::Info, text);
}
void LogWarning(std::string_view text) {
    Log(LogLevel::Warning, text);
}
void LogError(std::string_view text) {
    Log(LogLevel::Error, text);
}

ScopedLogSink::ScopedLogSink(LogSink& sink, bool replaceStderr)
    : sink_(&sink), replaceStderr_(replaceStderr) {
    Sinks().sinks.push_back(sink_);
    if (replaceStderr_) ++Sinks().quietStderr;
}

ScopedLogSink::~ScopedLogSink() {
    auto& sinks = Sinks().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    if (replaceStderr_) --Sinks().quietStderr;
}

// scope_ is declared after lines_, so lines_ exists before the sink is installed and outlives its
// removal.
CapturingLog::CapturingLog(bool echo) : scope_(*this, !echo) {}

void CapturingLog::Write(LogLevel level, std::string_view text) {
    lines_.push_back(LogLine{level, std::string(text)});
}

// Counts whole-line matches, not substrings.
int CapturingLog::Count(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text == text;
    }));
}

int CapturingLog::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine
