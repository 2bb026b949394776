/*
 * Works out folders from the environment on every call, caching nothing and creating nothing: an
 * absolute path in the XDG variable wins, otherwise the result is built below the home folder.
 */
#include "platform/settings/DataDir.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace wb {
namespace {

std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes then serve instead.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry still yields 0, with found left null. pw_dir points into buffer, so
    // the returned path must be its own copy.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    // No home at all (a stripped-down container): keep the files beside wherever the game was started.
    return std::filesystem::current_path();
}

} // namespace

std::filesystem::path xdgBaseDir(const char* variable, const std::filesystem::path& underHome) {
    if (const char* xdg = std::getenv(variable); xdg != nullptr && *xdg != '\0') {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base;
    }
    return homeDir() / underHome;
}

std::filesystem::path defaultDataDir() {
    return xdgBaseDir("XDG_DATA_HOME", std::filesystem::path(".local") / "share") / "wobbleball";
}

} // namespace wb
