/*
 * Takes a rewarded video from the player's request to its reward. An offer method writes its kind
 * mark to the settings store, or resets the marks, and then has the video shown; the network
 * answers later through the Listener, which looks up the match scene's component again and lets
 * payWatchedVideo read the marks back. The mark must therefore be stored before the video is
 * shown. start comes first, because it initialises the network, and the answer to that loads a
 * video.
 */
#include "ads/AdManager_RewardedVideo.h"

#include "ads/AdSettings.h"
#include "economy/GoldRewards.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/ads/AdNetwork.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/OperationRegistry.h"

namespace wb {

/// What the game does with the network's answers. It holds only the scene (which owns the network and
/// outlives every scene load), so that an answer after a change of scene still finds its way.
class AdManager_RewardedVideo::Listener : public AdInitListener,
                                          public AdLoadListener,
                                          public AdShowListener,
                                          public std::enable_shared_from_this<Listener> {
public:
    explicit Listener(Scene& scene) : scene_(scene) {}

    void onInitializationComplete() override {
        log::debug("Ads initialization complete.");
        // This load waits for the network's answer instead of following initialize in start, so it
        // is requested only once the network is ready.
        loadRewardedVideo();
    }
    void onInitializationFailed(AdError error, const std::string& message) override {
        // No retry: the game goes on without advertisements.
        log::debug("Ads initialization failed: " + std::string(toString(error)) + " - " + message);
    }
    void onAdLoaded(const std::string& placement) override { log::debug("Ad Loaded: " + placement); }
    // A failed load is not repeated here. The next request comes from a later completed or skipped
    // video, or from LoadRewardedAd.
    void onAdFailedToLoad(const std::string& placement, AdError error, const std::string& message) override {
        log::debug("Ad failed to load: " + placement + " (" + std::string(toString(error)) + " - " + message +
                   ")");
    }
    void onShowStart(const std::string&) override {}
    void onShowClick(const std::string&) override {}
    void onShowFailure(const std::string& placement, AdError error, const std::string& message) override {
        // Nothing is paid and the game stays as it was; the player is not told.
        log::debug("Ad failed to show: " + placement + " (" + std::string(toString(error)) + " - " + message +
                   ")");
    }
    void onShowComplete(const std::string& placement, AdCompletion state) override {
        // The comparison uses the constant, while the show methods pass the member
        // RewardedVideo_ad. The two must hold the same text, or a completed video is neither paid
        // nor followed by a new load.
        if (placement != kRewardedVideo) return;
        switch (state) {
        case AdCompletion::Completed:
            // The component is looked up now and not remembered from the request, because the one
            // that asked may have gone with its scene.
            if (AdManager_RewardedVideo* ads = ofMatchScene()) ads->payWatchedVideo();
            loadRewardedVideo();
            break;
        case AdCompletion::Skipped:
            log::debug("Ad skipped. Son, I am dissapointed in you");
            loadRewardedVideo();
            break;
        case AdCompletion::Unknown:
            log::debug("I swear this has never happened to me before");
            break;
        }
    }

private:
    /// The client of the match scene when that is the active scene: the only one that carries "MainObj"
    /// with the gold side, where the reward is paid.
    AdManager_RewardedVideo* ofMatchScene() const {
        GameObject* o = scene_.find(MainScript::kObjectName);
        MainScript* m = o ? o->getComponent<MainScript>() : nullptr;
        // The gold side is required here as well as the object: without it payWatchedVideo would
        // skip the gold but still use up a kind mark.
        if (!m || !m->goldRewards) return nullptr;
        return o->getComponent<AdManager_RewardedVideo>();
    }
    void loadRewardedVideo() {
        // shared_from_this needs the listener to be owned by a shared_ptr already, which is why
        // listener() creates it with make_shared.
        if (AdNetwork* n = AdNetwork::of(scene_)) n->load(kRewardedVideo, shared_from_this());
    }

    // A plain reference: the scene must outlive every shared pointer to this listener, including
    // those passed to the network.
    Scene& scene_;
};

// ---- start-up ----

void AdManager_RewardedVideo::start() {
    AdNetwork* n = network();
    // Set before initialize below, so that the privacy choice is in place when the network starts
    // up.
    if (n) n->setPrivacy(kPrivacyCategory, kPrivacyKey, kPrivacyValue);
    const Application* app = Application::of(scene());
    // Without an application object, the platform the program was built for decides.
    const Application::Platform platform = app ? app->platform() : Application::buildPlatform();
    const AdSettings& ids = AdSettings::of(scene());
    // Only the iPhone is singled out; every other platform, the desktop included, takes the
    // Android identifier.
    gameID = platform == Application::Platform::IPhone ? ids.iosGameId : ids.androidGameId;
    canWatch_Daily_2x = true;
    canWatch_Timed_2x = true;
    canGain_50Xp = true;
    canWatchRematchVideo = false;
    // Where advertising is not supported, initialize is not called, so the load that follows its
    // answer does not happen either. gameID and the offer flags are set all the same.
    if (n && n->isSupported()) n->initialize(gameID, testMode, listener());
}

// ---- loading and showing ----

void AdManager_RewardedVideo::LoadRewardedAd() {
    if (AdNetwork* n = network()) n->load(RewardedVideo_ad, listener());
}

void AdManager_RewardedVideo::LoadInterstitialAd() {
    if (AdNetwork* n = network()) n->load(Interstitial_ad, listener());
}

void AdManager_RewardedVideo::ShowInterstitialAd() {
    // Shows the rewarded placement and not Interstitial_ad, so its completion passes the placement
    // check in onShowComplete and is paid.
    if (AdNetwork* n = network(); n && n->isSupported()) n->show(RewardedVideo_ad, listener());
}

void AdManager_RewardedVideo::showRewardedVideo() {
    // The offers do not ask whether the device supports advertising: the network answers for itself.
    if (AdNetwork* n = network())
        n->show(RewardedVideo_ad, listener());
    else
        log::debug("no advertising network: no video");
}

// With all three marks at 0, payWatchedVideo falls through its chain and pays the gold alone, with
// no trigger and no lock.
void AdManager_RewardedVideo::ShowRewardedAd(std::string_view) {
    SettingsStore& store = settings();
    keys::set(store, keys::isThisDailyReward2xGainer, 0);
    keys::set(store, keys::isThisTimedReward2xGainer, 0);
    keys::set(store, keys::isThisReward50PlusGold, 0);
    showRewardedVideo();
}

void AdManager_RewardedVideo::ShowRewardedAdRematch(std::string_view) {
    if (canWatchRematchVideo) return;
    // Raised before the video is shown, so a show that fails uses up the offer too. start lowers
    // it again.
    canWatchRematchVideo = true;
    showRewardedVideo();
}

void AdManager_RewardedVideo::ShowDailyReward_2xAd(std::string_view) {
    // The flag is down while the lock from the last paid daily video runs. Returning before the
    // mark is written keeps a refused press from changing what the next video pays.
    if (!canWatch_Daily_2x) return;
    keys::set(settings(), keys::isThisDailyReward2xGainer, 1);
    showRewardedVideo();
}

void AdManager_RewardedVideo::ShowTimedReward_2xAd(std::string_view) {
    // This offer has its own flag, so a paid daily video does not shut it.
    if (!canWatch_Timed_2x) return;
    keys::set(settings(), keys::isThisTimedReward2xGainer, 1);
    showRewardedVideo();
}

void AdManager_RewardedVideo::WatchVideoXpReward_2Plus50(std::string_view) {
    // Works like the doubling offers, but its lock lasts 1 s instead of 5.
    if (!canGain_50Xp) return;
    keys::set(settings(), keys::isThisReward50PlusGold, 1);
    showRewardedVideo();
}

void AdManager_RewardedVideo::hideBanner() {
    if (AdNetwork* n = network()) n->hideBanner();
}

// ---- the reward ----

void AdManager_RewardedVideo::payWatchedVideo() {
    // The gold comes first and does not depend on the marks: a rematch or between-match video with
    // no mark set still pays it.
    if (MainScript* m = gameObject().getComponent<MainScript>(); m && m->goldRewards)
        m->goldRewards->scclaimgold();
    SettingsStore& store = settings();
    // One video uses up at most one mark, tested in the order daily, timed, bonus. With daily 0
    // and timed 1, for example, the second branch stores the timed trigger, shuts the timed offer
    // for 5 s and puts its mark back to 0.
    if (keys::get(store, keys::isThisDailyReward2xGainer) == 1) {
        log::debug("2x Daily Rew Ad Reward");
        // The trigger is stored as text, unlike the integer marks.
        keys::set(store, keys::dailyRewInPanelCloseTrigger, "1");
        startSequence(kDailyLock, switchOff(&canWatch_Daily_2x, kDoublingLock));
        keys::set(store, keys::isThisDailyReward2xGainer, 0);
    } else if (keys::get(store, keys::isThisTimedReward2xGainer) == 1) {
        log::debug("2x Timed Rew Ad Reward");
        keys::set(store, keys::timedRewInPanelCloseTrigger, "1");
        startSequence(kTimedLock, switchOff(&canWatch_Timed_2x, kDoublingLock));
        keys::set(store, keys::isThisTimedReward2xGainer, 0);
    } else if (keys::get(store, keys::isThisReward50PlusGold) == 1) {
        // The bonus stores no panel trigger; it only shuts its own offer and clears its mark.
        startSequence(kBonusLockName, switchOff(&canGain_50Xp, kBonusLock));
        keys::set(store, keys::isThisReward50PlusGold, 0);
    }
}

// ---- helpers ----

AdNetwork* AdManager_RewardedVideo::network() const {
    // Looked up on each call and null when the scene has no network, so callers check the result.
    return AdNetwork::of(scene());
}

std::shared_ptr<AdManager_RewardedVideo::Listener> AdManager_RewardedVideo::listener() {
    // Created on first use and then reused, so every request from this component answers to the
    // same listener.
    if (!listener_) listener_ = std::make_shared<Listener>(scene());
    return listener_;
}

const ui::OperationTable<AdManager_RewardedVideo>& AdManager_RewardedVideo::operations() {
    // The video offers name no placement of their own: every video is the rewarded one.
    static const ui::Operation<AdManager_RewardedVideo> kOperations[] = {
        {"ShowRewardedAd", [](AdManager_RewardedVideo& a) { a.ShowRewardedAd(a.RewardedVideo_ad); }},
        {"ShowRewardedAdRematch",
         [](AdManager_RewardedVideo& a) { a.ShowRewardedAdRematch(a.RewardedVideo_ad); }},
        {"ShowDailyReward_2xAd",
         [](AdManager_RewardedVideo& a) { a.ShowDailyReward_2xAd(a.RewardedVideo_ad); }},
        {"ShowTimedReward_2xAd",
         [](AdManager_RewardedVideo& a) { a.ShowTimedReward_2xAd(a.RewardedVideo_ad); }},
        {"WatchVideoXpReward_2Plus50",
         [](AdManager_RewardedVideo& a) { a.WatchVideoXpReward_2Plus50(a.RewardedVideo_ad); }},
        {"hideBanner", [](AdManager_RewardedVideo& a) { a.hideBanner(); }},
    };
    // Both statics are built on the first call and last until the program ends, so the returned
    // reference stays valid.
    static const ui::OperationTable<AdManager_RewardedVideo> kTable{
        MainScript::kObjectName, &ui::componentOn<AdManager_RewardedVideo>, kOperations};
    return kTable;
}

} // namespace wb
