#pragma once
// Engine log: info, warning and error lines in exact words. Lines go to the installed sinks
// (stderr by default); tests install a CapturingLog to read them back.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Log(LogLevel level, std::string_view text);

// Adds a sink for its lifetime. While any sink is installed with `replaceStderr`, stderr is quiet.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink& sink, bool replaceStderr = true);
    ~ScopedLogSink();
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink* sink_;
    bool replaceStderr_;
};

// Records every line while alive; stderr stays quiet unless `echo` is set.
class CapturingLog : public LogSink {
public:
    explicit CapturingLog(bool echo = false);
    void Write(LogLevel level, std::string_view text) override;

    const std::vector<LogLine>& lines() const { return lines_; }
    int Count(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;  // any level
    bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    ScopedLogSink scope_;
};

}  // namespace engine
