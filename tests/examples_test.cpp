// Every scenario under docs/examples runs to the end through the reelcraft command, as a reader of
// docs/scenarios.md would run it: a dump that names a missing object or a wait that times out
// fails the run and this test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DocExamples, EveryScenarioRunsToItsEnd) {
    const fs::path examples = fs::path(REELCRAFT_CONTENT_DIR).parent_path() / "docs/examples";
    const fs::path log = fs::temp_directory_path() /
                         ("reelcraft_doc_example_" + std::to_string(::getpid()) + ".log");
    int run = 0;
    for (const auto& entry : fs::directory_iterator(examples)) {
        if (entry.path().extension() != ".json") continue;
        ++run;
        const std::string command = std::string("'") + REELCRAFT_BINARY + "' scenario '" +
                                    entry.path().string() + "' >/dev/null 2>'" + log.string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream errors;
        errors << in.rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << entry.path().filename() << ":\n"
            << errors.str();
    }
    fs::remove(log);
    EXPECT_GT(run, 0) << "no examples under " << examples;
}

}  // namespace
