#pragma once
// The advertising network as the game sees it: whether this device shows advertisements at all, a privacy
// setting (a category, a key and a value), initialisation with the game's identifier and a test flag, loading
// and showing placements (videos named by the game: "rewardedVideo", "interstitial", …) and hiding the
// banner. Every answer goes to a listener, on the main thread, during a frame:
//
//     AdNetwork* ads = AdNetwork::of(scene);          // nullptr: this scene has no advertising
//     if (ads && ads->isSupported()) ads->initialize(gameId, false, listener);
//     ads->load("rewardedVideo", listener);           // later: onAdLoaded("rewardedVideo")
//     ads->show("rewardedVideo", listener);           // later: onShowStart, then onShowComplete(…, state)
//
// Listeners are shared: a provider keeps one alive only while an answer to it is due, so a listener that
// must not outlive its owner looks through a pointer it can check.
//
// Two providers: HouseAdProvider, our own full-screen placeholder video, which holds the screen while it
// plays and so suspends the scene beneath (see Scene.h); and InstantAdProvider, which answers at once with
// a chosen result (tests, and headless runs, which must never wait on a video).
// A scene system, found with AdNetwork::of. Depends on platform/scene; never includes game code.

#include "platform/ads/AdInitListener.h"
#include "platform/ads/AdLoadListener.h"
#include "platform/ads/AdShowListener.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wb {

class AdNetwork : public SceneSystem {
public:
    /// The scene's network, or nullptr when it has none.
    static AdNetwork* of(const Scene& scene) { return scene.system<AdNetwork>(); }

    /// Whether this device shows advertisements at all.
    virtual bool isSupported() const = 0;
    /// One privacy setting, e.g. category "privacy", key "mode", value "mixed".
    virtual void setPrivacy(const std::string& category, const std::string& key,
                            const std::string& value) = 0;
    virtual void initialize(const std::string& gameId, bool testMode,
                            std::shared_ptr<AdInitListener> listener) = 0;
    virtual bool isInitialized() const = 0;
    virtual void load(const std::string& placement, std::shared_ptr<AdLoadListener> listener) = 0;
    virtual void show(const std::string& placement, std::shared_ptr<AdShowListener> listener) = 0;
    /// Hides the banner without destroying it.
    virtual void hideBanner() = 0;

    /// Hands out the answers that came due since the last frame, in order.
    void input(Scene&) override;

protected:
    /// An answer for the next frame's input phase (never inside the call that asked).
    void post(std::function<void()> answer) { answers_.push_back(std::move(answer)); }

private:
    std::vector<std::function<void()>> answers_;
};

} // namespace wb
