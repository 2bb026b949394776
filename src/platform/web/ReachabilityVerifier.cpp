/*
 * Runs one health check at a time, driven by tick: it starts a request when one is due, looks at
 * it on later ticks and turns the outcome into a state. The wait for the next check counts from
 * the end of the last one.
 */
#include "platform/web/ReachabilityVerifier.h"

#include "platform/web/WebClient.h"

namespace wb {

ReachabilityVerifier::ReachabilityVerifier(WebClient& web, std::string healthUrl)
    : web_(web), healthUrl_(std::move(healthUrl)) {}

int ReachabilityVerifier::subscribe(Listener listener) {
    if (!state_.empty()) listener(state_);
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void ReachabilityVerifier::unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void ReachabilityVerifier::tick(double realNow) {
    if (check_) {
        // Tested before the time limit, so an answer that is in still counts on a late tick.
        if (check_->done()) {
            finishCheck();
            nextCheck_ = realNow + kCheckEvery;
        } else if (realNow - checkStarted_ > kCheckLimit) {
            check_.reset(); // abandoned: the transfer is dropped with its last reference
            report("Offline");
            nextCheck_ = realNow + kCheckEvery;
        }
        return;
    }
    if (realNow < nextCheck_) return;
    // Only the first check reports this; later ones leave the last state standing until they end.
    if (state_.empty()) report("PendingVerification");
    check_ = web_.get(healthUrl_);
    checkStarted_ = realNow;
}

void ReachabilityVerifier::finishCheck() {
    const WebDownload& d = *check_;
    if (d.error().empty())
        report(d.text() == kHealthyBody ? "NetVerified" : "Mismatch");
    else
        report(d.httpStatus() >= 400 ? "Error" : "Offline");
    check_.reset();
}

void ReachabilityVerifier::report(const std::string& state) {
    if (state == state_) return;
    state_ = state;
    const auto listeners = listeners_; // a listener may unsubscribe
    for (const auto& [id, l] : listeners)
        l(state_);
}

} // namespace wb
