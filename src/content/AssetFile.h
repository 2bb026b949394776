#pragma once
// Reading the authored data under assets/. A file that is missing or not valid JSON is a broken install:
// the error names the file and the place, and the caller stops with it.

#include <filesystem>
#include <optional>
#include <string>

namespace wb::content {

/// The folder of the authored data: $WOBBLEBALL_ASSETS if set, else the installed one beside the program
/// (installedAssetsDir), else the source tree's assets/ (a build that was not installed).
std::filesystem::path assetsDir();

/// Where an installed program at `executable` (…/bin/wobbleball) finds its data:
/// …/share/wobbleball/assets, when that folder exists.
std::optional<std::filesystem::path> installedAssetsDir(const std::filesystem::path& executable);

/// The text of an asset file; on failure an empty string and `error` says why.
std::string readAssetText(const std::string& name, std::string& error);

} // namespace wb::content
