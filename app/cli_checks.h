#pragma once
// Range checks for numeric options that read as people write them: "--levels must be 1 or more".
// CLI11 puts the option's name and a colon in front; the command line drops the colon.
#include <string>

#include <CLI/CLI.hpp>

namespace app {

// A number no smaller than `least` (1 for counts, 0 for frame counts).
CLI::Validator AtLeast(double least);
// A number greater than 0 (seconds and the like).
CLI::Validator MoreThanZero();

}  // namespace app
