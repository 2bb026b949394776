/*
 * Keeps request counts and latencies in memory and writes them out as Prometheus text. record()
 * updates two maps under one mutex, and render() holds the same mutex for its whole pass, so a
 * scrape never sees a request in one map but not yet in the other. Refusals are not stored apart:
 * render() derives them from the outcome counts. Nothing here resets or removes an entry.
 */
#include "http/Metrics.h"

#include <sstream>

namespace wb::service {

void Metrics::record(const std::string& endpoint, const std::string& outcome, double seconds) {
    const std::lock_guard lock(mutex_);
    auto outcomes = requests_.find(endpoint);
    if (outcomes == requests_.end()) outcomes = requests_.emplace(endpoint, decltype(outcomes->second){}).first;
    auto count = outcomes->second.find(outcome);
    if (count == outcomes->second.end()) count = outcomes->second.emplace(outcome, 0).first;
    ++count->second;
    auto found = latency_.find(endpoint);
    if (found == latency_.end()) found = latency_.emplace(endpoint, Latency{}).first;
    Latency& latency = found->second;
    // Buckets are cumulative, as the histogram format requires: a request raises every bucket
    // whose bound it fits. 0.003 s raises the seven from 0.005 to 1.0; 2 s raises none and shows
    // only in count and sum.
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
    for (const auto& [endpoint, outcomes] : requests_)
        for (const auto& [outcome, count] : outcomes)
            out << "wobbleball_requests_total{endpoint=\"" << endpoint << "\",outcome=\"" << outcome << "\"} "
                << count << "\n";
    out << "# HELP wobbleball_request_errors_total Requests refused, by endpoint.\n"
           "# TYPE wobbleball_request_errors_total counter\n";
    // Summed over every outcome but "ok", so an endpoint that has refused nothing gets no line
    // here rather than a zero.
    std::map<std::string, std::uint64_t> errors;
    for (const auto& [endpoint, outcomes] : requests_)
        for (const auto& [outcome, count] : outcomes)
            if (outcome != "ok") errors[endpoint] += count;
    for (const auto& [endpoint, count] : errors)
        out << "wobbleball_request_errors_total{endpoint=\"" << endpoint << "\"} " << count << "\n";
    out << "# HELP wobbleball_request_duration_seconds Time from a request's arrival to its answer.\n"
           "# TYPE wobbleball_request_duration_seconds histogram\n";
    for (const auto& [endpoint, latency] : latency_) {
        for (std::size_t i = 0; i < kBuckets.size(); ++i)
            out << "wobbleball_request_duration_seconds_bucket{endpoint=\"" << endpoint << "\",le=\""
                << kBuckets[i] << "\"} " << latency.buckets[i] << "\n";
        // The +Inf bucket is the total count, which takes in requests slower than the last bound.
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
