// The uniform shop on the real scene: what a first launch, a developer run and a second launch find;
// browsing with wrap-around and its counters; buying at exactly the price, with too little, and for one
// role opening the uniform for all four; settling browsed against worn on a tab change; accepting and
// cancelling the customize panel on their timeline; the match settings panel's buttons and its slide; and
// the back key at each step of the set-up.
#include "economy/Customization.h"

#include "economy/ShopFixture.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"

#include <string>
#include <vector>

using namespace wb;
using keys::Role;
using keys::Side;

namespace {

using C = Customization;

/// What tells the four roles apart in these tests.
struct RoleCase {
    const char* name;
    void (C::*tab)();
    void (C::*right)();
    void (C::*left)();
    void (C::*buy)();
    // Browsed follows the arrows, while worn changes when a uniform is bought or settled on. A tab
    // change brings the two together again.
    keys::IntKey worn, browsed;
    const char* model;  // the preview model
    const char* player; // the match figure
    const char* counter;
    const char* buyButton;
    const char* price;
    bool red;
};

// Tests address rows by number: row 0 is Blue's keeper and row 2 is Red's, so the order must stay.
const RoleCase kRoles[] = {
    {"bluepivot", &C::bluepivot, &C::bluepivotRight, &C::bluepivotLeft, &C::BuyFormbluepivot,
     keys::siraBluePivot, keys::siraBluePivot2, "dummybluepivot_", "BluePlayer1", "bluepivot_Counterform",
     "BUYCURRENTFORMbluepivot", "priceBUYCURRENTFORMbluepivot", false},
    {"blueguard", &C::blueguard, &C::blueguardRight, &C::blueguardLeft, &C::BuyFormblueguard,
     keys::siraBlueGuard, keys::siraBlueGuard2, "dummyblueguard_", "BluePlayer2", "blueguard_Counterform",
     "BUYCURRENTFORMblueguard", "priceBUYCURRENTFORMblueguard", false},
    {"redpivot", &C::redpivot, &C::redpivotRight, &C::redpivotLeft, &C::BuyFormredpivot, keys::siraRedPivot,
     keys::siraRedPivot2, "dummyredpivot_", "RedPlayer1", "redpivot_Counterform", "BUYCURRENTFORMredpivot",
     "priceBUYCURRENTFORMredpivot", true},
    {"redguard", &C::redguard, &C::redguardRight, &C::redguardLeft, &C::BuyFormredguard, keys::siraRedGuard,
     keys::siraRedGuard2, "dummyredguard_", "RedPlayer2", "redguard_Counterform", "BUYCURRENTFORMredguard",
     "priceBUYCURRENTFORMredguard", true},
};

const Side kSides[] = {Side::Blue, Side::Red};
const Role kKeyRoles[] = {Role::Pivot, Role::Guard};

class Shop : public wb::testing::ShopFixture {
protected:
    // Gives the sprite name of uniform n. Red's 0 is Red_forma1, and from 1 on Red shares Blue's
    // names, so redguard with 5 gives Blue_forma5.
    std::string uniform(const RoleCase& r, int n) {
        if (n == 0 && r.red) return "Red_forma1";
        return "Blue_forma" + std::to_string(n);
    }
    /// The role's browsed uniform is n and the buttons say whether it can be worn.
    void expectBrowsing(const RoleCase& r, int n, bool locked) {
        // The places that must agree are the stored index, the match figure, the preview model
        // with its picture, the counter and the buttons. The match figure follows the browsing
        // too, before anything is bought.
        EXPECT_EQ(keys::get(store(), r.browsed), n);
        EXPECT_EQ(uniformOf(r.player), uniform(r, n));
        EXPECT_EQ(uniformOf(r.model), uniform(r, n));
        EXPECT_EQ(pictureOf(r.model), "preview_" + uniform(r, n)) << "the picture keeps in step";
        // The counter starts at 1 and the index at 0, so uniform 39 reads 40 / 40.
        EXPECT_EQ(text(r.counter), std::to_string(n + 1) + " / 40");
        EXPECT_EQ(shown(r.buyButton), locked);
        // Which start button shows depends on the set-up, one player or two, so either of them
        // counts as READY.
        const bool ready = shown("oneplayerStartButton") || shown("twoplayersStartButton");
        EXPECT_EQ(ready, !locked) << "READY only while every role wears an open uniform";
    }
    /// Uniform n opened by a purchase for every role, as a player who bought it earlier.
    void ownUniform(int n) {
        for (Side s : kSides)
            for (Role r : kKeyRoles)
                store().setInt(keys::formalarLockStatus(s, r, n), 0);
        // The shop keeps a loaded copy of the locks in these arrays, so both the keys and the copy
        // have to be written. An open uniform is 0 in the store and false here.
        for (auto* locks : {&shop->formalarLockStatusBluePivot, &shop->formalarLockStatusBlueGuard,
                            &shop->formalarLockStatusRedPivot, &shop->formalarLockStatusRedGuard})
            (*locks)[static_cast<std::size_t>(n)] = false;
    }
};

TEST_F(Shop, AFreshInstallWearsUniformZeroEverywhereWithOneToThirtyNineLockedAndOneHundredFiftyGold) {
    EXPECT_EQ(balance(), 150);
    EXPECT_EQ(keys::get(store(), keys::firstLogin), 1);
    EXPECT_EQ(text("goldLabel"), "150");
    EXPECT_EQ(text("powerUpText"), "ON");
    EXPECT_EQ(text("weatherText"), "NORMAL");
    // Applies the stored settings to the match itself; the labels checked above are just the
    // shop's side of them.
    m->matchSettingsInitialize();
    EXPECT_TRUE(m->powerUps);
    EXPECT_EQ(m->weatherStatus_, "");
    EXPECT_FALSE(m->rainObj->activeSelf() || m->snowObj->activeSelf());
    // 2 sides, 2 roles and 40 uniforms make 160 lock keys, and each one is read: 0 for uniform 0
    // and 1 for the other 39.
    for (Side s : kSides)
        for (Role r : kKeyRoles)
            for (int n = 0; n < 40; ++n)
                EXPECT_EQ(lockKey(s, r, n), n == 0 ? 0 : 1) << n;
    for (const RoleCase& r : kRoles) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(keys::get(store(), r.worn), 0);
        EXPECT_EQ(uniformOf(r.player), uniform(r, 0));
        EXPECT_EQ(uniformOf(r.model), uniform(r, 0));
        EXPECT_EQ(text(r.counter), "1 / 40");
    }
    EXPECT_TRUE(shop->formalarLockStatusRedGuard[39] && !shop->formalarLockStatusRedGuard[0]);
    // Red's uniform 0 is its own; from 1 on both sides look the same.
    ASSERT_EQ(shop->customizeRange, 40);
    ASSERT_EQ(shop->Red_formalar.size(), 40u);
    EXPECT_EQ(shop->Red_formalar[0], "Red_forma1");
    for (int k = 1; k < 40; ++k)
        EXPECT_EQ(shop->Red_formalar[static_cast<std::size_t>(k)],
                  shop->Blue_formalar[static_cast<std::size_t>(k)]);
    EXPECT_EQ(keys::get(store(), keys::siraCustomizePanel), 0);
}

