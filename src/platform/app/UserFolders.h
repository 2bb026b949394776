#pragma once
// The player's own folders on the desktop, as the freedesktop user-dirs settings name them: the pictures
// folder is XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), and ~/Pictures
// when the file does not say. Depends only on the standard library.

#include <filesystem>
#include <string_view>

namespace wb {

struct UserFolders {
    /// The player's pictures folder (it may not exist yet).
    static std::filesystem::path pictures();
    /// XDG_PICTURES_DIR read from the text of a user-dirs.dirs file, with $HOME put in; empty when the file
    /// does not set it (or sets it to a relative path, which the format forbids).
    static std::filesystem::path picturesFrom(std::string_view userDirsFile,
                                              const std::filesystem::path& home);
};

} // namespace wb
