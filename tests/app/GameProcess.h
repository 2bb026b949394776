#pragma once
// The real program started as a child process on a data folder, its output thrown away: for the tests that
// kill it at random moments and then read the saved game it left, with their chains of kills run side by side.

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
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

/// Waits `delay`, kills the game with SIGKILL and reaps it: true when the kill landed while it ran, false
/// when it had ended on its own first.
inline bool killAfter(pid_t pid, std::chrono::microseconds delay) {
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

/// What one chain of kills on one saved game saw: the kills that landed while the game ran, and every
/// check that failed.
struct KillChain {
    int killed = 0;
    std::vector<std::string> faults;
};

/// Runs `chains` chains at once, each on a thread of its own (chain c gets c), fails the test once for
/// every fault they saw, and gives how many kills landed in all.
inline int runKillChains(int chains, const std::function<KillChain(int)>& chain) {
    std::vector<KillChain> results(static_cast<std::size_t>(chains));
    std::vector<std::thread> threads;
    for (int c = 0; c < chains; ++c)
        threads.emplace_back([&, c] { results[static_cast<std::size_t>(c)] = chain(c); });
    for (std::thread& t : threads)
        t.join();
    int killed = 0;
    for (const KillChain& r : results) {
        killed += r.killed;
        for (const std::string& fault : r.faults)
            ADD_FAILURE() << fault;
    }
    return killed;
}

} // namespace wb::test
