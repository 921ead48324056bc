/*
 * Reads the command line and hands control to the scenario runner, the balance commands or a play
 * session. RunCli first declares the options, most of them bound to its local variables, then
 * deals with an empty command line and an unknown command before CLI11 parses. After the parse it
 * copies the values into the options of the chosen runner and passes that runner's return value on
 * as the exit code. Parse errors go through Explain to `err` and end with kUsageError.
 */
#include "app/cli.h"

#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/balance_cli.h"
#include "app/cli_checks.h"
#include "app/scenario_runner.h"
#include "app/terminal_log.h"

namespace app {
namespace {

constexpr int kUsageError = 2;

// The word after "reelcraft" when it is neither an option nor one of the subcommands.
std::string UnknownCommand(const CLI::App& cli, int argc, const char* const* argv) {
    // An empty result means there is nothing to complain about here: no word at all, or an option
    // that CLI11 will judge itself.
    if (argc < 2 || argv[1][0] == '-') return "";
    const std::string word = argv[1];
    // The accept-all filter is needed because get_subcommands() without one lists only the
    // subcommands already parsed, and this runs before the parse.
    for (const CLI::App* sub : cli.get_subcommands([](const CLI::App*) { return true; }))
        if (sub->get_name() == word) return "";
    return word;
}

std::string CommandNames(const CLI::App& cli) {
    std::string names;
    for (const CLI::App* sub : cli.get_subcommands([](const CLI::App*) { return true; })) {
        if (sub->get_group().empty()) continue;  // hidden helpers such as the balance worker
        if (!names.empty()) names += ", ";
        names += sub->get_name();
    }
    return names;
}

// CLI11's messages in the words of a person at a terminal.
std::string Explain(const CLI::ParseError& e) {
    std::string text = e.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        // Keeps what follows the first ": ", so a message ending in ": --foo" becomes "unknown
        // option --foo". A space in the remainder means several words and the plural.
        const size_t colon = text.find(": ");
        const std::string words = colon == std::string::npos ? text : text.substr(colon + 2);
        return (words.find(' ') == std::string::npos ? "unknown option " : "unknown options ") +
               words;
    }
    if (dynamic_cast<const CLI::ValidationError*>(&e)) {
        // "--levels: must be 1 or more" reads "--levels must be 1 or more".
        if (const size_t colon = text.find(": "); colon != std::string::npos) text.erase(colon, 1);
    }
    return text;
}

}  // namespace

