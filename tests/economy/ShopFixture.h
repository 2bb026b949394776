#pragma once
// The real match scene with the real shop, the coin-spending sound counted instead of played, and the
// worn, browsed and lock keys, the figures' uniforms and the shop's widgets at hand. A returning player
// whose daily reward is taken, on the shop's first launch unless a test prepares the store otherwise.

#include "content/ArenaFixture.h"
#include "economy/Customization.h"
#include "economy/GoldRewards.h"
#include "economy/LocalDateTime.h"
#include "match/MainScript.h"
#include "match/MatchKeys.h"
#include "menus/MainMenuScript.h"
#include "menus/effectController.h"
#include "persistence/Keys.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

#include <string>

namespace wb::testing {

/// Counts the coin-spending sound.
struct HeardCoins : effectController {
    int spent = 0;
    void coin_spending() override { ++spent; }
};

class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto assets = content::SceneAssets::load(error);
        ASSERT_TRUE(assets) << error;
        scene.random().setSeed(1);
        SettingsStore& store = scene.settings();
        keys::set(store, keys::firstOpenForDailyRew, 1);
        keys::set(store, keys::lastRewardTime, LocalDateTime::now().toRoundTrip());
        prepare(store);
        auto real = content::matchSceneBuilder(std::make_shared<content::SceneAssets>(*assets));
        scene.load([this, real](Scene& s) {
            real(s);
            s.findWithTag(effectController::kTag)->tag = "Untagged";
            GameObject& fx = s.create("HeardCoins");
            fx.tag = effectController::kTag;
            coins = &fx.addComponent<HeardCoins>();
        });
        m = object(MainScript::kObjectName).getComponent<MainScript>();
        shop = m->customization;
        menu = m->mainMenu();
        driver.frames(10); // past the start-up sequence
    }
    /// The store (and the scene's systems) before the scene first starts.
    virtual void prepare(SettingsStore&) {}

    GameObject& object(const char* name) {
        GameObject* o = scene.findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    SettingsStore& store() { return scene.settings(); }
    int balance() { return keys::get(store(), keys::currentGold); }
    void setBalance(int gold) { keys::set(store(), keys::currentGold, gold); }
    std::string text(const char* name) { return object(name).getComponent<ui::Label>()->text(); }
    bool shown(const char* name) { return object(name).activeInHierarchy(); }
    /// The uniform a figure (or a preview model) wears: its Base_mesh's main texture.
    std::string uniformOf(const char* name) {
        GameObject* base = object(name).child("Base_mesh");
        EXPECT_NE(base, nullptr) << name;
        return base ? base->getComponent<MeshRenderer>()->material.mainTexture : "";
    }
    std::string pictureOf(const char* name) { return object(name).getComponent<ui::Sprite>()->spriteName; }
    int lockKey(keys::Side side, keys::Role role, int n) {
        return store().getInt(keys::formalarLockStatus(side, role, n));
    }
    void gameSeconds(double t) { ASSERT_TRUE(driver.advanceGameTime(t)); }
    void press(MatchKeys::Key key = MatchKeys::Key::Back) {
        MatchKeys::of(scene)->press(key);
        driver.frames(1);
    }

    Scene scene;
    HeadlessDriver driver{scene};
    MainScript* m = nullptr;
    Customization* shop = nullptr;
    MainMenuScript* menu = nullptr;
    HeardCoins* coins = nullptr;
};

} // namespace wb::testing
