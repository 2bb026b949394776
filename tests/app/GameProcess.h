#pragma once
// The real program started as a child process on a data folder, its output thrown away: for the tests that
// kill it at random moments and then read the saved game it left.

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace wb::test {

/// Starts `wobbleball --headless --frames N --data-dir DIR --press SCRIPT`; -1 when it cannot.
inline pid_t startGame(const std::filesystem::path& dataDir, int frames, const std::string& script) {
    const std::string dir = dataDir.string();
    std::vector<std::string> args{WB_GAME_BINARY,         "--headless", "--frames",
                                  std::to_string(frames), "--data-dir", dir};
    if (!script.empty()) {
        args.emplace_back("--press");
        args.push_back(script);
    }
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, WB_GAME_BINARY, &quiet, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
}

} // namespace wb::test
