/*
 * Decides shortly after scene start whether to show the promotion panel, and closes it again. The
 * stored adsShowd count and the state of the menu drive the decision. Showing and closing share
 * the panel and a named deactivation sequence, so that showing can cancel a pending switch-off.
 */
#include "ads/kestro_ads.h"

#include "ads/AdSettings.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/OperationRegistry.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTweens.h"

namespace wb {

namespace {

constexpr const char* kPanelDeaktif = "panelDeaktif";

} // namespace

void kestro_ads::start() {
    adsStoreURL = AdSettings::of(scene()).storeUrl;
    startSequence(kCheck, adsCheck());
}

Sequence kestro_ads::adsCheck() {
    co_await seconds(kCheckDelay);
    SettingsStore& store = settings();
    const int skips = keys::get(store, keys::adsShowd);
    if (skips == 0) {
        if (menuIsFree() && AdsUnitInGamePanel) {
            // A deactivation still waiting from an earlier close would otherwise switch the panel
            // off just after it appears.
            stopSequence(kPanelDeaktif);
            AdsUnitInGamePanel->setActive(true);
            ui::fadeObject(AdsUnitInGamePanel, 1, kFadeIn);
        }
        keys::set(store, keys::adsShowd, 0);
    } else if (skips > 0) {
        // A stored 2 becomes 1 at this start and 0 at the next; the start after that finds 0 and
        // may show the panel.
        keys::set(store, keys::adsShowd, skips - 1);
    }
}

void kestro_ads::reklamKapa() {
    // Closing leaves the count at 0, so the next start may show the panel again.
    keys::set(settings(), keys::adsShowd, 0);
    if (!AdsUnitInGamePanel) return;
    ui::fadeObject(AdsUnitInGamePanel, 0, kFadeOut);
    // The delay equals the fade-out time, so the panel is switched off as the fade ends. A longer
    // fade needs a longer kOffDelay, or it would be cut short.
    startSequence(kPanelDeaktif, panelDeaktif(AdsUnitInGamePanel));
}

void kestro_ads::linkOpeningOnStore() {
    if (Application* app = Application::of(scene()))
        app->openUrl(adsStoreURL);
    else
        log::info("no application to open the store page");
    log::debug("link aciliyor");
    log::debug(adsStoreURL);
    reklamKapa();
}

Sequence kestro_ads::panelDeaktif(GameObject* panel) {
    co_await seconds(kOffDelay);
    panel->setActive(false);
}

bool kestro_ads::menuIsFree() const {
    GameObject* o = scene().find(MainScript::kObjectName);
    const MainScript* m = o ? o->getComponent<MainScript>() : nullptr;
    // Without a MainScript there is no calendar or match to respect, so the menu counts as free.
    if (!m) return true;
    // A match started in the scene's first moments (a script, a test; no player is that quick) is not
    // covered by a panel meant for the menu.
    const bool matchOn = m->_1player || m->_2players || m->_penaltymode || m->_cpuvscpumode;
    return !m->dailyRewardOpenFlag && !matchOn;
}

const ui::OperationTable<kestro_ads>& kestro_ads::operations() {
    static const ui::Operation<kestro_ads> kOperations[] = {
        {"reklamKapa", [](kestro_ads& k) { k.reklamKapa(); }},
        {"linkOpeningOnStore", [](kestro_ads& k) { k.linkOpeningOnStore(); }},
    };
    static const ui::OperationTable<kestro_ads> kTable{kObjectName, &ui::componentOn<kestro_ads>,
                                                       kOperations};
    return kTable;
}

} // namespace wb
