#pragma once
// Token buckets by key (a device, a player, an address): each holds up to `burst` requests and refills at
// `perMinute`. They count real time (not the service clock that tests may hold still) and live in memory:
// a restart forgets them, which only ever lets a caller through.
// Depends on the standard library only.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace wb::service {

class RateLimiter {
public:
    RateLimiter(double perMinute, double burst) : perSecond_(perMinute / 60.0), burst_(burst) {}

    /// Takes one request from the key's bucket; false when it is empty.
    bool allow(const std::string& key);

private:
    struct Bucket {
        double tokens = 0;
        std::chrono::steady_clock::time_point last;
    };
    void forgetFullBuckets(std::chrono::steady_clock::time_point now);

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace wb::service
