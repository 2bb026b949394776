// The rewarded-video client on the real match scene, over a network that answers at once: it starts the
// network with its privacy setting and the platform's game id and loads the first video; every video watched
// to the end pays 120 through scclaimgold and closes the gold panels, whichever offer showed it; a skipped
// one pays nothing and loads the next, an unknown end does nothing; the doubling and bonus offers stay shut
// for 5 s and 1 s after they paid; the rematch video shows once per scene; and a video that ends while
// another scene is active pays nothing there but still loads the next.
#include "ads/AdManager_RewardedVideo.h"

#include "ads/AdSettings.h"
#include "ads/AdsFixture.h"
#include "platform/config/ConfigFile.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetFactory.h"

#include <functional>
#include <string>

using namespace wb;

namespace {

// Unless a test sets holdShows, a video ends inside the call that shows it, so its result can be
// checked on the next line. The counts from shows() and loads() run on across scene reloads unless
// a test clears network->calls.
class RewardedVideo : public wb::testing::AdsFixture {
public:
    // The ASSERT returns from this helper only. After a failed click the calling test goes on,
    // with the failure recorded under the button's name.
    void clickButton(const char* name) {
        ASSERT_TRUE(object(name).getComponent<ui::Button>()->click()) << name;
    }
    // Looked up on every call, because startMatchScene builds the scene anew and a kept reference
    // would belong to the old one.
    adsManager& plugins() { return *scene.find(adsManager::kObjectName)->getComponent<adsManager>(); }
};

TEST_F(RewardedVideo, StartsTheNetworkWithItsPrivacySettingAndThePlatformsGameIdAndLoadsTheFirstVideo) {
    struct Case {
        Application::Platform platform;
        const char* gameId;
    } cases[] = {
        {Application::Platform::Desktop, "desk-and-droid"},
        {Application::Platform::Android, "desk-and-droid"},
        {Application::Platform::IPhone, "phone"},
    };
    // Set before the loop, since each startMatchScene below starts the network again and reads the
    // game id for the platform chosen just before. Desktop shares the Android id.
    scene.addSystem<AdSettings>().applyConfig(
        ConfigFile::parse("[ads]\ngame_id_android = \"desk-and-droid\"\ngame_id_ios = \"phone\"\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameId);
        app->setPlatform(c.platform);
        // Drops the calls of the previous start, so that indexes 0 to 2 below are the first three
        // calls of this one.
        network->calls.clear();
        log::LogCapture log;
        startMatchScene();
        ASSERT_GE(network->calls.size(), 3u);
        using Call = InstantAdProvider::Call;
        EXPECT_EQ(network->calls[0].kind, Call::Privacy);
        EXPECT_EQ(network->calls[0].what, "privacy/mode=mixed");
        EXPECT_EQ(network->calls[1].kind, Call::Initialize);
        EXPECT_EQ(network->calls[1].what, c.gameId);
        EXPECT_FALSE(network->calls[1].testMode);
        EXPECT_EQ(network->calls[2].kind, Call::Load) << "once initialised";
        EXPECT_EQ(network->calls[2].what, "rewardedVideo");
        EXPECT_TRUE(log.contains("Ad Loaded: rewardedVideo"));
        EXPECT_EQ(ads->gameID, c.gameId);
        EXPECT_TRUE(ads->canWatch_Daily_2x && ads->canWatch_Timed_2x && ads->canGain_50Xp);
        // This flag starts false, unlike the three offers above, yet the first rematch video of a
        // scene still shows, as TheRematchVideoShowsOncePerScene checks.
        EXPECT_FALSE(ads->canWatchRematchVideo);
    }
    // A device without advertising is never initialised.
    network->result = InstantAdProvider::Result::Unsupported;
    // The starts above left Initialize calls in the record, which would spoil the count of zero.
    network->calls.clear();
    startMatchScene();
    EXPECT_EQ(network->count(InstantAdProvider::Call::Initialize), 0);
}

TEST_F(RewardedVideo, EveryVideoWatchedToTheEndPaysOneHundredTwentyThroughTheGoldPanelsPayout) {
    // All cases run in one scene. No offer appears twice, so neither a lock after a payout nor the
    // once-per-scene rematch limit holds up a later case.
    struct Case {
        const char* name;
        std::function<void(RewardedVideo&)> watch;
    } cases[] = {
        {"a gold panel's watch-video button",
         [](RewardedVideo& f) { f.clickButton("insuffGoldWatchButton"); }},
        {"the watch-a-video question",
         [](RewardedVideo& f) {
             f.gold->areYouSureWatchVideoOpen();
             f.clickButton("watchAdsYesButton");
         }},
        {"the between-match advertisement", [](RewardedVideo& f) { f.plugins().showIntAd(); }},
        {"ShowRewardedAd", [](RewardedVideo& f) { f.ads->ShowRewardedAd("any"); }},
        {"ShowRewardedAdRematch", [](RewardedVideo& f) { f.ads->ShowRewardedAdRematch("any"); }},
        {"ShowDailyReward_2xAd", [](RewardedVideo& f) { f.ads->ShowDailyReward_2xAd("any"); }},
        {"ShowTimedReward_2xAd", [](RewardedVideo& f) { f.ads->ShowTimedReward_2xAd("any"); }},
        {"WatchVideoXpReward_2Plus50", [](RewardedVideo& f) { f.ads->WatchVideoXpReward_2Plus50("any"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBalance(100);
        // Both panels are opened so that the closed flags checked below result from the payout and
        // not from panels that were never open.
        gold->insuffGoldOpen();
        gold->inGoldPanelOpen();
        driver.frames(1);
        const int shown = shows(), loaded = loads();
        c.watch(*this);
        EXPECT_EQ(shows(), shown + 1);
        EXPECT_EQ(loads(), loaded + 1) << "the next video is loaded";
        for (bool open : {m->insufficientGoldOpenFlag, m->inClickGoldOpenFlag,
                          m->insufficientGoldFormOpenFlag, m->areYouSureWatchAds})
            EXPECT_FALSE(open) << "every gold panel closes";
        EXPECT_EQ(balance(), 220) << "stored when the video ends, before its count-up";
        // Leaves time for the count-up and for any late second payout, which would make 340 out of
        // 100 + 120.
        gameSeconds(2.5);
        EXPECT_EQ(balance(), 220) << "once";
    }
}

TEST_F(RewardedVideo, ASkippedVideoPaysNothingAndLoadsTheNextAnUnknownEndDoesNothing) {
    struct Case {
        InstantAdProvider::Result result;
        const char* logged;
        bool loadsNext;
    } cases[] = {
        {InstantAdProvider::Result::Skipped, "Ad skipped. Son, I am dissapointed in you", true},
        {InstantAdProvider::Result::Unknown, "I swear this has never happened to me before", false},
        {InstantAdProvider::Result::ShowFailed, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged ? c.logged : "show failed");
        // Changed only after the scene has started, so the network was initialised normally and
        // just the end of the video differs.
        network->result = c.result;
        setBalance(100);
        log::LogCapture log;
        const int loaded = loads();
        ads->ShowDailyReward_2xAd("any");
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
        // A skip raises the count by one. The other two ends leave it as it was.
        EXPECT_EQ(loads(), loaded + (c.loadsNext ? 1 : 0));
        gameSeconds(3);
        EXPECT_EQ(balance(), 100);
        EXPECT_FALSE(log.contains("2x Daily Rew Ad Reward"));
        // The next case depends on this too: it presses the same offer in the same scene.
        EXPECT_TRUE(ads->canWatch_Daily_2x) << "the offer stays open";
    }
}

TEST_F(RewardedVideo, AfterAPaidVideoTheDoublingOffersStayShutForFiveSecondsAndTheBonusForOne) {
    // A null logged or trigger means that the offer has no such line or key to check, as with the
    // bonus.
    struct Case {
        void (AdManager_RewardedVideo::*offer)(std::string_view);
        double lock; // s
        const char* logged;
        const keys::IntKey* mark;
        const keys::TextKey* trigger;
    } cases[] = {
        {&AdManager_RewardedVideo::ShowDailyReward_2xAd, 5, "2x Daily Rew Ad Reward",
         &keys::isThisDailyReward2xGainer, &keys::dailyRewInPanelCloseTrigger},
        {&AdManager_RewardedVideo::ShowTimedReward_2xAd, 5, "2x Timed Rew Ad Reward",
         &keys::isThisTimedReward2xGainer, &keys::timedRewInPanelCloseTrigger},
        {&AdManager_RewardedVideo::WatchVideoXpReward_2Plus50, 1, nullptr, &keys::isThisReward50PlusGold,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged ? c.logged : "bonus");
        log::LogCapture log;
        const int shown = shows();
        (ads->*c.offer)("any");
        EXPECT_EQ(keys::get(scene.settings(), *c.mark), 0) << "cleared once paid";
        if (c.trigger) {
            EXPECT_EQ(keys::get(scene.settings(), *c.trigger), "1");
        }
        if (c.logged) {
            EXPECT_EQ(log.count(c.logged), 1);
        }
        // Stops just inside the lock: 4.8 s for a doubling offer, 0.8 s for the bonus.
        gameSeconds(c.lock - 0.2);
        (ads->*c.offer)("any");
        EXPECT_EQ(shows(), shown + 1) << "a second press within the lock shows nothing";
        // Now 5.1 s or 1.1 s after the payout. The refused press must not restart the lock, or the
        // next one would be refused as well.
        gameSeconds(0.3);
        (ads->*c.offer)("any");
        EXPECT_EQ(shows(), shown + 2) << "open again after the lock";
        // The second video paid too and shut the offer again, so its lock runs out before the next
        // case begins.
        gameSeconds(c.lock + 0.1);
    }
}

TEST_F(RewardedVideo, AVideoThatEndsWhileAnotherSceneIsActivePaysNothingThereButLoadsTheNext) {
    // From here on a video stays open until finishShow ends it, which lets the scene change in
    // between.
    network->holdShows = true;
    setBalance(100);
    ads->ShowRewardedAd("any");
    // After this load ads, gold and m still point into the replaced scene, and stay unusable until
    // startMatchScene fetches them again. loads() and balance() go through the network and the
    // settings, so they still work.
    scene.load([](Scene& s) { ui::makePanel(s, "otherScene", nullptr); });
    const int loaded = loads();
    ASSERT_TRUE(network->finishShow(AdCompletion::Completed));
    EXPECT_EQ(loads(), loaded + 1);
    driver.frames(200);
    EXPECT_EQ(balance(), 100);

    // The same video ending with the match scene active pays.
    startMatchScene();
    ads->ShowRewardedAd("any");
    driver.frames(30);
    ASSERT_TRUE(network->finishShow(AdCompletion::Completed));
    gameSeconds(2.5);
    // Exactly one payout on top of 100. Had the first video been paid late, this would be 340.
    EXPECT_EQ(balance(), 220);
}

TEST_F(RewardedVideo, TheRematchVideoShowsOncePerScene) {
    ads->ShowRewardedAdRematch("any");
    ads->ShowRewardedAdRematch("any");
    EXPECT_EQ(shows(), 1);
    // The reload lifts the limit but keeps the network's record, so the next show makes the total
    // 2.
    startMatchScene();
    ads->ShowRewardedAdRematch("any");
    EXPECT_EQ(shows(), 2);
}

TEST_F(RewardedVideo, OnADeviceWithoutAdvertisingOnlyTheOffersAskAndNothingPays) {
    // Set before the reload, so that the new scene starts on a device without advertising.
    network->result = InstantAdProvider::Result::Unsupported;
    startMatchScene();
    setBalance(100);
    log::LogCapture log;
    plugins().showIntAd();
    ads->ShowInterstitialAd();
    EXPECT_EQ(shows(), 0) << "no between-match advertisement";
    // This line is logged even though no show was asked for, so it does not prove that an
    // advertisement appeared.
    EXPECT_TRUE(log.contains("Ad Showd - User"));
    ads->ShowRewardedAd("any");
    // shows() counts requests to the network, including one that it answers with Unsupported.
    EXPECT_EQ(shows(), 1) << "the offers ask the network all the same";
    gameSeconds(3);
    EXPECT_EQ(balance(), 100);
}

} // namespace
