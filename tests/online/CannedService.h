#pragma once
// A web service of a test's own on a free loopback port: each operation answers with the body the test set
// for it and counts its calls. The tests that feed the game broken answers build their routes on it.

#include "online/OnlineScene.h"

#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace wb::testing {

class CannedService {
public:
    CannedService() = default;
    CannedService(const CannedService&) = delete;
    CannedService& operator=(const CannedService&) = delete;
    virtual ~CannedService() { stop(); }

    /// Stops serving; a route that reads members of a derived class calls it from that class's destructor.
    void stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    void answer(const std::string& operation, const std::string& body) {
        std::lock_guard lock(mutex_);
        answers_[operation] = body;
    }
    int calls(const std::string& operation) {
        std::lock_guard lock(mutex_);
        return calls_[operation];
    }
    std::string origin() const { return loopbackOrigin(port_); }

protected:
    /// Counts a call of `operation` and gives its answer, or `fallback` when the test set none.
    std::string take(const std::string& operation, const std::string& fallback = {}) {
        std::lock_guard lock(mutex_);
        ++calls_[operation];
        auto it = answers_.find(operation);
        return it == answers_.end() ? fallback : it->second;
    }
    /// Binds a free loopback port and serves: called once the routes are set on `server_`.
    void listen() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }

    httplib::Server server_;

private:
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    std::map<std::string, int> calls_;
};

} // namespace wb::testing
