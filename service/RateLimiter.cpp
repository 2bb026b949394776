/*
 * Keeps one token bucket per key and refills it lazily, when the key next asks, so no timer is
 * needed.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace wb::service {

namespace {
constexpr std::size_t kBucketsBeforeCleanUp = 100'000; // bounds the memory a flood of new keys can take
}

bool RateLimiter::allow(const std::string& key) {
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(mutex_);
    if (buckets_.size() >= kBucketsBeforeCleanUp) forgetFullBuckets(now);
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& bucket = it->second;
    if (!fresh) {
        const double elapsed = std::chrono::duration<double>(now - bucket.last).count();
        // At 120 a minute, 3 idle seconds add 6 tokens, capped at the burst. Fractions are kept,
        // so frequent refused calls still add up to a token.
        bucket.tokens = std::min(burst_, bucket.tokens + elapsed * perSecond_);
        bucket.last = now;
    }
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

// A bucket that would be full by now equals the one a new key gets, so dropping it changes no
// answer. The caller must hold the mutex.
void RateLimiter::forgetFullBuckets(std::chrono::steady_clock::time_point now) {
    std::erase_if(buckets_, [&](const auto& entry) {
        const double elapsed = std::chrono::duration<double>(now - entry.second.last).count();
        return entry.second.tokens + elapsed * perSecond_ >= burst_;
    });
}

} // namespace wb::service
