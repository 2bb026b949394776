#pragma once
// The service's clock in Unix seconds. In production it is the system clock. Tests start the service with
// --clock-file: the time is then the integer written in that file, read afresh on every call, so a test
// moves the service through a season's end, a leaver's timeout or a World Cup day without waiting. The
// file is the test's own; nothing reachable over HTTP can set the time.
// Depends on the standard library only.

#include <cstdint>
#include <filesystem>
#include <memory>

namespace wb::service {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t now() const = 0;

    static std::unique_ptr<Clock> system();
    /// Reads the file on every call; a file that cannot be read gives the system time.
    static std::unique_ptr<Clock> fromFile(std::filesystem::path path);
};

} // namespace wb::service
