#pragma once
// The web request facility: HTTP GETs and form POSTs that run beside the game and are looked at once a frame.
// A scene system: its input phase moves every transfer on as far as it can go without waiting (libcurl's
// multi interface), so no frame ever blocks on the network. A headless run that stands in for real time may
// let the poll wait a few milliseconds for the network instead (setPollWait), so that game time does not race
// past a loopback service that answers in a millisecond.
//
// A request is a shared WebDownload: whoever started it reads done(), error() and text() from it, and
// dropping the last reference releases it (a transfer still running is abandoned).
// Depends on the standard library and platform/scene only; libcurl stays inside WebClient.cpp.

#include "platform/scene/Scene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wb {

class WebDownload {
public:
    /// The transfer has ended, with a body or with an error.
    bool done() const { return done_; }
    /// Why it failed (no connection, an error status of the server); empty on success.
    const std::string& error() const { return error_; }
    /// The body of a successful answer.
    const std::string& text() const { return text_; }
    long httpStatus() const { return status_; }

private:
    friend class WebClient;
    bool done_ = false;
    std::string error_;
    std::string text_;
    long status_ = 0;
};

class WebClient : public SceneSystem {
public:
    /// Answers larger than this are cut off and count as failed: no service answer comes near it.
    static constexpr std::size_t kMaxBodyBytes = std::size_t{4} << 20;

    WebClient();
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    /// Starts a GET of url; the download reports done in a later frame.
    std::shared_ptr<WebDownload> get(const std::string& url);
    /// Starts a POST of url with the fields as a form (application/x-www-form-urlencoded, each name and
    /// value escaped); its answer comes as a GET's does.
    std::shared_ptr<WebDownload> postForm(const std::string& url,
                                          const std::vector<std::pair<std::string, std::string>>& fields);
    /// Transfers still running.
    std::size_t inFlight() const;

    /// How long one poll may wait for network activity while transfers run (0: never, as in a window).
    void setPollWait(int milliseconds) { pollWaitMs_ = milliseconds; }

    /// Moves the transfers on and completes those that ended.
    void poll();
    void input(Scene&) override { poll(); }
    void suspendedFrame(Scene&, double) override { poll(); }

private:
    struct Impl;
    /// Starts a transfer of url; a POST of `form` when it is given.
    std::shared_ptr<WebDownload> start(const std::string& url, const std::string* form);

    std::unique_ptr<Impl> impl_;
    int pollWaitMs_ = 0;
};

} // namespace wb
