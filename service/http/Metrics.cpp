#include "http/Metrics.h"

#include <sstream>

namespace wb::service {

void Metrics::record(const std::string& endpoint, const std::string& outcome, double seconds) {
    const std::lock_guard lock(mutex_);
    ++requests_[{endpoint, outcome}];
    Latency& latency = latency_[endpoint];
    for (std::size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) ++latency.buckets[i];
    ++latency.count;
    latency.sum += seconds;
}

std::string Metrics::render() const {
    const std::lock_guard lock(mutex_);
    std::ostringstream out;
    out << "# HELP wobbleball_requests_total Requests answered, by endpoint and outcome (ok or the refusal's "
           "code).\n"
           "# TYPE wobbleball_requests_total counter\n";
    for (const auto& [key, count] : requests_)
        out << "wobbleball_requests_total{endpoint=\"" << key.first << "\",outcome=\"" << key.second << "\"} "
            << count << "\n";
    out << "# HELP wobbleball_request_errors_total Requests refused, by endpoint.\n"
           "# TYPE wobbleball_request_errors_total counter\n";
    std::map<std::string, std::uint64_t> errors;
    for (const auto& [key, count] : requests_)
        if (key.second != "ok") errors[key.first] += count;
    for (const auto& [endpoint, count] : errors)
        out << "wobbleball_request_errors_total{endpoint=\"" << endpoint << "\"} " << count << "\n";
    out << "# HELP wobbleball_request_duration_seconds Time from a request's arrival to its answer.\n"
           "# TYPE wobbleball_request_duration_seconds histogram\n";
    for (const auto& [endpoint, latency] : latency_) {
        for (std::size_t i = 0; i < kBuckets.size(); ++i)
            out << "wobbleball_request_duration_seconds_bucket{endpoint=\"" << endpoint << "\",le=\""
                << kBuckets[i] << "\"} " << latency.buckets[i] << "\n";
        out << "wobbleball_request_duration_seconds_bucket{endpoint=\"" << endpoint << "\",le=\"+Inf\"} "
            << latency.count << "\n";
        out << "wobbleball_request_duration_seconds_sum{endpoint=\"" << endpoint << "\"} " << latency.sum
            << "\n";
        out << "wobbleball_request_duration_seconds_count{endpoint=\"" << endpoint << "\"} " << latency.count
            << "\n";
    }
    return out.str();
}

} // namespace wb::service
