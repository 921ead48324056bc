#pragma once
// Where the game keeps what it writes (stored settings, logs of play): one directory per user.
#include <filesystem>
#include <optional>

namespace engine {

// --data-dir DIR if given, else $XDG_DATA_HOME/reelcraft (when set and non-empty), else
// $HOME/.local/share/reelcraft. Creates the directory; a failure to create it is logged and the
// path is still returned (opening files there will then fail with their own error lines).
std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& flag);

inline constexpr const char* kSettingsFileName = "settings.db";

}  // namespace engine