class DeveloperRun : public Shop {
    void prepare(SettingsStore& s) override {
        // The Editor platform is what makes this a developer run, where the start grants 1500000
        // gold instead of 150.
        scene.addSystem<Application>().setPlatform(Application::Platform::Editor);
        keys::set(s, keys::powerUpStatus, 1); // as the headless runner keeps power-ups off
    }
};

TEST_F(DeveloperRun, StartsWithGoldForEveryUniformAndKeepsTheStoredMatchSettings) {
    EXPECT_EQ(balance(), 1500000);
    EXPECT_EQ(keys::get(store(), keys::firstLogin), 1);
    EXPECT_EQ(keys::get(store(), keys::powerUpStatus), 1) << "a first launch leaves the settings stored";
    // For power-ups a stored 0 means on and 1 means off, so the kept 1 shows as OFF.
    EXPECT_EQ(text("powerUpText"), "OFF");
}

class SecondLaunch : public Shop {
protected:
    void prepare(SettingsStore& s) override {
        // The mark of an earlier first launch, which keeps the balance and the locks below from
        // being replaced by the defaults.
        keys::set(s, keys::firstLogin, 1);
        keys::set(s, keys::currentGold, 777);
        for (Side side : kSides)
            for (Role role : kKeyRoles)
                for (int n = 0; n < 40; ++n)
                    s.setInt(keys::formalarLockStatus(side, role, n), n == 0 || n == 5 ? 0 : 1);
        keys::set(s, keys::siraBlueGuard, 5);
        keys::set(s, keys::powerUpStatus, 1);
        keys::set(s, keys::weatherStatus, 2);
        keys::set(s, keys::siraCustomizePanel, 3);
    }
};

