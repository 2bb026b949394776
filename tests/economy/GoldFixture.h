#pragma once
// The real match scene with the real gold side, a rewarded-video client that only counts what it is asked,
// the daily calendar's clock fixed at a known local time, and the balance and labels at hand.

#include "ads/AdManager_RewardedVideo.h"
#include "economy/DailyRewards.h"
#include "economy/GoldRewards.h"
#include "economy/LocalDateTime.h"
#include "match/MainScript.h"
#include "menus/MainMenuScript.h"
#include "persistence/Keys.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "support/MatchSceneFixture.h"

#include <string>
#include <vector>

namespace wb::testing {

struct CountingVideoClient : AdManager_RewardedVideo {
    int loads = 0;
    int shows = 0;
    void LoadRewardedAd() override { ++loads; }
    void ShowInterstitialAd() override { ++shows; }
};

class GoldFixture : public MatchSceneFixture {
protected:
    /// The calendar's device clock: a winter morning, an hour east of UTC.
    static LocalDateTime deviceNow() { return LocalDateTime::fromCivil(2026, 12, 23, 10, 0, 0, 60); }

    void SetUp() override {
        prepareStore(scene.settings());
        loadMatchScene([this](Scene& s) {
            DailyRewards::instance(s).localClock = &deviceNow;
            auto* main = s.findIncludingInactive(MainScript::kObjectName)->getComponent<MainScript>();
            video = &main->gameObject().addComponent<CountingVideoClient>();
            main->goldRewards->adClient = video;
        });
        m = object(MainScript::kObjectName).getComponent<MainScript>();
        gold = m->goldRewards;
        calendar = &DailyRewards::instance(scene);
        driver.frames(10); // past the start-up sequence
    }
    /// Store contents before the scene first starts: a returning player who took today's reward an hour ago.
    virtual void prepareStore(SettingsStore& store) {
        keys::set(store, keys::firstOpenForDailyRew, 1);
        keys::set(store, keys::lastReward, 1);
        keys::set(store, keys::lastRewardTime, deviceNow().plusSeconds(-3600).toRoundTrip());
    }

    int balance() { return keys::get(scene.settings(), keys::currentGold); }
    void setBalance(int amount) { keys::set(scene.settings(), keys::currentGold, amount); }
    /// What every gold label shows, in order.
    std::vector<std::string> labels() const {
        std::vector<std::string> texts;
        for (const ui::Label* l : gold->goldBarLabels)
            texts.push_back(l->text());
        return texts;
    }
    bool labelsShow(int amount) const {
        const std::vector<std::string> shown = labels();
        return !shown.empty() && shown == std::vector<std::string>(shown.size(), std::to_string(amount));
    }
    float alphaOf(GameObject* o) { return o->getComponent<ui::Widget>()->alpha(); }
    void gameSeconds(double t) { ASSERT_TRUE(driver.advanceGameTime(t)); }

    MainScript* m = nullptr;
    GoldRewards* gold = nullptr;
    DailyRewards* calendar = nullptr;
    CountingVideoClient* video = nullptr;
};

} // namespace wb::testing
