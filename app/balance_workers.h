#pragma once
// The balance run's worker processes: the reelcraft binary started again with the hidden
// `balance-worker` subcommand, each playing its slice of the plays and writing one JSON line per
// play to a pipe, which the parent reads as the lines come.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The running executable, for starting workers of the same build.
std::filesystem::path ThisExecutable();

// Starts `jobs` processes `binary args... --slice K/jobs` (K from 0) and hands every line they
// write to `onLine` as it arrives. False with `error` set when a worker cannot start or exits
// other than with 0; the lines read until then have been handed on.
bool RunWorkers(const std::filesystem::path& binary, const std::vector<std::string>& args, int jobs,
                const std::function<void(std::string_view line)>& onLine, std::string& error);

}  // namespace app
