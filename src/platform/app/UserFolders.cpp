/*
 * Finds the pictures folder from the desktop's user-dirs settings. pictures() reads the file and
 * picturesFrom() parses its text without touching the disk; an empty path from the parser leads to
 * the default under home().
 */
#include "platform/app/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace wb {

namespace {

std::filesystem::path home() {
    const char* h = std::getenv("HOME");
    // An empty HOME counts as unset.
    return h && *h ? std::filesystem::path(h) : std::filesystem::temp_directory_path();
}

std::filesystem::path configHome() {
    const char* c = std::getenv("XDG_CONFIG_HOME");
    return c && *c ? std::filesystem::path(c) : home() / ".config";
}

} // namespace

std::filesystem::path UserFolders::picturesFrom(std::string_view file, const std::filesystem::path& homeDir) {
    std::istringstream lines{std::string(file)};
    std::string line;
    std::filesystem::path found;
    while (std::getline(lines, line)) {
        constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
        const std::size_t at = line.find_first_not_of(" \t");
        // A commented line starts with '#', so it fails this comparison.
        if (at == std::string::npos || line.compare(at, kKey.size(), kKey) != 0) continue;
        std::string value = line.substr(at + kKey.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // "$HOME" is 5 characters: "$HOME/Art" with /home/me gives /home/me/Art. Each matching
        // line overwrites found, so the last one decides.
        if (value.rfind("$HOME", 0) == 0)
            found = homeDir.string() + value.substr(5);
        else if (!value.empty() && value.front() == '/')
            found = value;
        else
            found.clear(); // a relative path is not allowed there
    }
    return found;
}

std::filesystem::path UserFolders::pictures() {
    std::ifstream in(configHome() / "user-dirs.dirs");
    std::stringstream text;
    // An unreadable file leaves the text empty, which ends in the default.
    if (in) text << in.rdbuf();
    const std::filesystem::path set = picturesFrom(text.str(), home());
    return set.empty() ? home() / "Pictures" : set;
}

} // namespace wb
