#pragma once
// The real wobbleball-service for the game's online tests: started on a free loopback port with a fresh
// SQLite database and a clock file in a temporary folder of its own, stopped with the test. The clock only
// moves when the test moves it (a leaver's timeout is one advance away).

#include "support/ServiceLauncher.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace wb::testing {

class LoopbackService {
public:
    static constexpr std::int64_t kStartTime = 1'798'156'800; // 2026-12-25 00:00:00 UTC

    /// `config` is the text of the service's TOML config (none when empty).
    explicit LoopbackService(const std::string& config = "");
    ~LoopbackService();
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    int port() const { return process_.port(); }
    void advance(std::int64_t seconds);
    /// The first column of the first row of a query on the service's database ("" when none).
    std::string queryDatabase(const std::string& sql) const;

private:
    void setTime(std::int64_t unixSeconds);

    std::filesystem::path folder_;
    std::int64_t time_ = kStartTime;
    ServiceLauncher process_;
};

/// A free loopback port with nothing behind it: a connection to it is refused at once.
int closedLoopbackPort();

} // namespace wb::testing
