#pragma once
// Where the game keeps its files on this computer: the settings store and the log, and where it finds the
// player's config file.

#include <filesystem>
#include <string_view>

namespace wb {

inline constexpr std::string_view settingsFileName = "settings.db";
inline constexpr std::string_view logFileName = "wobbleball.log";

/// $XDG_DATA_HOME/wobbleball, else $HOME/.local/share/wobbleball (home from the password database when HOME
/// is unset). The command line's --data-dir replaces it.
std::filesystem::path defaultDataDir();

/// An XDG base folder: the variable's value when it is an absolute path (XDG says to ignore relative
/// ones), else `underHome` below the home folder (from the password database when HOME is unset).
std::filesystem::path xdgBaseDir(const char* variable, const std::filesystem::path& underHome);

} // namespace wb