TEST_F(SecondLaunch, KeepsTheBalanceAndLocksLoadsTheLocksAndWearsWhatWasWorn) {
    EXPECT_EQ(balance(), 777);
    EXPECT_EQ(text("goldLabel"), "777");
    EXPECT_EQ(lockKey(Side::Red, Role::Guard, 5), 0);
    EXPECT_EQ(lockKey(Side::Blue, Role::Pivot, 7), 1);
    EXPECT_FALSE(shop->formalarLockStatusBluePivot[5]) << "loaded from the store";
    EXPECT_TRUE(shop->formalarLockStatusBluePivot[7]);
    EXPECT_EQ(uniformOf("BluePlayer2"), "Blue_forma5");
    EXPECT_EQ(text("blueguard_Counterform"), "6 / 40");
    EXPECT_EQ(text("powerUpText"), "OFF");
    EXPECT_EQ(text("weatherText"), "SNOW");
    EXPECT_EQ(keys::get(store(), keys::siraCustomizePanel), 0) << "every start opens on Blue's keeper";

    // An owned uniform is worn without a purchase.
    menu->onePlayerStart();
    // The browsed index is written directly to save the presses: one step right from 4 lands on 5,
    // which is open, so no buy button shows.
    keys::set(store(), keys::siraBluePivot2, 4);
    shop->bluepivotRight();
    expectBrowsing(kRoles[0], 5, false);
}

// A damaged or hand-edited file whose first-launch marks hold texts: the progress stays, no defaults run.
class MarksOfTheWrongType : public SecondLaunch {
    void prepare(SettingsStore& s) override {
        // The base class writes the whole saved game first, and the marks are overwritten after
        // it. In the other order firstLogin would be set back to a number.
        SecondLaunch::prepare(s);
        // setString() with the key's bare name goes around the typed keys, so a key meant for an
        // integer can hold a text.
        s.setString(keys::firstLogin.name, "1");
        s.setString(keys::firstStartStatus.name, "yes");
        keys::set(s, keys::twoButtonsToggleStatus, 0);
    }
};

TEST_F(MarksOfTheWrongType, RunNoFirstLaunchOverThePlayersGoldLocksAndSettings) {
    EXPECT_EQ(balance(), 777) << "not the first launch's 150";
    EXPECT_EQ(lockKey(Side::Red, Role::Guard, 5), 0) << "a bought uniform stays open";
    EXPECT_FALSE(shop->formalarLockStatusBluePivot[5]);
    gameSeconds(3); // past the match controller's start-up
    EXPECT_EQ(keys::get(store(), keys::twoButtonsToggleStatus), 0) << "the control setting stays";
}

