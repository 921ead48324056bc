#pragma once
// Sends the process's stderr to /dev/null while alive. Sound libraries print their probing of
// missing devices straight to stderr (eight ALSA lines on a machine without sound); the player
// reports the outcome in one line of its own instead.
namespace frontend {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr() { Restore(); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

    // Gives stderr back early; later calls do nothing.
    void Restore();

private:
    int saved_ = -1;
};

}  // namespace frontend
