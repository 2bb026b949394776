/*
 * Looks for a display and for xvfb-run through the environment and the shell, and runs the current
 * test binary again as a shell command whose output passes through a temporary log file.
 */
#include "support/XvfbRerun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace wb::testing {

bool haveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

bool haveXvfbRun() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

int rerunUnderXvfb(const char* childFlag, const std::string& gtestFilter, std::string& output) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The pid and the flag keep the logs of parallel runs apart.
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() /
        ("wb-xvfb-rerun-" + std::to_string(::getpid()) + "-" + childFlag + ".log");
    const std::string command = std::string(childFlag) +
                                "=1 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                                "' --gtest_filter='" + gtestFilter + "' > '" + log.string() + "' 2>&1";
    // system() returns a wait status: exit code 1 arrives as 256, success as 0.
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(log);
    return status;
}

} // namespace wb::testing