TEST_F(Shop, BrowsingWrapsBothWaysAndShowsTheBuyButtonWithThePriceOfALockedUniform) {
    menu->onePlayerStart();
    // redCostimizeEnable is on while the shop is open, also for a one-player set-up that dresses
    // Blue.
    EXPECT_TRUE(m->redCostimizeEnable);
    EXPECT_TRUE(shown("bluepivotTab") && shown("blueguardTab"));
    EXPECT_FALSE(shown("redpivotTab") || shown("redguardTab")) << "a one-player set-up dresses Blue";
    EXPECT_TRUE(shown("oneplayerStartButton"));
    EXPECT_FALSE(shown("twoplayersStartButton"));
    EXPECT_EQ(text("customizemainlabel"), "GOAL KEEPER");

    const RoleCase& keeper = kRoles[0];
    shop->bluepivotRight();
    expectBrowsing(keeper, 1, true);
    // formaFiyatListesiGold holds the prices as texts, as the label shows them;
    // formaFiyatListesiGoldint holds the parsed numbers that a payment is checked against.
    EXPECT_EQ(text(keeper.price), shop->formaFiyatListesiGold[1]);
    EXPECT_EQ(text(keeper.price), "100") << "uniform 1 is within a first launch's gold";
    for (const RoleCase& other : {kRoles[1], kRoles[2], kRoles[3]})
        EXPECT_FALSE(shown(other.buyButton)) << other.name;
    // From here the index goes 1, 0, 39, 0: left from the first uniform wraps to the last, and
    // right from the last wraps to the first.
    shop->bluepivotLeft();
    expectBrowsing(keeper, 0, false);
    shop->bluepivotLeft();
    expectBrowsing(keeper, 39, true);
    EXPECT_EQ(text(keeper.price), shop->formaFiyatListesiGold[39]);
    shop->bluepivotRight();
    expectBrowsing(keeper, 0, false);
    // A browsed index that is no uniform starts again at an end.
    keys::set(store(), keeper.browsed, 57);
    // 57 lies above the range, so right goes to 0 and not to 58. Below, left from -3 goes to 39 in
    // the same way.
    shop->bluepivotRight();
    expectBrowsing(keeper, 0, false);
    keys::set(store(), keeper.browsed, -3);
    shop->bluepivotLeft();
    expectBrowsing(keeper, 39, true);

    // The two-player set-up opens on Red's keeper with all four tabs, on Red's background.
    shop->closeCustomize();
    gameSeconds(0.3);
    menu->twoPlayerStart();
    EXPECT_TRUE(shown("redpivotTab") && shown("redguardTab") && shown("bluepivotTab"));
    EXPECT_TRUE(shown("BackgroundRed"));
    EXPECT_FALSE(shown("BackgroundBlue"));
    EXPECT_TRUE(shown("dummyredpivot"));
    EXPECT_FALSE(shown("dummybluepivot"));
    EXPECT_TRUE(shown("twoplayersStartButton"));
    shop->redpivotRight();
    expectBrowsing(kRoles[2], 1, true);
    shop->redpivotLeft();
    expectBrowsing(kRoles[2], 0, false);
    // Spelled out, since expectBrowsing() takes the name from uniform() and a wrong rule there
    // could go unseen.
    EXPECT_EQ(uniformOf("RedPlayer1"), "Red_forma1");
}

TEST_F(Shop, APurchaseAtExactlyThePriceLeavesNothingAndOpensTheUniformForAllFourRoles) {
    // Uniform 1 costs 100, so this is the edge where the balance is just enough.
    setBalance(100);
    menu->onePlayerStart();
    shop->bluepivotRight();
    log::LogCapture log;
    shop->BuyFormbluepivot();
    EXPECT_TRUE(log.contains("buy with gold"));
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(text("goldLabel"), "0");
    // Counts payments and not gold: 1 after paying 100, and 2 after the second purchase below.
    EXPECT_EQ(coins->spent, 1);
    EXPECT_EQ(keys::get(store(), keys::siraBluePivot), 1) << "bought is worn";
    for (Side s : kSides)
        for (Role r : kKeyRoles)
            EXPECT_EQ(lockKey(s, r, 1), 0);
    // The loaded copy of the locks has to open together with the stored keys; a role other than
    // the buyer's is checked for it.
    EXPECT_FALSE(shop->formalarLockStatusRedGuard[1]);
    expectBrowsing(kRoles[0], 1, false);

    // Bought as Blue's striker, uniform 5 is open on every tab.
    setBalance(1000);
    // Read from the parsed list, so a new price keeps the test valid as long as 1000 gold covers
    // it.
    const int price5 = shop->formaFiyatListesiGoldint[5];
    shop->blueguard();
    keys::set(store(), keys::siraBlueGuard2, 4);
    shop->blueguardRight();
    shop->BuyFormblueguard();
    EXPECT_EQ(balance(), 1000 - price5);
    // Goes through all four tabs although the set-up is for one player, and presses buy on the
    // open uniform each time. The balance after the loop would be lower if one of those presses
    // had paid.
    for (const RoleCase& r : kRoles) {
        SCOPED_TRACE(r.name);
        (shop->*r.tab)();
        // Set after the tab press, as a tab change can rewrite a browsed key.
        keys::set(store(), r.browsed, 4);
        (shop->*r.right)();
        expectBrowsing(r, 5, false);
        (shop->*r.buy)();
    }
    EXPECT_EQ(balance(), 1000 - price5) << "an open uniform is never paid for again";
    EXPECT_EQ(coins->spent, 2);
}

