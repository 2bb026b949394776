#include "online/LoopbackService.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace wb::testing {

namespace {

// The service's first line, "wobbleball-service listening on HOST:PORT", within a few seconds.
std::string readFirstLine(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd watch{fd, POLLIN, 0};
        if (poll(&watch, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    return line;
}

} // namespace

LoopbackService::LoopbackService(const std::string& config) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wobbleball-online-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
    if (!config.empty()) std::ofstream(folder_ / "service.toml") << config;
    setTime(kStartTime);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> args = {WB_SERVICE_BINARY, "--listen", "127.0.0.1:0", "--db",
                                     (folder_ / "service.db").string(), "--clock-file", (folder_ / "clock").string()};
    if (!config.empty()) {
        args.push_back("--config");
        args.push_back((folder_ / "service.toml").string());
    }
    const std::string logFile = (folder_ / "service.log").string();
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {                      // only calls that are safe between fork and exec
        prctl(PR_SET_PDEATHSIG, SIGTERM); // a test that crashes takes its service with it
        dup2(out[1], STDOUT_FILENO);
        const int err = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        close(out[0]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    const std::string line = readFirstLine(out[0]);
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos)
        throw std::runtime_error("the service did not start: " + line);
    port_ = std::stoi(line.substr(colon + 1));
}

LoopbackService::~LoopbackService() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void LoopbackService::advance(std::int64_t seconds) {
    setTime(time_ + seconds);
}

void LoopbackService::setTime(std::int64_t unixSeconds) {
    time_ = unixSeconds;
    // written aside and renamed, so the service never reads half a number
    const auto next = folder_ / "clock.next";
    std::ofstream(next) << unixSeconds << "\n";
    std::filesystem::rename(next, folder_ / "clock");
}

std::string LoopbackService::queryDatabase(const std::string& sql) const {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2((folder_ / "service.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            if (const unsigned char* text = sqlite3_column_text(st, 0)) result = reinterpret_cast<const char*>(text);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

int closedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

} // namespace wb::testing
