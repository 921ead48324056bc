#pragma once
// While the bot narrates, the game's log joins its timeline: warnings and errors become timeline
// lines, and the chatter of info lines (combo counts and the like) is left out of the terminal.
#include <functional>
#include <string_view>

#include "engine/core/log.h"

namespace app {

class NarratedLog final : public engine::LogSink {
public:
    using Listener = std::function<void(engine::LogLevel, std::string_view)>;

    explicit NarratedLog(Listener listener)
        : listener_(std::move(listener)), scope_(*this, /*replaceStderr=*/true) {}

    void Write(engine::LogLevel level, std::string_view text) override {
        if (level != engine::LogLevel::Info) listener_(level, text);
    }

private:
    Listener listener_;
    engine::ScopedLogSink scope_;
};

}  // namespace app
