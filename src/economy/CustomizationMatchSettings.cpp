// The customize panel's opening, accepting and cancelling, the match settings panel, and what the scene's
// start does: the start-up sequence with the first launch's gold and locks, the worn uniforms, the team's
// looks.
#include "economy/Customization.h"
#include "economy/GoldRewards.h"
#include "match/MainScript.h"
#include "platform/app/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTweens.h"

#include <string>

namespace wb {

namespace {

constexpr const char* kSetet = "setet";
constexpr const char* kShopClosing = "shopClosing";        // accepting and cancelling alike
constexpr const char* kPanelDeaktifName = "panelDeaktif "; // + the panel's name

constexpr const char* kPowerUpTexts[] = {"ON", "OFF"};              // by the stored value (0 is on)
constexpr const char* kWeatherTexts[] = {"NORMAL", "RAIN", "SNOW"}; // by the stored value

void setActive(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void setText(const std::array<ui::Label*, 2>& labels, const char* text) {
    for (ui::Label* l : labels)
        if (l) l->setText(text);
}

} // namespace

// ---- the scene's start ----

void Customization::start() {
    startSequence(kSetet, setet());
    reloadWorn();
    const std::array<GameObject*, 4> previews{dummybluepivot, dummyblueguard, dummyredpivot, dummyredguard};
    for (std::size_t i = 0; i < previews.size(); ++i)
        if (previews[i]) startDummyPositions[i] = previews[i]->transform().position();
    if (m && m->goldRewards) {
        const auto& online = m->goldRewards->dummiesForMPEnd;
        for (std::size_t k = 0; k < online.size() && k < 4; ++k)
            if (online[k]) startDummyPositions[4 + k] = online[k]->transform().position();
    }
    showStoredAppearance();
}

Sequence Customization::setet() {
    SettingsStore& store = settings();
    showPowerUps(keys::get(store, keys::powerUpStatus));
    showWeather(keys::get(store, keys::weatherStatus));
    keys::set(store, keys::siraCustomizePanel, 0);
    // A FirstLogin of the wrong type (a damaged or hand-edited file) is no first launch: its gold and locks
    // must not be written over a player's progress.
    if (!keys::firstLaunchPending(store, keys::firstLogin)) {
        refreshGoldLabels();
        loadLocks();
    } else {
        // A player's game starts with enough for the first uniform; a developer's run with enough for all.
        const Application* app = Application::of(scene());
        const bool developer = app && app->platform() == Application::Platform::Editor;
        // The locks, the gold and the mark in one transaction: a launch killed halfway starts afresh.
        store.transaction([&] {
            writeFirstLaunchLocks();
            keys::set(store, keys::currentGold, developer ? kDeveloperStartGold : kPlayerStartGold);
            keys::set(store, keys::firstLogin, 1);
        });
        refreshGoldLabels();
    }
    co_await seconds(kSetetWait);
}

void Customization::loadLocks() {
    const SettingsStore& store = settings();
    for (const Role& r : roles())
        for (int n = 0; n < kUniforms; ++n)
            (this->*r.locks)[static_cast<std::size_t>(n)] =
                store.getInt(keys::formalarLockStatus(r.side, r.role, n)) != 0;
}

void Customization::writeFirstLaunchLocks() {
    SettingsStore& store = settings();
    // 160 keys: one write to the disk rather than 160 (and part of the first launch's transaction).
    store.transaction([&store] {
        for (const Role& r : roles())
            for (int n = 0; n < kUniforms; ++n)
                store.setInt(keys::formalarLockStatus(r.side, r.role, n), keys::formalarLockStatusDefault(n));
    });
}

void Customization::refreshGoldLabels() {
    if (m && m->goldRewards) m->goldRewards->refreshGoldLabels();
}

// ---- the customize panel ----

void Customization::openCustomize() {
    // A close still fading out would shut the panel that the menu has just opened again.
    stopSequence(kShopClosing);
    shopOpen_ = true;
    if (m) m->redCostimizeEnable = true;
    const int panel = keys::get(settings(), keys::siraCustomizePanel);
    if (panel < 0 || panel > 3) return;
    tab(panel);
    const bool red = panel == 2 || panel == 3;
    setActive(redpivotTab, red);
    setActive(redguardTab, red);
    setActive(bluepivotTab, true);
    setActive(blueguardTab, true);
}

void Customization::successcloseCustomize() {
    shopOpen_ = false;
    if (m) m->redCostimizeEnable = false;
    stopSequence(kShopClosing);
    startSequence(kShopClosing, shopClosing(false));
}

void Customization::closeCustomize() {
    // The back key closes the topmost panel: an appearance panel over the shop goes first.
    if (redAppearanceOpen_ || blueAppearanceOpen_) {
        closeAppearancePanels();
        return;
    }
    shopOpen_ = false;
    if (m) m->redCostimizeEnable = false;
    stopSequence(kShopClosing);
    startSequence(kShopClosing, shopClosing(true));
}

Sequence Customization::shopClosing(bool cancel) {
    closeAppearancePanels();
    hideBuyButtons();
    // Accepting (READY, or Y through the back-key chain) takes the browsed uniforms that are open and drops
    // the locked ones, as a tab change does; cancelling drops them all.
    if (!cancel) settleBrowsed();
    for (int role = 0; role < 4; ++role)
        dressWorn(role);
    ui::fadeObject(blueCustPanel, 0, kShopFade);
    for (const Role& r : roles()) {
        setActive(this->*r.dummy, false);
        setActive(this->*r.tabButton, false);
    }
    co_await seconds(kShopFade);
    setActive(blueCustPanel, false);
    if (cancel && m) m->resetAllVariablesForQuit();
}

// ---- the match settings panel ----

void Customization::powerUpButtonRight() {
    SettingsStore& store = settings();
    switch (keys::get(store, keys::powerUpStatus)) { // stored inverted: 0 is on
    case 0:
        keys::set(store, keys::powerUpStatus, 1);
        if (m) m->powerUps = false;
        showPowerUps(1);
        break;
    case 1:
        keys::set(store, keys::powerUpStatus, 0);
        if (m) m->powerUps = true;
        showPowerUps(0);
        break;
    default:
        break; // a value of no known meaning is left alone
    }
}

void Customization::powerUpButtonLeft() {
    powerUpButtonRight();
}

void Customization::WeatherButtonRight() {
    SettingsStore& store = settings();
    const int stored = keys::get(store, keys::weatherStatus);
    if (stored >= 0 && stored <= 2) {
        const int next = (stored + 1) % 3; // clear → rain → snow → clear
        keys::set(store, keys::weatherStatus, next);
        showWeather(next);
    }
    if (m) m->matchSettingsInitialize();
}

void Customization::WeatherButtonLeft() {
    SettingsStore& store = settings();
    const int stored = keys::get(store, keys::weatherStatus);
    if (stored >= 0 && stored <= 2) {
        const int next = (stored + 2) % 3; // clear → snow → rain → clear
        keys::set(store, keys::weatherStatus, next);
        showWeather(next);
    }
    if (m) m->matchSettingsInitialize();
}

void Customization::showPowerUps(int stored) {
    if (stored == 0 || stored == 1) setText(powerUpTexts, kPowerUpTexts[stored]);
}

void Customization::showWeather(int stored) {
    if (stored >= 0 && stored <= 2) setText(weatherTexts, kWeatherTexts[stored]);
}

void Customization::MatchSettingsPanelPanelIn() {
    if (m) m->matchSettingsEnable = true;
    if (!MatchSettingsPanel) return;
    stopPanelDeaktif(MatchSettingsPanel);
    MatchSettingsPanel->setActive(true);
    ui::fadeObject(MatchSettingsPanel, 1, kPanelSlide);
    moveLocal(MatchSettingsPanel->transform(), kMatchSettingsShown, kPanelSlide, easeCurveIn);
}

void Customization::MatchSettingsPanelPanelOut() {
    if (m) m->matchSettingsEnable = false;
    if (!MatchSettingsPanel || !MatchSettingsPanel->activeSelf()) return;
    ui::fadeObject(MatchSettingsPanel, 0, kPanelSlide);
    moveLocal(MatchSettingsPanel->transform(), kMatchSettingsShown, kPanelSlide, easeCurveOut);
    startPanelDeaktif(MatchSettingsPanel);
}

// ---- delayed deactivation ----

Sequence Customization::panelDeaktif(GameObject* panel) {
    co_await seconds(kPanelDeaktif);
    panel->setActive(false);
}

void Customization::startPanelDeaktif(GameObject* panel) {
    stopPanelDeaktif(panel);
    startSequence(kPanelDeaktifName + panel->name, panelDeaktif(panel));
}

void Customization::stopPanelDeaktif(GameObject* panel) {
    // A panel opened again before its deactivation came stays open.
    stopSequence(kPanelDeaktifName + panel->name);
}

} // namespace wb
