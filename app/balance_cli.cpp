/*
 * Binds the options of two subcommands to one State, then turns the parsed values into a worker
 * run, a replay or a full balance run. The constructor has to run before the command line is
 * parsed, because CLI11 writes the values through the references registered there; Parsed and Run
 * make sense only afterwards. Run returns 2 for a malformed level range or slice, and otherwise
 * the exit code of the run it starts.
 */
#include "app/balance_cli.h"

#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/balance_command.h"
#include "app/cli_checks.h"

namespace app {

// CLI11 keeps references to these fields, so they live on the heap at an address that stays put.
// The App pointers belong to the command line passed to the constructor, which has to outlive
// their use.
struct BalanceCli::State {
    BalanceOptions options;
    std::string levels = "1-3";
    std::string content;
    std::string slice;
    uint32_t replay = 0;
    CLI::App* balance = nullptr;
    CLI::App* worker = nullptr;
    CLI::Option* replayOption = nullptr;
    CLI::Option* contentOption = nullptr;
    CLI::Option* workerContentOption = nullptr;
};

namespace {

// The options a worker shares with the run that starts it.
void AddPlayOptions(CLI::App& command, BalanceOptions& options, std::string& levels) {
    // Both subcommands bind the same fields. An option added here also has to go into
    // WorkerArguments, or the workers would play with its default.
    command.add_option("--scene", options.setup.scene, "The scene to play (default 08_GamePlay)")
        ->type_name("NAME");
    command.add_option("--levels", levels, "The levels to play, in order (default 1-3)")
        ->type_name("A-B");
    command.add_option("--seeds", options.seeds, "Plays per bait, one per seed (default 1000)")
        ->type_name("N")
        ->check(AtLeast(1));
    command.add_option("--first-seed", options.firstSeed, "The first seed (default 0)")
        ->type_name("S");
    command
        .add_option("--bait", options.baits,
                    "A bait asset under the content folder, e.g. assets/bait/minnow.json; "
                    "repeatable, each played with every seed (default: the scene's bait)")
        ->type_name("ASSET");
    command
        .add_option("--fight-timeout", options.setup.fightTimeout,
                    "Game seconds after which a hooked fish not yet landed is a soft-lock "
                    "(default 60)")
        ->type_name("SECONDS")
        ->check(MoreThanZero());
}

std::string CommandLine(int argc, const char* const* argv) {
    // argv[0] is replaced by the plain program name, so the recorded command does not depend on
    // where the binary lies.
    std::string line = "reelcraft";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        line += ' ';
        line += arg.find_first_of(" \"'$") == std::string::npos ? arg : '"' + arg + '"';
    }
    return line;
}

}  // namespace

BalanceCli::BalanceCli(CLI::App& cli) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.balance = cli.add_subcommand(
        "balance",
        "Play the levels thousands of times headless with the autoplay bot, one play per seed, "
        "in worker processes, and write a balance report with plots (report.md, report.json, "
        "plots/*.svg). Soft-locks are listed with their seeds.");
    AddPlayOptions(*s.balance, s.options, s.levels);
    s.balance->add_option("--jobs", s.options.jobs, "Worker processes (default: one per core)")
        ->type_name("N")
        ->check(AtLeast(1));
    s.balance
        ->add_option("--out", s.options.outDir, "Where the report goes (default balance-report)")
        ->type_name("DIR");
    s.contentOption = s.balance
                          ->add_option("--content", s.content,
                                       "Content folder to use instead of the built-in one")
                          ->type_name("DIR");
    s.replayOption =
        s.balance
            ->add_option("--replay", s.replay,
                         "Play only this seed, here, with the bot's timeline on stdout (the first "
                         "--bait, if any)")
            ->type_name("SEED");

    // The worker: hidden from --help (no group).
    s.worker = cli.add_subcommand("balance-worker", "One worker of `reelcraft balance`");
    s.worker->group("");
    AddPlayOptions(*s.worker, s.options, s.levels);
    s.workerContentOption = s.worker->add_option("--content", s.content, "Content folder");
    s.worker->add_option("--slice", s.slice, "K/J: plays K, K+J, K+2J, ...")->required();
}

// Defined here because the unique_ptr needs the complete State to delete it, and the header only
// declares it.
BalanceCli::~BalanceCli() = default;

bool BalanceCli::Parsed() const {
    return state_->balance->parsed() || state_->worker->parsed();
}

int BalanceCli::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    State& s = *state_;
    // The level text becomes numbers before any branch, since the worker, the replay and the full
    // run all take them from the setup.
    if (!ParseLevelRange(s.levels, s.options.setup)) {
        err << "reelcraft balance: --levels wants A-B with 1 <= A <= B, not \"" << s.levels
            << "\"\n";
        return 2;
    }
    if (!s.content.empty()) s.options.setup.contentDir = s.content;
    if (s.worker->parsed()) {
        // "2/8" reads as slice 2, the slash and 8 jobs. K has to stay below J: 8/8 would start at
        // play 8, which slice 0 already covers.
        int slice = -1, jobs = 0;
        char slash = 0;
        std::istringstream in(s.slice);
        if (!(in >> slice >> slash >> jobs) || slash != '/' || slice < 0 || jobs < 1 ||
            slice >= jobs) {
            err << "reelcraft balance-worker: --slice wants K/J with 0 <= K < J\n";
            return 2;
        }
        return RunBalanceWorker(s.options, slice, jobs, out, err);
    }
    // Counts occurrences instead of testing the value, since 0 is both the default and a seed one
    // can ask for.
    if (s.replayOption->count()) return RunBalanceReplay(s.options, s.replay, out, err);
    s.options.commandLine = CommandLine(argc, argv);
    return RunBalance(s.options, out, err);
}

}  // namespace app