TEST_F(Shop, TooLittleGoldOpensTheShopsGoldPanelAndChangesNothing) {
    setBalance(99);
    menu->onePlayerStart();
    shop->bluepivotRight();
    log::LogCapture log;
    shop->BuyFormbluepivot();
    EXPECT_TRUE(log.contains("no money"));
    // The refused purchase ends by opening the gold panel, and the checks below show that balance,
    // payments, lock and worn uniform are as before.
    EXPECT_TRUE(m->insufficientGoldFormOpenFlag);
    EXPECT_EQ(balance(), 99);
    EXPECT_EQ(coins->spent, 0);
    EXPECT_EQ(lockKey(Side::Blue, Role::Pivot, 1), 1);
    EXPECT_EQ(keys::get(store(), keys::siraBluePivot), 0);
    expectBrowsing(kRoles[0], 1, true); // the browsed uniform stays on the preview
}

TEST_F(Shop, APriceTextThatIsNoWholeNumberLeavesItsUniformUnbuyable) {
    // Digits followed by a letter: the text must be refused as a whole and not read as 12.
    shop->formaFiyatListesiGold[3] = "12a";
    shop->formaFiyatListesiGold[4] = "-5";
    shop->formaFiyatListesiGold[5] = "";
    // Above 2147483647, the largest value of a 32-bit int, so it must be refused and not cut down
    // to some smaller price.
    shop->formaFiyatListesiGold[6] = "99999999999";
    log::LogCapture log;
    shop->awake(); // the prices are parsed again
    for (int n : {3, 4, 5, 6}) {
        EXPECT_EQ(shop->formaFiyatListesiGoldint[static_cast<std::size_t>(n)], Customization::kUnbuyable)
            << n;
        const std::string says = "uniform " + std::to_string(n) + " has the price";
        int lines = 0;
        // Adds 1 for each line with that text. The expected total of 1 means that a bad price is
        // reported, and not more than once.
        for (const std::string& line : log.lines())
            lines += line.find(says) != std::string::npos;
        EXPECT_EQ(lines, 1) << n;
    }
    // Bad prices must not stop the parsing: uniform 7, right after the four bad ones, still gets
    // its own.
    EXPECT_EQ(shop->formaFiyatListesiGoldint[7], 400);
    setBalance(5000);
    menu->onePlayerStart();
    keys::set(store(), keys::siraBluePivot2, 2);
    shop->bluepivotRight();
    shop->BuyFormbluepivot();
    EXPECT_EQ(balance(), 5000) << "nothing paid";
    EXPECT_EQ(lockKey(Side::Blue, Role::Pivot, 3), 1) << "nothing given away";
    expectBrowsing(kRoles[0], 3, true);
}

