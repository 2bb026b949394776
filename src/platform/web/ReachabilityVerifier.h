#pragma once
// The internet-reachability verifier: checks now and then that the game's service answers its health
// address as the service does, and tells its listeners of every change of state:
//   "PendingVerification"  the first check is on its way
//   "NetVerified"          the service answered its health check
//   "Mismatch"             something answered, but not as the service does (a hotel's login page, say)
//   "Error"                the server answered with an error status
//   "Offline"              no connection (refused, unreachable, or no answer within the check's limit)
// A scene system that survives reloads with the scene; it checks on real time, so a paused game still
// learns that the connection came back. Depends on platform/web/WebClient and platform/scene only.

#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wb {

class WebClient;
class WebDownload;

class ReachabilityVerifier : public SceneSystem {
public:
    static constexpr double kCheckEvery = 3.0; // s of real time between checks
    static constexpr double kCheckLimit = 5.0; // s of real time a check may take before it counts as Offline
    /// What the service's health address answers.
    static constexpr const char* kHealthyBody = "ok\n";

    using Listener = std::function<void(const std::string& state)>;

    /// Checks `healthUrl` (e.g. "http://127.0.0.1:8420/healthz") through `web`.
    ReachabilityVerifier(WebClient& web, std::string healthUrl);

    /// The last state; empty before the first check has started.
    const std::string& state() const { return state_; }
    /// Hears every change from now on, and the current state at once when there is one (so a listener
    /// that comes late, after a scene reload, is not left without it).
    /// Returns a number for unsubscribe().
    int subscribe(Listener listener);
    void unsubscribe(int id);

    void input(Scene& scene) override { tick(scene.time().realTime()); }
    void suspendedFrame(Scene& scene, double) override { tick(scene.time().realTime()); }
    /// One look at the clock: starts a check when one is due, reads the answer when it has come.
    void tick(double realNow);

private:
    void report(const std::string& state);
    void finishCheck();

    WebClient& web_;
    std::string healthUrl_;
    std::string state_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    std::shared_ptr<WebDownload> check_;
    double checkStarted_ = 0;
    double nextCheck_ = 0;
};

} // namespace wb
