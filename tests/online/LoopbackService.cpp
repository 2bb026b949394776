/*
 * Runs the service as a process of its own from a temporary folder holding its config, clock file,
 * database and log. The constructor writes config and clock before the start, and the destructor
 * stops the process before deleting the folder. Tests move time through the clock file and read
 * results straight from the database.
 */
#include "online/LoopbackService.h"

#include <fstream>
#include <netinet/in.h>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace wb::testing {

LoopbackService::LoopbackService(const std::string& config) {
    // mkdtemp overwrites the X's in place, so it needs a writable string, which then holds the
    // real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "wobbleball-online-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
    if (!config.empty()) std::ofstream(folder_ / "service.toml") << config;
    setTime(kStartTime);
    process_.start(
        WB_SERVICE_BINARY,
        ServiceLauncher::arguments((folder_ / "service.db").string(), folder_ / "clock",
                                   config.empty() ? std::filesystem::path() : folder_ / "service.toml"),
        folder_ / "service.log");
}

LoopbackService::~LoopbackService() {
    process_.stop();
    // With an error code remove_all reports failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void LoopbackService::advance(std::int64_t seconds) {
    setTime(time_ + seconds);
}

void LoopbackService::setTime(std::int64_t unixSeconds) {
    time_ = unixSeconds;
    writeClockFile(folder_ / "clock", unixSeconds);
}

std::string LoopbackService::queryDatabase(const std::string& sql) const {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2((folder_ / "service.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Waits up to 2 s if the service holds a lock on the database.
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            if (const unsigned char* text = sqlite3_column_text(st, 0))
                result = reinterpret_cast<const char*>(text);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

// Port 0 lets the kernel choose; getsockname reads the choice back before the socket, which never
// listened, is closed.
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