TEST_F(Shop, ATabChangePutsBackTheWornUniformOverALockedOneAndTakesAnOpenOne) {
    ownUniform(3);
    menu->onePlayerStart();
    shop->bluepivotRight(); // uniform 1, locked
    // Leaving the keeper's tab settles that role. Uniform 1 is locked, so the browsed index and
    // both figures return to uniform 0, and READY shows again.
    shop->blueguard();
    EXPECT_EQ(keys::get(store(), keys::siraBluePivot2), 0) << "browsed falls back to worn";
    EXPECT_EQ(keys::get(store(), keys::siraBluePivot), 0);
    EXPECT_EQ(uniformOf("BluePlayer1"), "Blue_forma0");
    EXPECT_EQ(uniformOf("dummybluepivot_"), "Blue_forma0");
    EXPECT_FALSE(shown("BUYCURRENTFORMbluepivot")) << "nothing is for sale on the other tab";
    EXPECT_TRUE(shown("oneplayerStartButton"));
    EXPECT_TRUE(shown("dummyblueguard") && !shown("dummybluepivot"));
    EXPECT_EQ(text("customizemainlabel"), "STRIKER");
    auto alphaOf = [&](const char* tab) { return object(tab).getComponent<ui::Widget>()->alpha(); };
    EXPECT_FLOAT_EQ(alphaOf("blueguardTab"), 1) << "the open tab stands out";
    EXPECT_LT(alphaOf("bluepivotTab"), 1);

    // Passes the locked uniforms 1 and 2 on the way. Stepping over them does no harm, as settling
    // waits for the tab change.
    for (int i = 0; i < 3; ++i)
        shop->blueguardRight(); // uniform 3, owned
    shop->bluepivot();
    EXPECT_EQ(keys::get(store(), keys::siraBlueGuard), 3) << "an open browsed uniform becomes worn";
    EXPECT_EQ(uniformOf("BluePlayer2"), "Blue_forma3");
    EXPECT_EQ(text("blueguard_Counterform"), "4 / 40");
}

TEST_F(Shop, ReadyTakesTheBrowsedUniformsAndTheShopFadesOutForTwoTenthsOfASecond) {
    ownUniform(2);
    menu->onePlayerStart();
    shop->bluepivotRight();
    shop->bluepivotRight();
    // Accepting settles the uniforms and clears the flag at once, while the panel stays active for
    // the fade. At 0.15 s it is still there, and at 0.25 s it is gone.
    menu->readyToGoMatchSettingsScreen();
    EXPECT_FALSE(m->redCostimizeEnable);
    EXPECT_EQ(keys::get(store(), keys::siraBluePivot), 2);
    EXPECT_EQ(uniformOf("BluePlayer1"), "Blue_forma2");
    EXPECT_FALSE(shown("dummybluepivot") || shown("bluepivotTab"));
    gameSeconds(0.15);
    EXPECT_TRUE(object("blueCustPanel").activeSelf());
    gameSeconds(0.1);
    EXPECT_FALSE(object("blueCustPanel").activeSelf());

    // The match settings have slid in over 0.35 s.
    EXPECT_TRUE(m->matchSettingsEnable);
    GameObject& settingsPanel = object("MatchSettingsPanel");
    EXPECT_TRUE(settingsPanel.activeSelf());
    // 0.15 + 0.1 + 0.15 = 0.4 s have passed since READY, so the 0.35 s slide is over and the final
    // alpha and position can be compared.
    gameSeconds(0.15);
    EXPECT_FLOAT_EQ(settingsPanel.getComponent<ui::Widget>()->alpha(), 1);
    EXPECT_EQ(settingsPanel.transform().localPosition(), Customization::kMatchSettingsShown);

    // START plays the match; the panel goes 0.3 s later.
    object("matchSettingsStartButton").getComponent<ui::Button>()->click();
    EXPECT_TRUE(m->_1player);
    EXPECT_FALSE(m->matchSettingsEnable);
    gameSeconds(0.25);
    EXPECT_TRUE(settingsPanel.activeSelf());
    gameSeconds(0.1);
    EXPECT_FALSE(settingsPanel.activeSelf());
}