int RunCli(int argc, const char* const* argv, const PlayFrontEnds& frontEnds,
           const ScenarioHooks& scenarioHooks, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Reelcraft, a fishing game: play it, or run a scenario headless.", "reelcraft"};
    // Exactly one subcommand must be given, which is why the code after the parse can treat
    // "neither scenario nor balance" as play.
    cli.require_subcommand(1);
    cli.set_version_flag("--version", std::string("reelcraft ") + REELCRAFT_VERSION,
                         "Print the version and exit");
    cli.footer(
        "Examples:\n"
        "  reelcraft scenario docs/examples/engine-demo.json\n"
        "  reelcraft play --headless --scene engine_demo --frames 120");

    std::string scenarioFile;
    std::string scenarioContent;
    CLI::App* scenario = cli.add_subcommand(
        "scenario",
        "Run a scenario file headless and deterministically; dump lines go to stdout as JSON "
        "lines, game log lines to stderr. Exit 0 when every step ran, 1 otherwise. "
        "See docs/scenarios.md.");
    scenario->add_option("FILE", scenarioFile, "The scenario (.json)")->required();
    scenario
        ->add_option("--content", scenarioContent,
                     "Content folder to use instead of the built-in one")
        ->type_name("DIR");

    PlayOptions play;
    // These take the raw option values. They are copied into `play` only when the option was
    // given, so that an absent option keeps the default or empty optional in PlayOptions.
    std::string scene, dataDir, screenshot, playContent;
    int levels = 0;
    int64_t frames = 0;
    CLI::App* playCommand = cli.add_subcommand(
        "play",
        "Play the game: in a window when one can open, else the autoplay bot plays headless.");
    playCommand->add_flag("--headless", play.headless, "Run without a window");
    CLI::Option* autoplay =
        playCommand->add_flag("--autoplay", play.autoplay, "Let the autoplay bot play");
    CLI::Option* sceneOption = playCommand
                                   ->add_option("--scene", scene,
                                                "Start in this scene (default: build index 0, the "
                                                "autoplay bot too; 08_GamePlay plays levels only)")
                                   ->type_name("NAME");
    // Besides the lower bound, the option depends on --autoplay: `play --levels 2` alone is a
    // parse error and exits 2.
    CLI::Option* levelsOption =
        playCommand
            ->add_option("--levels", levels, "Levels for the autoplay bot to play (default 3)")
            ->type_name("N")
            ->check(AtLeast(1))
            ->needs(autoplay);
    CLI::Option* dataDirOption =
        playCommand
            ->add_option("--data-dir", dataDir,
                         "Where stored settings live (default: $XDG_DATA_HOME/reelcraft or "
                         "~/.local/share/reelcraft)")
            ->type_name("DIR");
    playCommand->add_option("--seed", play.seed, "Seed of the random source")->type_name("N");
    CLI::Option* screenshotOption =
        playCommand
            ->add_option("--screenshot", screenshot, "Save a picture of the last frame (windowed)")
            ->type_name("FILE");
    std::string drive;
    CLI::Option* driveOption =
        playCommand
            ->add_option("--drive", drive,
                         "Play the window from a script of mouse and key events (windowed; for "
                         "tests)")
            ->type_name("FILE");
    CLI::Option* framesOption =
        playCommand
            ->add_option("--frames", frames,
                         "Frames to run (headless without the bot: default 5 s of game time)")
            ->type_name("N")
            ->check(AtLeast(0));
    CLI::Option* playContentOption =
        playCommand
            ->add_option("--content", playContent,
                         "Content folder to use instead of the built-in one")
            ->type_name("DIR");
    bool verbose = false;
    playCommand->add_flag("--verbose", verbose,
                          "Also print the game's info lines (warnings and errors always show)");

    // Must be built from `cli` before the parse, since Parsed() is asked about its outcome further
    // down.
    BalanceCli balance(cli);

    // A bare `reelcraft` gets the help text on `out`, yet still counts as a usage error, unlike
    // --help, which exits 0.
    if (argc < 2) {
        out << cli.help();
        return kUsageError;
    }
    // Checked ahead of the parse so that `reelcraft fish` is answered with the list of commands
    // instead of CLI11's own message.
    if (const std::string word = UnknownCommand(cli, argc, argv); !word.empty()) {
        err << "reelcraft: unknown command \"" << word << "\" (commands: " << CommandNames(cli)
            << ")\nRun reelcraft --help for more information.\n";
        return kUsageError;
    }
    // The help and version requests are exceptions derived from CLI::ParseError, so their handlers
    // must come before the general one; otherwise --help would be reported as an error with exit
    // code 2. cli.exit prints the requested text and returns 0 for them.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e, out, err);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        err << "reelcraft: " << Explain(e) << "\nRun reelcraft --help for more information.\n";
        return kUsageError;
    }

    if (scenario->parsed()) {
        ScenarioEnvironment environment;
        environment.hooks = scenarioHooks;
        // Without --content the environment keeps its own default folder.
        if (!scenarioContent.empty()) environment.contentDir = scenarioContent;
        return RunScenarioFile(scenarioFile, environment, out, err);
    }
    if (balance.Parsed()) return balance.Run(argc, argv, out, err);
    // count() tells a given option from an absent one, which the value cannot: `--frames 0` stores
    // 0 frames, while no --frames leaves the choice to RunPlay.
    if (sceneOption->count()) play.scene = scene;
    if (levelsOption->count()) play.levels = levels;
    if (dataDirOption->count()) play.dataDir = std::filesystem::path(dataDir);
    if (screenshotOption->count()) play.screenshot = std::filesystem::path(screenshot);
    if (framesOption->count()) play.frames = frames;
    if (driveOption->count()) play.drive = std::filesystem::path(drive);
    if (playContentOption->count()) play.contentDir = playContent;
    // A named object, so that it lives until RunPlay has returned. The scenario and balance
    // branches have returned by now and do not get one.
    const TerminalLog terminal(err, verbose);
    return RunPlay(play, frontEnds, out, err);
}

}  // namespace app
