#pragma once
// The real match scene over a saved game that outlives it (a store in memory), so a test can close the
// game and start it again on the same keys; the cup side, the gold side and the menu at hand, and the
// buttons pressed as a player presses them.

#include "content/LoadedAssets.h"
#include "content/MatchScene.h"
#include "economy/GoldRewards.h"
#include "match/MainScript.h"
#include "menus/MainMenuScript.h"
#include "persistence/Keys.h"
#include "platform/ads/InstantAdProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tournaments/CupTournaments.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace wb::testing {

class CupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A returning player: no first-launch gold or calendar over the menu.
        keys::set(store, keys::firstLogin, 1);
        keys::set(store, keys::firstOpenForDailyRew, 1);
        keys::set(store, keys::adsShowd, -1);
        keys::set(store, keys::currentGold, 1000);
        start();
    }
    void TearDown() override { scene.reset(); }

    /// Starts the game (again) on the saved game as it stands.
    void start(std::uint64_t seed = 1) {
        scene.reset();
        scene = std::make_unique<Scene>();
        scene->setSettings(&store);
        scene->addSystem<InstantAdProvider>(InstantAdProvider::Result::Unsupported);
        scene->random().setSeed(seed);
        scene->load(content::matchSceneBuilder(test::loadedAssets()));
        m = scene->findIncludingInactive(MainScript::kObjectName)->getComponent<MainScript>();
        cups = m->cupTournaments;
        frames(10); // past the start-up sequence
    }

    void frames(long n) { HeadlessDriver(*scene).frames(n); }
    void gameSeconds(double t) { ASSERT_TRUE(HeadlessDriver(*scene).advanceGameTime(t)); }

    GameObject& object(const std::string& name) {
        GameObject* o = scene->findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool shows(const std::string& name) { return object(name).activeInHierarchy(); }
    /// A player's tap: only what can be clicked answers.
    bool tap(const std::string& name) {
        auto* b = object(name).getComponent<ui::Button>();
        return b && b->click();
    }
    std::string text(const std::string& name) { return object(name).getComponent<ui::Label>()->text(); }

    int get(const keys::IntKey& k) { return keys::get(store, k); }
    void set(const keys::IntKey& k, int v) { keys::set(store, k, v); }
    int gold() { return get(keys::currentGold); }

    /// The keys of a tournament of tier `tier` whose player is TUR, drawn against pool countries 0, 1, 2,
    /// at match status `status` with the results given; the tiers below it won once.
    void storeTournament(int tier, int status, int semiWon = 0, int finalWon = 0, int otherSemi = 0) {
        if (tier >= 2) set(keys::tournament1Completed1Time, 1);
        if (tier >= 3) set(keys::tournament2Completed1Time, 1);
        set(keys::isInTournament, 1);
        set(keys::whichTournament, tier);
        set(keys::countrySelected, 1);
        keys::set(store, keys::currentCountry, std::string("TUR"));
        set(keys::currentCountryId, 45);
        set(keys::oppCountryId1, 0);
        set(keys::oppCountryId2, 1);
        set(keys::oppCountryId3, 2);
        set(keys::tournamentMatchStatus, status);
        set(keys::tournamentFirstMatchStatus, semiWon);
        set(keys::tournamentSecondMatchStatus, finalWon);
        set(keys::sagAltKazanan, otherSemi);
    }

    MemorySettingsStore store; // before the scene, which writes to it until it is gone
    std::unique_ptr<Scene> scene;
    MainScript* m = nullptr;
    CupTournaments* cups = nullptr;
};

} // namespace wb::testing