TEST_F(Shop, TheBackKeyCancelsTheShopAndReturnsFromTheMatchSettingsToIt) {
    ownUniform(2);
    menu->onePlayerStart();
    shop->bluepivotRight();
    shop->bluepivotRight(); // open, but not taken yet
    // press() without an argument is the back key.
    press();
    EXPECT_FALSE(m->redCostimizeEnable);
    // Uniform 2 is owned, so READY or a tab change would have made it worn; cancelling keeps
    // uniform 0.
    EXPECT_EQ(keys::get(store(), keys::siraBluePivot), 0) << "cancelling drops what was browsed";
    EXPECT_EQ(uniformOf("BluePlayer1"), "Blue_forma0");
    gameSeconds(0.25);
    EXPECT_FALSE(object("blueCustPanel").activeSelf());
    EXPECT_TRUE(object("MainMenuButtonsPanel").activeSelf());
    EXPECT_FALSE(m->_1player || m->_2players);

    // Match settings → back → the shop of the same set-up again, by the key or the panel's back button.
    for (bool button : {false, true}) {
        SCOPED_TRACE(button ? "back button" : "back key");
        gameSeconds(2); // the ready button's spam guard
        menu->twoPlayerStart();
        menu->readyToGoMatchSettingsScreen();
        gameSeconds(0.4);
        ASSERT_TRUE(m->matchSettingsEnable);
        if (button)
            object("matchSettingsBackButton").getComponent<ui::Button>()->click();
        else
            press();
        EXPECT_FALSE(m->matchSettingsEnable);
        EXPECT_TRUE(m->redCostimizeEnable) << "the shop is open again";
        // 2 is Red's keeper, where the two-player set-up opens; 0 would be Blue's.
        EXPECT_EQ(keys::get(store(), keys::siraCustomizePanel), 2);
        gameSeconds(0.4);
        EXPECT_FALSE(object("MatchSettingsPanel").activeSelf());
        EXPECT_TRUE(object("blueCustPanel").activeSelf());
        EXPECT_TRUE(shown("redpivotTab") && shown("dummyredpivot"));
        press();
        gameSeconds(0.3);
    }
}

TEST_F(Shop, TheBackKeyClosesAnAppearancePanelOverTheShopFirstAndYAcceptsTheShop) {
    menu->onePlayerStart();
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "Red" : "Blue");
        red ? shop->RedCustomPanelIn() : shop->BlueCustomPanelIn();
        gameSeconds(0.4);
        press();
        // Red's appearance panel and the shop share this flag. With no shop open, closing the
        // panel clears it; here it has to stay on, or the shop would count as closed.
        EXPECT_TRUE(m->redCostimizeEnable) << "the shop stays open under it";
        EXPECT_FALSE(m->blueCostimizeEnable);
        gameSeconds(0.4);
        EXPECT_FALSE(object(red ? "RedCustomizePanelObj" : "BlueCustomizePanelObj").activeSelf());
        EXPECT_TRUE(object("blueCustPanel").activeSelf());
    }
    shop->RedCustomPanelIn();
    // Y accepts the shop even with Red's panel open over it: the shared flag goes off, and both
    // panels are gone after 0.4 s.
    press(MatchKeys::Key::Y);
    EXPECT_FALSE(m->redCostimizeEnable);
    gameSeconds(0.4);
    EXPECT_FALSE(object("RedCustomizePanelObj").activeSelf() || object("blueCustPanel").activeSelf());
}

