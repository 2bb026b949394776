#include "economy/Customization.h"

#include "match/MainScript.h"
#include "menus/MainMenuScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb {

namespace {
constexpr const char* kAcceptShop = "acceptShop";
constexpr const char* kAcceptMatchSettings = "acceptMatchSettings";
} // namespace

void Customization::openCustomize() {
    if (MainScript* m = main()) m->redCostimizeEnable = true;
    if (!acceptAtOnce) return;
    stopSequence(kAcceptShop);
    startSequence(kAcceptShop, acceptShop());
}

void Customization::successcloseCustomize() {
    if (MainScript* m = main()) m->redCostimizeEnable = false;
    hideShopPanel();
}

void Customization::closeCustomize() {
    hideShopPanel();
    MainScript* m = main();
    if (!m) return;
    m->redCostimizeEnable = false;
    m->resetAllVariablesForQuit();
}

void Customization::hideShopPanel() {
    // The menu opened it; nothing of it may stay over the match.
    if (MainMenuScript* mm = menu(); mm && mm->blueCustPanel) mm->blueCustPanel->setActive(false);
}

void Customization::MatchSettingsPanelPanelIn() {
    if (MainScript* m = main()) m->matchSettingsEnable = true;
    if (!acceptAtOnce) return;
    stopSequence(kAcceptMatchSettings);
    startSequence(kAcceptMatchSettings, acceptMatchSettings());
}

void Customization::MatchSettingsPanelPanelOut() {
    if (MainScript* m = main()) m->matchSettingsEnable = false;
}

void Customization::bluepivotStart() {}
void Customization::blueguardStart() {}
void Customization::redpivotStart() {}
void Customization::redguardStart() {}
void Customization::randomCustFormsNormal() {}
void Customization::randomCustFormsTournament() {}

// A frame later, so that the menu has finished setting up the mode (the computer match sets its flag after
// opening the shop); a panel closed meanwhile (the back key, a direct press) is left alone.
Sequence Customization::acceptShop() {
    co_await nextFrame();
    MainScript* m = main();
    if (m && m->redCostimizeEnable)
        if (MainMenuScript* mm = menu()) mm->readyToGoMatchSettingsScreen();
}

Sequence Customization::acceptMatchSettings() {
    co_await nextFrame();
    MainScript* m = main();
    if (m && m->matchSettingsEnable)
        if (MainMenuScript* mm = menu()) mm->StartAfterMatchSettings();
}

MainScript* Customization::main() const {
    GameObject* o = scene().findIncludingInactive(MainScript::kObjectName);
    return o ? o->getComponent<MainScript>() : nullptr;
}

MainMenuScript* Customization::menu() const {
    GameObject* o = scene().findIncludingInactive(MainMenuScript::kObjectName);
    return o ? o->getComponent<MainMenuScript>() : nullptr;
}

} // namespace wb
