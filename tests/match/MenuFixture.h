#pragma once
// The real match scene with listening stand-ins for the subsystems that pause, the back key and the menu hand
// over to (gold, cups, online, the shop, advertisements, sounds), an application that can be told to quit,
// and the back key and Y pressed the way the input system hands them in.

#include "ads/adsManager.h"
#include "ai/Player_AI.h"
#include "economy/Customization.h"
#include "economy/GoldRewards.h"
#include "economy/LocalDateTime.h"
#include "match/MainScript.h"
#include "match/MatchKeys.h"
#include "menus/MainMenuScript.h"
#include "menus/effectController.h"
#include "online/MultiplayerMatch.h"
#include "persistence/Keys.h"
#include "platform/app/Application.h"
#include "platform/ui/Widget.h"
#include "support/MatchSceneFixture.h"
#include "tournaments/CupTournaments.h"

#include <string>
#include <utility>
#include <vector>

namespace wb::testing {

struct HeardGold : GoldRewards {
    Heard* heard = nullptr;
    Sequence gainGoldAnimDailyRew(int amounth) override {
        heard->add("gainGoldAnimDailyRew " + std::to_string(amounth));
        co_return;
    }
    void dailyRewPanelOpen() override { heard->add("dailyRewPanelOpen"); }
    void dailyRewPanelClose() override {
        heard->add("dailyRewPanelClose");
        GoldRewards::dailyRewPanelClose();
    }
    void inGoldPanelClose() override { heard->add("inGoldPanelClose"); }
    void insuffGold_formClose() override { heard->add("insuffGold_formClose"); }
    void insuffGoldClose() override { heard->add("insuffGoldClose"); }
    void requestVideoAdsFunc() override { heard->add("requestVideoAdsFunc"); }
};
struct HeardCups : CupTournaments {
    Heard* heard = nullptr;
    void youCantRestartClose() override { heard->add("youCantRestartClose"); }
    void tournamentSureQuitOpen() override { heard->add("tournamentSureQuitOpen"); }
    void tournamentSureQuitClose() override { heard->add("tournamentSureQuitClose"); }
    void amateurNeedClose() override { heard->add("amateurNeedClose"); }
    void seniorNeedClose() override { heard->add("seniorNeedClose"); }
    void FixturClose() override { heard->add("FixturClose"); }
    void chooseCountryClose() override { heard->add("chooseCountryClose"); }
};
struct HeardOnline : MultiplayerMatch {
    Heard* heard = nullptr;
    void startnetworkControl() override { heard->add("startnetworkControl"); }
    void firstRegisterClose() override { heard->add("firstRegisterClose"); }
    void leaderBoardFullMenuOut() override { heard->add("leaderBoardFullMenuOut"); }
    void RematchRequestMenuOut() override { heard->add("RematchRequestMenuOut"); }
    void MuliplayerMenuOut() override { heard->add("MuliplayerMenuOut"); }
    void connectionErrorFirstOut() override { heard->add("connectionErrorFirstOut"); }
    void firstconnectionErrorFirstOut() override { heard->add("firstconnectionErrorFirstOut"); }
    void serverErrorOccurredFirstOut() override { heard->add("serverErrorOccurredFirstOut"); }
    void openRoomsButtonOut() override { heard->add("openRoomsButtonOut"); }
    void openBigLeaderBoardButtonOut() override { heard->add("openBigLeaderBoardButtonOut"); }
};
/// The game's shop, with the scene references the build gave it, heard.
struct HeardShop : Customization {
    explicit HeardShop(const Customization& built) : Customization(built) {}
    Heard* heard = nullptr;
    void openCustomize() override {
        heard->add("openCustomize");
        Customization::openCustomize();
    }
    void successcloseCustomize() override {
        heard->add("successcloseCustomize");
        Customization::successcloseCustomize();
    }
    void closeCustomize() override {
        heard->add("closeCustomize");
        Customization::closeCustomize();
    }
    void MatchSettingsPanelPanelIn() override {
        heard->add("MatchSettingsPanelPanelIn");
        Customization::MatchSettingsPanelPanelIn();
    }
    void MatchSettingsPanelPanelOut() override {
        heard->add("MatchSettingsPanelPanelOut");
        Customization::MatchSettingsPanelPanelOut();
    }
    void randomCustFormsNormal() override { heard->add("randomCustFormsNormal"); }
    void randomCustFormsTournament() override { heard->add("randomCustFormsTournament"); }
};
class MenuFixture : public MatchSceneFixture {
protected:
    MainScript* m = nullptr;
    MainMenuScript* menu = nullptr;
    HeardShop* shop = nullptr;

    void SetUp() override {
        scene.addSystem<Application>();
        prepareStore(scene.settings());
        loadMatchScene([this](Scene& s) { listenIn(s); });
        m = object("MainObj").getComponent<MainScript>();
        menu = m->mainMenu();
        driver.frames(10); // past the start-up sequence
        heard.calls.clear();
    }
    virtual void prepareStore(SettingsStore& store) {
        // Not a first launch, and today's daily reward taken: the calendar does not open by itself.
        keys::set(store, keys::firstOpenForDailyRew, 1);
        keys::set(store, keys::lastRewardTime, LocalDateTime::now().toRoundTrip());
    }

    void listenIn(Scene& s) {
        auto& main = *s.findIncludingInactive("MainObj")->getComponent<MainScript>();
        GameObject& mainObj = main.gameObject();
        main.goldRewards = listen(mainObj.addComponent<HeardGold>());
        main.cupTournaments = listen(mainObj.addComponent<HeardCups>());
        main.multiplayerMatch = listen(mainObj.addComponent<HeardOnline>());
        auto* built = mainObj.getComponent<Customization>();
        built->setEnabled(false);
        shop = listen(mainObj.addComponent<HeardShop>(*built));
        main.customization = shop;
        // Found by name: the advertising stand-in moves to an object of its own under the same name.
        GameObject* plugins = s.findIncludingInactive("PluginDeposu");
        plugins->name = "PluginDeposu (silent)";
        plugins->getComponent<Player_AI>()->setEnabled(false);
        GameObject& heardPlugins = s.create("PluginDeposu");
        heardPlugins.addComponent<Player_AI>();
        listen(heardPlugins.addComponent<HeardAds>());
    }
    /// The back key (or Y) goes down, and the frame that sees it runs.
    void press(MatchKeys::Key key = MatchKeys::Key::Back) {
        MatchKeys::of(scene)->press(key);
        driver.frames(1);
    }
    void gameSeconds(double t) { ASSERT_TRUE(driver.advanceGameTime(t)); }
    bool quitRequested() const { return Application::of(scene)->quitRequested(); }
    float alphaOf(const char* name) { return object(name).getComponent<ui::Widget>()->alpha(); }
};

} // namespace wb::testing
