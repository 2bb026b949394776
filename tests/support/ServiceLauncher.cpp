/*
 * Forks and execs a service, learns its port through a pipe and ends it with a signal and a wait.
 * start() leaves the child's pid and port in the object for the caller. stop() sets the pid back
 * to -1, so a second call, or the destructor after it, returns at once.
 */
#include "support/ServiceLauncher.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace wb::testing {
namespace {

constexpr auto kPatience = std::chrono::seconds(10);

// Reads up to the end of the first line, or what came within the patience.
std::string readFirstLine(int fd) {
    std::string line;
    // One deadline covers the whole line, so output that arrives in pieces can't stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd watch{fd, POLLIN, 0};
        if (poll(&watch, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // Zero is end of file: the child closed its output without finishing a line. start()
        // judges whatever came.
        if (got <= 0) break;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    return line;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::vector<std::string> ServiceLauncher::arguments(const std::string& database,
                                                    const std::filesystem::path& clock,
                                                    const std::filesystem::path& config) {
    std::vector<std::string> args = {"--db", database, "--clock-file", clock.string()};
    if (!config.empty()) {
        args.push_back("--config");
        args.push_back(config.string());
    }
    return args;
}

void ServiceLauncher::start(const std::string& program, const std::vector<std::string>& args,
                            const std::filesystem::path& logFile) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> all = {program, "--listen", "127.0.0.1:0"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    // execv() needs the closing null. The pointers lead into the strings of `all`, which must not
    // grow or go away after this.
    argv.push_back(nullptr);
    const std::string log = logFile.string();
    pid_ = fork();
    if (pid_ == 0) {                      // only calls that are safe between fork and exec
        prctl(PR_SET_PDEATHSIG, SIGTERM); // a test that crashes takes its service with it
        dup2(out[1], STDOUT_FILENO);
        const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        close(out[0]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent holds the write end, a child that dies early causes no end of file, and the
    // read would wait out its full patience.
    close(out[1]);
    const std::string line = readFirstLine(out[0]);
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
        stop();
        throw std::runtime_error("the service did not start: " + line + fileText(logFile));
    }
    port_ = std::stoi(line.substr(colon + 1));
}

int ServiceLauncher::stop() {
    // kill() with a pid of -1 would signal every process this user may signal.
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            // SIGKILL can't be caught, so this blocking wait ends and leaves no zombie.
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void writeClockFile(const std::filesystem::path& file, std::int64_t unixSeconds) {
    std::filesystem::path next = file;
    next += ".next";
    // The temporary stream closes at the end of this statement, so the number is written out
    // before the rename.
    std::ofstream(next) << unixSeconds << "\n";
    std::filesystem::rename(next, file);
}

} // namespace wb::testing
