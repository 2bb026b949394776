/*
 * Supplies Unix seconds from one of two clock classes private to this code, which callers reach
 * through the factories.
 */
#include "Clock.h"

#include <chrono>
#include <fstream>

namespace wb::service {
namespace {

std::int64_t systemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class SystemClock : public Clock {
public:
    std::int64_t now() const override { return systemNow(); }
};

class FileClock : public Clock {
public:
    explicit FileClock(std::filesystem::path path) : path_(std::move(path)) {}
    // Opening the file anew on each call picks up a rewritten value. A missing, empty or
    // non-numeric file fails the extraction and falls back to the system time, while a file
    // holding 0 does yield 0.
    std::int64_t now() const override {
        std::ifstream file(path_);
        std::int64_t seconds = 0;
        if (file >> seconds) return seconds;
        return systemNow();
    }

private:
    std::filesystem::path path_;
};

} // namespace

std::unique_ptr<Clock> Clock::system() {
    return std::make_unique<SystemClock>();
}

std::unique_ptr<Clock> Clock::fromFile(std::filesystem::path path) {
    return std::make_unique<FileClock>(std::move(path));
}

} // namespace wb::service
