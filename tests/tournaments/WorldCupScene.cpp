/*
 * Runs the game scene without a window and lets a test act on it by object name. A click runs no
 * frames itself: the requests and fades it starts move on in settle or runFor, so a test calls one
 * of these before it reads the result. Reading finds inactive objects too, clicking does not.
 */
#include "tournaments/WorldCupScene.h"

#include "match/MatchKeys.h"
#include "platform/scene/GameObject.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/web/WebClient.h"
#include "tournaments/globalWorldCup.h"

namespace wb::testing {

WorldCupScene::WorldCupScene(MemorySettingsStore& store, const std::string& origin)
    : online_(store, origin, 2) {
    // A player closes the daily calendar a first launch shows over the menu.
    if (click("closeDailyButton")) runFor(0.5);
}

// Dereferenced unchecked, so the scene must hold the panel's object with its component.
globalWorldCup& WorldCupScene::cup() {
    return *object(globalWorldCup::kObjectName)->getComponent<globalWorldCup>();
}

GameObject* WorldCupScene::object(const std::string& name) {
    return scene().findIncludingInactive(name);
}

bool WorldCupScene::click(const std::string& name) {
    GameObject* o = scene().find(name); // only what shows can be clicked
    auto* b = o ? o->getComponent<ui::Button>() : nullptr;
    return b && b->isVisible() && b->click();
}

bool WorldCupScene::settle() {
    const WebClient* web = scene().system<WebClient>();
    // False when requests are still open after the 10 seconds, so callers assert on it.
    const bool done = online_.player->runUntil([web] { return web->inFlight() == 0; }, 10);
    HeadlessDriver(scene()).frames(1); // the answer of the last one is handled in the frame it came
    return done;
}

void WorldCupScene::runFor(double seconds) {
    HeadlessDriver(scene()).advance(seconds);
}

void WorldCupScene::backKey() {
    MatchKeys::of(scene())->press(MatchKeys::Key::Back);
    HeadlessDriver(scene()).frames(1);
}

std::string WorldCupScene::label(const std::string& name) {
    GameObject* o = object(name);
    auto* l = o ? o->getComponent<ui::Label>() : nullptr;
    // A missing label gives a marker, so a check for an empty text cannot pass by mistake.
    return l ? l->text() : "<no label " + name + ">";
}

float WorldCupScene::alpha(const std::string& name) {
    GameObject* o = object(name);
    // -1 lies outside the range of an alpha and marks a missing object or widget.
    if (!o) return -1;
    if (auto* g = o->getComponent<ui::CanvasGroup>()) return g->alpha;
    auto* w = o->getComponent<ui::Widget>();
    return w ? w->alpha() : -1;
}

bool WorldCupScene::active(const std::string& name) {
    GameObject* o = object(name);
    return o && o->activeInHierarchy();
}

bool WorldCupScene::enabled(const std::string& name) {
    GameObject* o = object(name);
    auto* b = o ? o->getComponent<ui::Button>() : nullptr;
    // Unlike click, this does not ask whether the button shows.
    return b && b->isEnabled;
}

} // namespace wb::testing
