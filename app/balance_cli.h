#pragma once
// The command-line side of `reelcraft balance` and its hidden `balance-worker`: registers both
// subcommands on the reelcraft command line and runs whichever was given.
#include <iosfwd>
#include <memory>

namespace CLI {
class App;
}

namespace app {

class BalanceCli {
public:
    explicit BalanceCli(CLI::App& cli);
    ~BalanceCli();
    // Whether one of the two subcommands was on the command line (after parsing).
    bool Parsed() const;
    int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace app
