/*
 * Works out the assets folder afresh for each read and loads the whole file, unaltered, into a
 * string.
 */
#include "content/AssetFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace wb::content {

std::optional<std::filesystem::path> installedAssetsDir(const std::filesystem::path& executable) {
    // Two parents up drops the file name and bin: /usr/bin/wobbleball gives
    // /usr/share/wobbleball/assets.
    const std::filesystem::path installed =
        executable.parent_path().parent_path() / "share" / "wobbleball" / "assets";
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) return installed;
    return std::nullopt;
}

std::filesystem::path assetsDir() {
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("WOBBLEBALL_ASSETS"); env && *env) return env;
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        if (auto installed = installedAssetsDir(self)) return *installed;
    }
    return WB_ASSETS_DIR;
}

// The error is written only on failure, so pass it in empty to tell an empty file from an
// unreadable one.
std::string readAssetText(const std::string& name, std::string& error) {
    const std::filesystem::path path = assetsDir() / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace wb::content
