#pragma once
// The one client of the advertising network, on "MainObj": it initialises the network when the scene
// starts, loads and shows the rewarded video, and pays for a video watched to the end through the gold
// side's scclaimgold (120 gold in ten steps, the gold panels closed), whichever button or moment showed
// it: every video is the "rewardedVideo" placement, between-match ones included. The kinds of offer
// (daily-reward doubling, timed-reward doubling, the bonus) only add a stored mark and a short lock.
//
// The network answers later, on the main thread, to a listener that outlives this component: a video can
// end after the scene has changed. The reward then goes to the match scene's "MainObj" if the match scene
// is the active one, and is not paid otherwise; a new video is loaded either way (the network itself
// outlives the scene). Skipped pays nothing and loads the next; an unknown end does nothing at all.
//
// Depends on platform/ads (AdNetwork::of the scene: none, and nothing is ever shown), the settings store,
// the gold side (economy/GoldRewards) and ads/AdSettings. Virtual where tests listen in.

#include "platform/scene/Component.h"
#include "platform/ui/Operation.h"

#include <memory>
#include <string>
#include <string_view>

namespace wb {

class AdNetwork;

class AdManager_RewardedVideo : public Component {
public:
    /// The operations its buttons name.
    static const ui::OperationTable<AdManager_RewardedVideo>& operations();
    static constexpr const char* kPrivacyCategory = "privacy";
    static constexpr const char* kPrivacyKey = "mode";
    static constexpr const char* kPrivacyValue = "mixed";
    static constexpr const char* kRewardedVideo = "rewardedVideo";
    static constexpr double kDoublingLock = 5; // s a doubling offer stays shut after its video paid
    static constexpr double kBonusLock = 1;    // s the bonus offer stays shut after its video paid
    // Names of the locks' timed switches.
    static constexpr const char* kDailyLock = "canWatch_Daily_2x";
    static constexpr const char* kTimedLock = "canWatch_Timed_2x";
    static constexpr const char* kBonusLockName = "canGain_50Xp";

    std::string gameID;                            // the network's identifier of the game, set at start
    bool testMode = false;                         // passed to the network's initialisation
    std::string RewardedVideo_ad = kRewardedVideo; // the placement loaded and shown for every video
    std::string Interstitial_ad = "interstitial";  // loaded only on request (nothing asks)
    std::string Banner_ad = "banner";
    std::string Video_ad = "video";
    bool canWatchRematchVideo = false; // the rematch video has been shown in this scene
    bool canWatch_Daily_2x = true;     // the daily-reward doubling video may be shown
    bool canWatch_Timed_2x = true;     // the timed-reward doubling video may be shown
    bool canGain_50Xp = true;          // the bonus video may be shown

    /// Privacy "privacy"/"mode" = "mixed"; the game id for the platform; the offers open; initialises the
    /// network where the device supports advertising (its answer loads the first video).
    void start() override;

    virtual void LoadRewardedAd();
    void LoadInterstitialAd();
    /// The between-match advertisement and the gold panels' watch-video buttons: shows the rewarded video
    /// where the device supports advertising.
    virtual void ShowInterstitialAd();
    /// The plain offer of gold for a video: the kind marks stored 0, then the video. The placement argument
    /// of these offers is not used: every video is the rewarded one.
    void ShowRewardedAd(std::string_view placementId);
    /// Once per scene.
    void ShowRewardedAdRematch(std::string_view placementId);
    void ShowDailyReward_2xAd(std::string_view placementId);
    void ShowTimedReward_2xAd(std::string_view placementId);
    void WatchVideoXpReward_2Plus50(std::string_view placementId);
    void hideBanner();

private:
    class Listener;
    /// A video watched to the end while this (the match) scene is active: pays through scclaimgold, then
    /// the first kind mark that is set adds its stored mark and lock and is cleared.
    void payWatchedVideo();
    AdNetwork* network() const;
    std::shared_ptr<Listener> listener();
    void showRewardedVideo();

    std::shared_ptr<Listener> listener_;
};

} // namespace wb
