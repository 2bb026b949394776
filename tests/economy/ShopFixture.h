#pragma once
// The real match scene with the real shop, the coin-spending sound counted instead of played, and the
// worn, browsed and lock keys, the figures' uniforms and the shop's widgets at hand. A returning player
// whose daily reward is taken, on the shop's first launch unless a test prepares the store otherwise.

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
#include "support/MatchSceneFixture.h"

#include <string>

namespace wb::testing {

class ShopFixture : public MatchSceneFixture {
protected:
    void SetUp() override {
        SettingsStore& store = scene.settings();
        keys::set(store, keys::firstOpenForDailyRew, 1);
        keys::set(store, keys::lastRewardTime, LocalDateTime::now().toRoundTrip());
        prepare(store);
        loadMatchScene(
            [this](Scene& s) { coins = &swapTagged<HeardEffects>(s, effectController::kTag, "HeardCoins"); });
        m = object(MainScript::kObjectName).getComponent<MainScript>();
        shop = m->customization;
        menu = m->mainMenu();
        driver.frames(10); // past the start-up sequence
    }
    /// The store (and the scene's systems) before the scene first starts.
    virtual void prepare(SettingsStore&) {}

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

    MainScript* m = nullptr;
    Customization* shop = nullptr;
    MainMenuScript* menu = nullptr;
    HeardEffects* coins = nullptr; // counts the coin-spending sound
};

} // namespace wb::testing
