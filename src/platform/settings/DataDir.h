#pragma once
// Where the game keeps its files on this computer: the settings store and the log.

#include <filesystem>
#include <string_view>

namespace wb {

inline constexpr std::string_view settingsFileName = "settings.db";
inline constexpr std::string_view logFileName = "wobbleball.log";

/// $XDG_DATA_HOME/wobbleball, else $HOME/.local/share/wobbleball (home from the password database when HOME
/// is unset). The command line's --data-dir replaces it.
std::filesystem::path defaultDataDir();

} // namespace wb
