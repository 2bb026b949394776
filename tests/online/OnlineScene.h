#pragma once
// The match scene on a saved game in memory, with the web, the reachability check and the service's
// origin pointed at a real wobbleball-service of the test's own (ServiceProcess: a free loopback port and a
// fresh database). A second OnlineScene on the same store is the game started again.

#include "app/OnlinePlayer.h"
#include "platform/scene/Scene.h"
#include "platform/settings/MemorySettingsStore.h"

#include <memory>
#include <string>

namespace wb::testing {

class OnlineScene {
public:
    /// `origin` e.g. "http://127.0.0.1:1234"; `pollWaitMs` how long a frame may wait for the network.
    /// `healthOrigin` is where the reachability check asks (the origin's when empty).
    OnlineScene(MemorySettingsStore& store, const std::string& origin, int pollWaitMs = 5,
                std::uint64_t seed = 1, const std::string& healthOrigin = "");

    Scene scene;
    std::unique_ptr<OnlinePlayer> player;
};

/// http://127.0.0.1:<port>
std::string loopbackOrigin(int port);

} // namespace wb::testing