TEST_F(Shop, ThePowerUpAndWeatherButtonsStepThroughTheirValuesAndLeaveAnUnknownOneAlone) {
    // Each row names a button and the whole state after it: the stored numbers, the labels and
    // what the match uses. Weather 0, 1 and 2 are NORMAL, RAIN and SNOW.
    struct Step {
        void (C::*button)();
        int power, weather;
        const char *powerText, *weatherText;
        bool powerUps, rain, snow;
    } steps[] = {
        {&C::powerUpButtonRight, 1, 0, "OFF", "NORMAL", false, false, false},
        {&C::powerUpButtonLeft, 0, 0, "ON", "NORMAL", true, false, false},
        {&C::WeatherButtonRight, 0, 1, "ON", "RAIN", true, true, false},
        {&C::WeatherButtonRight, 0, 2, "ON", "SNOW", true, false, true},
        {&C::WeatherButtonRight, 0, 0, "ON", "NORMAL", true, false, false},
        {&C::WeatherButtonLeft, 0, 2, "ON", "SNOW", true, false, true},
        {&C::WeatherButtonLeft, 0, 1, "ON", "RAIN", true, true, false},
        {&C::WeatherButtonLeft, 0, 0, "ON", "NORMAL", true, false, false},
    };
    m->powerUps = true;
    // The rows build on one another, starting from power-ups on and normal weather, so they cannot
    // be reordered. Weather right runs 0, 1, 2, 0, and left runs back 0, 2, 1, 0.
    for (const Step& s : steps) {
        (shop->*s.button)();
        EXPECT_EQ(keys::get(store(), keys::powerUpStatus), s.power);
        EXPECT_EQ(keys::get(store(), keys::weatherStatus), s.weather);
        EXPECT_EQ(text("powerUpText"), s.powerText);
        EXPECT_EQ(text("weatherText"), s.weatherText);
        EXPECT_EQ(m->powerUps, s.powerUps);
        EXPECT_EQ(m->rainObj->activeSelf(), s.rain);
        EXPECT_EQ(m->snowObj->activeSelf(), s.snow);
    }

    // Values the buttons do not know stay as they are, and so do the labels and the match's weather.
    shop->WeatherButtonRight(); // rain
    // Written straight to the store, so the labels and the match still show rain and power-ups on
    // from the buttons pressed before.
    keys::set(store(), keys::weatherStatus, 7);
    keys::set(store(), keys::powerUpStatus, 4);
    for (auto button : {&C::WeatherButtonRight, &C::WeatherButtonLeft, &C::powerUpButtonRight,
                        &C::backgroundButtonRight, &C::backgroundButtonLeft}) {
        // Compares the whole store, so a button that turned 7 or 4 into a known value, or wrote
        // some other key, would fail.
        const auto before = store().entries();
        (shop->*button)();
        EXPECT_EQ(store().entries(), before);
        EXPECT_EQ(text("weatherText"), "RAIN");
        EXPECT_EQ(text("powerUpText"), "ON");
        EXPECT_EQ(m->weatherStatus_, "rain");
        EXPECT_TRUE(m->rainObj->activeSelf());
        EXPECT_TRUE(m->powerUps);
    }
}

} // namespace

namespace {

TEST_F(Shop, YOnALockedUniformPutsBackTheWornOneAndChargesNothingYOnAnOpenOneWearsIt) {
    ownUniform(2);
    // More than enough for uniform 1 at 100, so the unchanged balance shows that Y does not buy.
    setBalance(5000);
    menu->onePlayerStart();
    shop->bluepivotRight(); // uniform 1: locked
    // Y settles the browsed uniform as a tab change does, so the locked one gives way to the worn
    // one.
    press(MatchKeys::Key::Y);
    EXPECT_FALSE(m->redCostimizeEnable) << "Y accepts the shop";
    EXPECT_EQ(keys::get(store(), keys::siraBluePivot), 0) << "a locked uniform is never worn";
    EXPECT_EQ(keys::get(store(), keys::siraBluePivot2), 0);
    EXPECT_EQ(lockKey(keys::Side::Blue, keys::Role::Pivot, 1), 1);
    EXPECT_EQ(balance(), 5000);
    EXPECT_EQ(uniformOf("BluePlayer1"), "Blue_forma0");

    gameSeconds(0.4);
    menu->onePlayerStart();
    // Browsing starts from uniform 0 again, as Y put the browsed index back. Two steps pass the
    // locked 1 and reach the open 2.
    shop->bluepivotRight();
    shop->bluepivotRight(); // uniform 2: open
    press(MatchKeys::Key::Y);
    EXPECT_EQ(keys::get(store(), keys::siraBluePivot), 2);
    EXPECT_EQ(uniformOf("BluePlayer1"), "Blue_forma2");
}

} // namespace
