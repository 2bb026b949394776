#pragma once
// Starts a wobbleball-service program for a test and stops it again: the program on a free loopback port
// ("--listen 127.0.0.1:0"), its stderr appended to a log file, the port read from its first line
// ("wobbleball-service listening on HOST:PORT"). The child dies with the test process. The game's and the
// service's tests both start their services through this; it needs only the C++ library and POSIX.

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace wb::testing {

class ServiceLauncher {
public:
    /// The program's arguments besides --listen: the database, the clock file and, when not empty, the
    /// config file.
    static std::vector<std::string> arguments(const std::string& database, const std::filesystem::path& clock,
                                              const std::filesystem::path& config);

    /// Starts `program` with `args`; throws (with the first line and the log) when it does not say where it
    /// listens within 10 s, after stopping it.
    void start(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& logFile);
    /// SIGTERM, then SIGKILL after 10 s; the exit status, or -1 when it had to be killed or was not running.
    int stop();
    ~ServiceLauncher() { stop(); }

    bool running() const { return pid_ > 0; }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

/// Sets a service's clock file to a Unix time: written aside and renamed, so the service never reads half
/// a number.
void writeClockFile(const std::filesystem::path& file, std::int64_t unixSeconds);

} // namespace wb::testing
