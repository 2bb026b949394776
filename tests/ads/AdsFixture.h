#pragma once
// The real match scene with the real advertising side, over an advertising network that answers at once
// with the result a test picks and records what it was asked; an application that records the addresses
// it is asked to open; a returning player whose daily reward is taken, so no calendar covers the menu.

#include "ads/AdManager_RewardedVideo.h"
#include "ads/adsManager.h"
#include "ads/kestro_ads.h"
#include "content/MatchScene.h"
#include "economy/GoldRewards.h"
#include "economy/LocalDateTime.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/ads/InstantAdProvider.h"
#include "platform/app/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "support/MatchSceneFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace wb::testing {

class AdsFixture : public MatchSceneFixture {
public:
    void SetUp() override {
        scene.random().setSeed(1);
        app = &scene.addSystem<Application>();
        app->setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        network = &scene.addSystem<InstantAdProvider>(InstantAdProvider::Result::Completed);
        prepareStore(scene.settings());
        startMatchScene();
    }
    /// Store contents before the scene first starts.
    virtual void prepareStore(SettingsStore& store) {
        keys::set(store, keys::firstOpenForDailyRew, 1);
        keys::set(store, keys::lastReward, 1);
        keys::set(store, keys::lastRewardTime, LocalDateTime::now().toRoundTrip());
    }
    /// Loads the match scene (again) and runs past its start-up.
    void startMatchScene() {
        // Not reseeded: a reload goes on with the random source where the last scene left it.
        scene.load(content::matchSceneBuilder(matchAssets()));
        GameObject* mainObj = scene.findIncludingInactive(MainScript::kObjectName);
        ASSERT_NE(mainObj, nullptr);
        m = mainObj->getComponent<MainScript>();
        gold = m->goldRewards;
        ads = mainObj->getComponent<AdManager_RewardedVideo>();
        ASSERT_TRUE(m && gold && ads);
        driver.frames(10);
    }

    int balance() { return keys::get(scene.settings(), keys::currentGold); }
    void setBalance(int amount) { keys::set(scene.settings(), keys::currentGold, amount); }
    void gameSeconds(double t) { ASSERT_TRUE(driver.advanceGameTime(t)); }
    int shows() const { return network->count(InstantAdProvider::Call::Show); }
    int loads() const { return network->count(InstantAdProvider::Call::Load); }

    Application* app = nullptr;
    InstantAdProvider* network = nullptr;
    std::vector<std::string> opened;
    MainScript* m = nullptr;
    GoldRewards* gold = nullptr;
    AdManager_RewardedVideo* ads = nullptr;
};

} // namespace wb::testing
