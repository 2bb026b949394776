#pragma once
// An advertising network that answers every call at once, inside the call, with the result it is set to,
// and records the calls. Tests choose the result; headless runs take Unsupported, so that nothing ever waits
// on a video. It never holds the screen.
//
//     auto& ads = scene.addSystem<InstantAdProvider>(InstantAdProvider::Result::Skipped);
//     …                                    // the game shows a video: onShowStart, onShowComplete(Skipped)
//     EXPECT_EQ(ads.count(InstantAdProvider::Call::Show), 1);
//
// With holdShows on, a show is recorded and answered only when finishShow() is called, so that a test can
// change the scene while a video is "on".
// Depends on platform/ads only.

#include "platform/ads/AdNetwork.h"

#include <optional>
#include <string>
#include <vector>

namespace wb {

class InstantAdProvider : public AdNetwork {
public:
    enum class Result { Completed, Skipped, Unknown, ShowFailed, LoadFailed, InitFailed, Unsupported };

    struct Call {
        enum Kind { Privacy, Initialize, Load, Show, HideBanner };
        Kind kind = Privacy;
        std::string what; // the placement, the game id, or "category/key=value"
        bool testMode = false;
    };

    explicit InstantAdProvider(Result answer = Result::Completed) : result(answer) {}

    /// How every later call is answered: a show with Completed, Skipped or Unknown starts and ends so; a
    /// failure kind fails its own call and every call that needs it (a failed initialisation fails loads
    /// and shows too); Unsupported says the device shows none and fails them all.
    Result result;
    /// Shows wait for finishShow() instead of ending at once.
    bool holdShows = false;

    bool isSupported() const override { return result != Result::Unsupported; }
    void setPrivacy(const std::string& category, const std::string& key, const std::string& value) override;
    void initialize(const std::string& gameId, bool testMode,
                    std::shared_ptr<AdInitListener> listener) override;
    bool isInitialized() const override { return initialized_; }
    void load(const std::string& placement, std::shared_ptr<AdLoadListener> listener) override;
    void show(const std::string& placement, std::shared_ptr<AdShowListener> listener) override;
    void hideBanner() override { calls.push_back({Call::HideBanner, "", false}); }

    /// Ends the held show with this state; false when none is held.
    bool finishShow(AdCompletion state);

    std::vector<Call> calls;
    int count(Call::Kind kind) const;

private:
    bool initFails() const { return result == Result::InitFailed || result == Result::Unsupported; }
    bool loadFails() const { return result == Result::LoadFailed || initFails(); }

    bool initialized_ = false;
    std::optional<std::pair<std::string, std::shared_ptr<AdShowListener>>> held_;
};

} // namespace wb
