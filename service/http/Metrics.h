#pragma once
// Prometheus metrics of the HTTP layer: requests and refusals by endpoint and outcome, and a latency
// histogram by endpoint. Endpoint names are the service's own (unknown paths count as "unknown"), so the
// number of series stays bounded whatever is requested.
// Depends on the standard library only.

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace wb::service {

class Metrics {
public:
    /// Counts one answered request: `outcome` is "ok" or the refusal's code.
    void record(const std::string& endpoint, const std::string& outcome, double seconds);
    /// The text exposition format.
    std::string render() const;

private:
    static constexpr std::array<double, 10> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01,
                                                        0.025,  0.05,  0.1,    0.5,   1.0};
    struct Latency {
        std::array<std::uint64_t, kBuckets.size()> buckets{};
        std::uint64_t count = 0;
        double sum = 0;
    };

    mutable std::mutex mutex_;
    // by endpoint, then outcome; found without a copy of either name (a request's path allocates nothing here)
    std::map<std::string, std::map<std::string, std::uint64_t, std::less<>>, std::less<>> requests_;
    std::map<std::string, Latency, std::less<>> latency_;
};

} // namespace wb::service
