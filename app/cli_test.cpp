/*
 * Tests the command line from two sides. One test runs the built binary through a shell and
 * compares its exit code and both output streams with what the scenario runner writes when called
 * directly. The other calls RunCli in the test process with a table of argument lists and checks
 * the exit codes alone.
 */
#include "app/cli.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/scenario_runner.h"

namespace app {
namespace {

const std::filesystem::path kExample =
    std::filesystem::path(REELCRAFT_CONTENT_DIR).parent_path() / "docs/examples/engine-demo.json";

struct Process {
    // Stays -1 when the process could not be started or did not exit normally, so it matches no
    // expected exit code.
    int code = -1;
    std::string out;
};

// Runs the built binary with stderr sent to a file, so the two streams can be told apart.
Process RunBinary(const std::string& args, const std::filesystem::path& errFile) {
    const std::string command =
        std::string(REELCRAFT_BINARY) + " " + args + " 2>" + errFile.string();
    Process result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    size_t n;
    // Reads until end of file before pclose, so a child with much output is not left blocked on a
    // full pipe.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CliTest, ScenarioSubcommandPrintsTheRunnersLinesOnStdoutOnly) {
    std::ostringstream expected, expectedErr;
    // The direct call supplies the expected text, so the test needs no stored copy of the output
    // to keep in step.
    ASSERT_EQ(RunScenarioFile(kExample, {}, expected, expectedErr), 0);

    // The process id keeps test processes running at the same time from sharing the file.
    const auto errFile = std::filesystem::temp_directory_path() /
                         ("reelcraft-cli-" + std::to_string(::getpid()) + ".err");
    const Process run = RunBinary("scenario " + kExample.string(), errFile);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, expected.str());
    EXPECT_EQ(ReadFile(errFile), "");

    // The shell's redirection empties the file first, so the message read below belongs to this
    // run alone.
    const Process missing = RunBinary("scenario /nonexistent/none.json", errFile);
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(ReadFile(errFile), "/nonexistent/none.json: cannot be read\n");
    std::filesystem::remove(errFile);
}

TEST(CliTest, UsageErrorsExitTwoAndHelpExitsZero) {
    struct Case {
        std::vector<const char*> args;
        int code;
    };
    const PlayFrontEnds frontEnds;
    // "--levels" fails for want of --autoplay and "-4" for being below AtLeast(0); "fish" is
    // turned away before the parse.
    for (const Case& c : std::vector<Case>{{{"reelcraft"}, 2},
                                           {{"reelcraft", "--help"}, 0},
                                           {{"reelcraft", "scenario"}, 2},
                                           {{"reelcraft", "play", "--levels", "2"}, 2},
                                           {{"reelcraft", "play", "--frames", "-4"}, 2},
                                           {{"reelcraft", "fish"}, 2}}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(static_cast<int>(c.args.size()), c.args.data(), frontEnds, {}, out, err),
                  c.code)
            << c.args.back();
    }
}

}  // namespace
}  // namespace app
