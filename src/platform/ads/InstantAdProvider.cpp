/*
 * Answers each advertising call from inside the call itself, after adding it to the log that
 * count() searches. The answers follow from result as it stands at that moment, not from earlier
 * loads or from initialized_, so a test may change it between calls. With holdShows on, a show
 * stops after its start answer, and its listener waits in held_ until finishShow() gives it the
 * end.
 */
#include "platform/ads/InstantAdProvider.h"

namespace wb {

void InstantAdProvider::setPrivacy(const std::string& category, const std::string& key,
                                   const std::string& value) {
    calls.push_back({Call::Privacy, category + "/" + key + "=" + value, false});
}

void InstantAdProvider::initialize(const std::string& gameId, bool testMode,
                                   std::shared_ptr<AdInitListener> listener) {
    calls.push_back({Call::Initialize, gameId, testMode});
    initialized_ = !initFails();
    if (!listener) return;
    if (initialized_)
        listener->onInitializationComplete();
    else
        listener->onInitializationFailed(isSupported() ? AdError::Internal : AdError::NotSupported,
                                         "the chosen result fails initialisation");
}

void InstantAdProvider::load(const std::string& placement, std::shared_ptr<AdLoadListener> listener) {
    calls.push_back({Call::Load, placement, false});
    if (!listener) return;
    if (loadFails())
        listener->onAdFailedToLoad(placement, AdError::NotReady, "the chosen result fails loading");
    else
        listener->onAdLoaded(placement);
}

void InstantAdProvider::show(const std::string& placement, std::shared_ptr<AdShowListener> listener) {
    calls.push_back({Call::Show, placement, false});
    // A show without a listener is logged but never held, so held_ always carries a listener that
    // finishShow() can call.
    if (!listener) return;
    if (result == Result::ShowFailed || loadFails()) {
        listener->onShowFailure(placement, isSupported() ? AdError::NotReady : AdError::NotSupported,
                                "the chosen result fails showing");
        return;
    }
    // Looks at held_ and not at holdShows, so a show held earlier still blocks new ones after the
    // flag is turned off.
    if (held_) {
        listener->onShowFailure(placement, AdError::AlreadyShowing, "a held show is on");
        return;
    }
    listener->onShowStart(placement);
    if (holdShows) {
        held_.emplace(placement, std::move(listener));
        return;
    }
    listener->onShowComplete(placement, result == Result::Completed ? AdCompletion::Completed
                                        : result == Result::Skipped ? AdCompletion::Skipped
                                                                    : AdCompletion::Unknown);
}

bool InstantAdProvider::finishShow(AdCompletion state) {
    if (!held_) return false;
    // The pair is moved out and held_ emptied before the listener hears of the end, so a listener
    // that shows again from onShowComplete is not refused with AlreadyShowing.
    auto [placement, listener] = std::move(*held_);
    held_.reset();
    listener->onShowComplete(placement, state);
    return true;
}

int InstantAdProvider::count(Call::Kind kind) const {
    int n = 0;
    for (const Call& c : calls)
        n += c.kind == kind;
    return n;
}

} // namespace wb
