#pragma once
// A one-line progress bar for a terminal, redrawn in place at most a few times a second.
#include <chrono>
#include <cstdint>
#include <iosfwd>

namespace app {

class ProgressBar {
public:
    // Draws nothing unless `enabled`.
    ProgressBar(std::ostream& out, int64_t total, bool enabled);
    void Update(int64_t done);
    // The last state, then a new line.
    void Done();

private:
    void Draw(int64_t done);

    std::ostream& out_;
    int64_t total_;
    bool enabled_;
    int64_t done_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDrawn_;
};

}  // namespace app
