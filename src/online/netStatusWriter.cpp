#include "online/netStatusWriter.h"

#include "persistence/Keys.h"
#include "platform/scene/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "platform/web/ReachabilityVerifier.h"

namespace wb {

void netStatusWriter::start() {
    // Absent reads as empty: a saved game that never went online is not written to.
    if (!keys::get(settings(), keys::netStatus).empty()) keys::set(settings(), keys::netStatus, std::string());
    netStatus.clear();
    if (auto* verifier = scene().system<ReachabilityVerifier>())
        subscription_ = verifier->subscribe([this](const std::string& state) {
            netStatus = state;
            keys::set(settings(), keys::netStatus, state);
        });
}

void netStatusWriter::onDestroy() {
    if (subscription_ == 0) return;
    if (auto* verifier = scene().system<ReachabilityVerifier>()) verifier->unsubscribe(subscription_);
    subscription_ = 0;
}

} // namespace wb
