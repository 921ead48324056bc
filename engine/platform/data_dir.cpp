/*
 * Picks the per-user data directory from the flag, the environment or the password database, in
 * that order, and tries to create it. Problems are logged rather than thrown, so the caller gets a
 * path in every case.
 */
#include "engine/platform/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kGameDirName = "reelcraft";

// Treats a variable that is set but empty like an unset one.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

// $HOME is missing under some service managers; the password database still knows the home.
std::filesystem::path HomeDir() {
    if (const char* home = NonEmptyEnv("HOME")) return home;
    if (const passwd* entry = getpwuid(getuid());
        entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] != '\0') {
        // Copied into a path on return, since getpwuid's entry may be overwritten by a later call.
        return entry->pw_dir;
    }
    LogWarning(
        "Neither $HOME nor a home directory is known; keeping game data in the working "
        "directory");
    return std::filesystem::path(".");
}

}  // namespace

std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& flag) {
    std::filesystem::path dir;
    if (flag && !flag->empty()) {
        dir = *flag;
    } else if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) {
        dir = std::filesystem::path(xdg) / kGameDirName;
    } else {
        dir = HomeDir() / ".local" / "share" / kGameDirName;
    }

    std::error_code error;
    // Creates missing parents too; a directory that already exists is no error.
    std::filesystem::create_directories(dir, error);
    if (error) {
        LogError("Could not create the data directory '" + dir.string() + "': " + error.message());
    }
    return dir;
}

}  // namespace engine
