/*
 * Runs a paid knock-out cup in three tiers, with its progress kept in the settings store and the
 * panels, markers and buttons drawn from it. Entering a tier spends the fee, picking a country
 * draws the opponents, and startMatch stores which match is due before handing over to the menu's
 * one-player start. When the match ends, endOfMatch records the result, shows the fixture again
 * and offers the button that fits. A claim pays the gold and clears the tournament's keys
 * together, after which timed sequences take the screens down. The order matters throughout: keys
 * are written first, and the widgets follow from them.
 */
#include "tournaments/CupTournaments.h"

#include "ads/adsManager.h"
#include "economy/GoldRewards.h"
#include "match/MainScript.h"
#include "menus/MainMenuScript.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OperationRegistry.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WidgetTweens.h"

#include <algorithm>

namespace wb {

namespace {

constexpr const char* kSuccessEnd = "successendTournament";
constexpr const char* kLeaveAfterClaim = "leaveAfterClaim";
constexpr const char* kToTheFinal = "startSecondMatchAfterFirstWin";
constexpr float kMenuFadeIn = 0.55f; // s the menu fades back in after a cup match

} // namespace

// Row n - 1 belongs to tier n, and the numbers are matched to Tier's fields by position alone, so
// reordering the fields would silently swap amounts. In the first row the fee is 100, while
// afterSemiLost, afterFinalWon and afterFinalLost are 20, 150 and 100.
const std::array<CupTournaments::Tier, 3>& CupTournaments::tiers() {
    static const std::array<Tier, 3> kTiers = {{
        {100, 250, 100, 25, 20, 150, 100, {0.7294118f, 0.49019608f, 0.07058824f, 1}},
        {300, 600, 300, 60, 50, 500, 300, {0.9843137f, 0.9843137f, 0.9843137f, 1}},
        {800, 1500, 800, 200, 100, 1400, 800, {0.8627451f, 1, 0, 1}},
    }};
    return kTiers;
}

namespace {

/// The cup operations go through the cups the match controller uses now.
CupTournaments* cupsOfMatch(GameObject& o) {
    auto* m = o.getComponent<MainScript>();
    return m ? m->cupTournaments : nullptr;
}

} // namespace

// Buttons name their operation by text, so a string here has to match the authored name exactly.
// The entries capture nothing and receive the cups that cupsOfMatch finds on the MainScript
// object.
const ui::OperationTable<CupTournaments>& CupTournaments::operations() {
    using C = CupTournaments;
    static const ui::Operation<C> kOps[] = {
        {"tournament_1", [](C& c) { c.tournament_1(); }},
        {"tournament_2", [](C& c) { c.tournament_2(); }},
        {"tournament_3", [](C& c) { c.tournament_3(); }},
        {"chooseCountryClose", [](C& c) { c.chooseCountryClose(); }},
        {"fixturBack", [](C& c) { c.fixturBack(); }},
        {"fiksturstartmatch1", [](C& c) { c.fiksturstartmatch1(); }},
        {"fiksturstartmatch2", [](C& c) { c.fiksturstartmatch2(); }},
        {"startSecondMatchAfterFirstWin", [](C& c) { c.startSecondMatchAfterFirstWin(); }},
        {"backMenuafterWinGameButtonFunc", [](C& c) { c.backMenuafterWinGameButtonFunc(); }},
        {"getRewardClaimTournament", [](C& c) { c.getRewardClaimTournament(); }},
        {"getRewardAfterFirstLose", [](C& c) { c.getRewardAfterFirstLose(); }},
        {"getRewardAfterSecondWin", [](C& c) { c.getRewardAfterSecondWin(); }},
        {"getRewardAfterSecondLose", [](C& c) { c.getRewardAfterSecondLose(); }},
        {"amateurNeedClose", [](C& c) { c.amateurNeedClose(); }},
        {"seniorNeedClose", [](C& c) { c.seniorNeedClose(); }},
        {"youCantRestartClose", [](C& c) { c.youCantRestartClose(); }},
        {"tournamentSureQuitClose", [](C& c) { c.tournamentSureQuitClose(); }},
        {"tournamentSureQuitCloseLEAVEGAME", [](C& c) { c.tournamentSureQuitCloseLEAVEGAME(); }},
    };
    static const ui::OperationTable<C> kTable{MainScript::kObjectName, &cupsOfMatch, kOps};
    return kTable;
}

// Tiers count from 1: tier(3) gives the element at index 2. The 0 that the store holds while no
// tournament runs gives null, so callers test the result before using it.
const CupTournaments::Tier* CupTournaments::tier(int n) const {
    return n >= 1 && n <= 3 ? &tiers()[static_cast<std::size_t>(n - 1)] : nullptr;
}

// Looked up anew on each call, on the same game object. It can be null, and callers check for
// that.
MainScript* CupTournaments::main() const {
    return gameObject().getComponent<MainScript>();
}

GoldRewards* CupTournaments::gold() const {
    MainScript* m = main();
    return m ? m->goldRewards : nullptr;
}

// ---- markers and cup buttons ----

void CupTournaments::tournamentCheck() {
    // Rebuilds markers and cup buttons from the stored keys alone, so it can be called after any
    // change of them, whatever the widgets showed before.
    SettingsStore& store = settings();
    MainScript* m = main();
    std::array<ui::Button*, 3> cups{};
    // Without a MainScript the array stays null: the markers are still updated and the cup buttons
    // are passed over.
    if (m) cups = {m->cup1, m->cup2, m->cup3};
    if (keys::get(store, keys::isInTournament) == 0) {
        for (GameObject* marker : inProgressTournament)
            show(marker, false);
        for (ui::Button* cup : cups)
            if (cup) {
                cup->colliderEnabled = true;
                cup->color.a = 1;
            }
        return;
    }
    const int running = keys::get(store, keys::whichTournament);
    // A stored tier outside 1 to 3 leaves the widgets as they are, which also keeps the index
    // running - 1 below within the arrays.
    if (!tier(running)) return;
    // With tier 2 running, i == 1 shows its marker and keeps its cup clickable at full alpha,
    // while cups 1 and 3 drop to 0.3 and take no clicks. The running cup has to stay clickable
    // because it is the way back into the tournament.
    for (int i = 0; i < 3; ++i) {
        show(inProgressTournament[static_cast<std::size_t>(i)], i == running - 1);
        if (ui::Button* cup = cups[static_cast<std::size_t>(i)]) {
            cup->colliderEnabled = i == running - 1;
            cup->color.a = i == running - 1 ? 1.0f : 0.3f;
        }
    }
    show(inProgressTournament[3], true);
}

// ---- entering a tier ----

void CupTournaments::tournament_1() {
    enterTier(1);
}
void CupTournaments::tournament_2() {
    enterTier(2);
}
void CupTournaments::tournament_3() {
    enterTier(3);
}

// One tap has three outcomes: a locked tier opens its information panel, a free player pays and
// goes on to the country panel, and a player already in a tournament returns to the step it had
// reached.
void CupTournaments::enterTier(int n) {
    SettingsStore& store = settings();
    // The locks come first, also while a tournament runs.
    if (n == 2 && keys::get(store, keys::tournament1Completed1Time) != 1) {
        log::debug("amateur tamamla");
        amateurNeedOpen();
        return;
    }
    // Tier 3 asks for tier 2's completion alone; tier 1's key is not looked at here.
    if (n == 3 && keys::get(store, keys::tournament2Completed1Time) != 1) {
        log::debug("senior tamamla");
        seniorNeedOpen();
        return;
    }
    MainMenuScript* menu = main() ? main()->mainMenu() : nullptr;
    if (keys::get(store, keys::isInTournament) == 0) {
        GoldRewards* g = gold();
        const Tier* t = tier(n);
        if (!g || !t) return;
        // The fee and the tournament it opens are one write: a game closed now holds both or neither.
        const bool paid = g->spendGold(t->fee, [&store, n, fee = t->fee] {
            keys::set(store, keys::isInTournament, 1);
            keys::set(store, keys::whichTournament, n);
            // A running sum over tournaments: entering tier 1 and later tier 2 adds 100 and then
            // 300, 400 in all.
            keys::set(store, keys::cupFeesPaid, keys::get(store, keys::cupFeesPaid) + fee);
        });
        if (!paid) {
            g->insuffGoldOpen();
            return;
        }
        // The country panel opens before the mode screen closes, and tournamentCheck comes after
        // the payment because it reads the two keys written with it.
        chooseCountryOpen();
        if (menu) menu->closeTournamentModeScreen();
        tournamentCheck();
        return;
    }
    // From here a tournament is already running, so nothing is charged. The tapped n plays no
    // further part; the stored keys decide what is shown.
    if (menu) menu->closeTournamentModeScreen();
    // The fee may have been paid without a country being picked, for instance when the game was
    // closed in between. The country panel then opens again instead of a fixture without
    // opponents.
    if (keys::get(store, keys::countrySelected) == 1) {
        log::debug("sonradan girdin fikstur acildi");
        FixturStarting();
    } else {
        chooseCountryOpen();
    }
}

// ---- the country ----

void CupTournaments::chooseCountryOpen() {
    if (MainScript* m = main()) openPanel(countrypickPanel, m->inSelectCountryOpenFlag);
}

void CupTournaments::chooseCountryClose() {
    if (MainScript* m = main()) closePanel(countrypickPanel, m->inSelectCountryOpenFlag);
}

void CupTournaments::pickCountry(GameObject& flag) {
    SettingsStore& store = settings();
    // Only a paid tournament without a country draws: a second tap while the panel fades out would draw
    // the fixture again under the player's eyes.
    if (keys::get(store, keys::isInTournament) != 1 || keys::get(store, keys::countrySelected) == 1) return;
    const std::string code = flag.name;
    // A code that is not in countriesIOC keeps the stored index. That index is what drawOpponents
    // excludes, so it is settled before the draw.
    int index = keys::get(store, keys::currentCountryId);
    const auto found = std::find(countriesIOC.begin(), countriesIOC.end(), code);
    if (found != countriesIOC.end()) index = static_cast<int>(found - countriesIOC.begin());
    // The country and its three opponents are written in one transaction, so a country marked as
    // selected has its opponents stored with it.
    store.transaction([&] {
        keys::set(store, keys::currentCountry, code);
        keys::set(store, keys::countrySelected, 1);
        keys::set(store, keys::currentCountryId, index);
        drawOpponents(index);
    });
    chooseCountryClose();
    log::debug("ilk girdin fikstur acildi");
    FixturStarting();
}

void CupTournaments::drawOpponents(int player) {
    // Three distinct countries of the pool, none the player's.
    std::array<int, 3> drawn{};
    // Each slot is drawn again until it differs from the player and from the slots already filled.
    // If the player is 4 and the draws are 7, 7, 4, 2, 9, the result is 7, 2, 9. The search ends
    // at begin() + i, so the zeros in unfilled slots do not rule out country 0. At most three
    // values are ever excluded, fewer than the pool holds, so an acceptable one remains.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        int pick = 0;
        do {
            pick = random().range(0, kOpponentPool);
        } while (pick == player || std::find(drawn.begin(), drawn.begin() + i, pick) != drawn.begin() + i);
        drawn[i] = pick;
    }
    SettingsStore& store = settings();
    // Called from within pickCountry's transaction, which is why there is none here.
    keys::set(store, keys::oppCountryId1, drawn[0]);
    keys::set(store, keys::oppCountryId2, drawn[1]);
    keys::set(store, keys::oppCountryId3, drawn[2]);
}

// ---- starting a match ----

void CupTournaments::fiksturstartmatch1() {
    startMatch(false);
}

void CupTournaments::fiksturstartmatch2() {
    startMatch(true);
}

// Sets exactly one of the two ready keys and marks the coming match as a cup match, the mark
// endOfMatch later checks before it stores a result.
void CupTournaments::startMatch(bool final) {
    SettingsStore& store = settings();
    store.transaction([&] {
        keys::set(store, keys::isThisTournamentMatch, 1);
        keys::set(store, keys::turnuvaReadyMatch1Start, final ? 0 : 1);
        keys::set(store, keys::turnuvaReadyMatch2Start, final ? 1 : 0);
        // Drawn when the first match starts and left alone when the second does, so the value
        // stays the same through to the final.
        if (!final) keys::set(store, keys::sagAltKazanan, random().range(0, 2));
    });
    // The keys are stored by now, so whatever onePlayerStart sets off already finds the match
    // marked as a cup match.
    FixturClose();
    if (MainScript* m = main())
        if (MainMenuScript* menu = m->mainMenu()) menu->onePlayerStart();
}

// ---- the end of a cup match ----

void CupTournaments::redWinsTournament_InFunction() {
    // Despite the colour in the name, this is the human's win; the blue counterpart below passes
    // false.
    endOfMatch(true);
}

void CupTournaments::blueWinsTournament_InFunction() {
    endOfMatch(false);
}

// Works in three steps: store the result under the key of the round just played, bring up the
// fixture, then show the matching end-of-match button. A match that is not a cup match stores
// nothing and gets no button.
void CupTournaments::endOfMatch(bool won) {
    SettingsStore& store = settings();
    hideStartAndReward();
    // Read once before anything is written or opened, so the choices further down rest on the
    // state the match ended in.
    const bool cupMatch = keys::get(store, keys::isThisTournamentMatch) == 1;
    const int status = keys::get(store, keys::tournamentMatchStatus);
    const bool semiWon = keys::get(store, keys::tournamentFirstMatchStatus) == 1;
    GameObject* button = nullptr; // the end-of-match button of this result
    if (cupMatch && status == 1) {
        keys::set(store, keys::tournamentFirstMatchStatus, won ? 1 : 0);
        log::debug(won ? "ilk mac win" : "ilk macdan gg");
        // A won semi-final leaves this null because it offers two buttons, shown separately below.
        button = won ? nullptr : getRewardAfterFirstLoseinTournament;
    } else if (cupMatch && status == 2 && (semiWon || !won)) {
        keys::set(store, keys::tournamentSecondMatchStatus, won ? 1 : 0);
        log::debug(won ? "ikinci mac win" : "ikinci mac gg");
        button = won ? getRewardAfterSecondWininTournament : getRewardAfterSecondLoseinTournament;
    }
    MainMenuScript* menu = main() ? main()->mainMenu() : nullptr;
    if (menu) menu->playerTournamentMode();
    const Tier* t = tier(keys::get(store, keys::whichTournament));
    if (t) {
        // These texts are more than display: claimAfterMatch reads the amount back from the label.
        // For tier 2 they are 50, 500 and 300, and changing their format would change what the
        // claim receives.
        if (afterrewCount1) afterrewCount1->setText(std::to_string(t->afterSemiLost));
        if (afterrewCount2) afterrewCount2->setText(std::to_string(t->afterFinalWon));
        if (afterrewCount3) afterrewCount3->setText(std::to_string(t->afterFinalLost));
        if (menu) menu->closeTournamentModeScreen();
        FixturStarting();
        // The match is over: the fixture leads on only through its end-of-match buttons.
        if (fiksturbackButton) {
            fiksturbackButton->colliderEnabled = false;
            fiksturbackButton->color = {1, 1, 1, 0};
        }
    }
    if (cupMatch) {
        // A won semi-final lets the player choose between going straight on to the final and
        // returning to the menu.
        if (won && status == 1) {
            show(startSecondMatchAfterFirstWininTournament, true);
            show(backMenuButtonAfterWin, true);
        } else {
            show(button, true);
        }
    }
    // Repeated after FixturStarting, so a start or reward button that is active by now does not
    // stand beside the end-of-match buttons.
    hideStartAndReward();
    if (GameObject* coin = scene().findWithTag("goldSprite"))
        if (auto* s = coin->getComponent<ui::Sprite>()) s->spriteName = "gold8";
}

void CupTournaments::startSecondMatchAfterFirstWin() {
    // The finished match is left first, and the final follows from a sequence 0.15 s later.
    if (MainScript* m = main()) m->backMenuafterWinGameButtonFunc();
    startSequence(kToTheFinal, toTheFinalLater());
}

Sequence CupTournaments::toTheFinalLater() {
    co_await seconds(kToTheFinalAfterMatch);
    fiksturstartmatch2();
}

void CupTournaments::backMenuafterWinGameButtonFunc() {
    if (MainScript* m = main()) m->backMenuafterWinGameButtonFunc();
}

// ---- rewards ----

void CupTournaments::storeEndOfTournament() {
    // Every key back to no tournament but the two completion keys; written with the reward's gold.
    SettingsStore& store = settings();
    // cupFeesPaid is not in this list, so the sum of fees outlives the tournament. A new key that
    // describes a running tournament belongs here, or its value would carry over into the next
    // one.
    for (const keys::IntKey& k :
         {keys::isInTournament, keys::isThisTournamentMatch, keys::turnuvaReadyMatch1Start,
          keys::turnuvaReadyMatch2Start, keys::tournamentMatchStatus, keys::whichTournament,
          keys::sagAltKazanan, keys::countrySelected, keys::currentCountryId, keys::oppCountryId1,
          keys::oppCountryId2, keys::oppCountryId3, keys::tournamentFirstMatchStatus,
          keys::tournamentSecondMatchStatus})
        keys::set(store, k, 0);
    // Cleared on its own because the loop above goes over integer keys.
    keys::set(store, keys::currentCountry, std::string());
}

// The claim of the fixture's reward button. It stays in the menu, whereas claimAfterMatch also
// leaves the match.
void CupTournaments::getRewardClaimTournament() {
    MainScript* m = main();
    GoldRewards* g = gold();
    // One claim per tournament: once it is stored as ended, a reward button still fading out pays nothing.
    if (!m || !g || !m->canClaimGold || keys::get(settings(), keys::isInTournament) != 1) return;
    // The amount is the label's own text, and the end of the tournament is handed over as a
    // callback to be stored with the gold. A refused claim returns before the closing sequence
    // starts.
    if (!g->claimTournamentGold(getRewardText ? getRewardText->text() : "",
                                [this] { storeEndOfTournament(); }))
        return;
    startSequence(kSuccessEnd, successendTournament());
}

void CupTournaments::getRewardAfterFirstLose() {
    claimAfterMatch(afterrewCount1);
}
void CupTournaments::getRewardAfterSecondWin() {
    claimAfterMatch(afterrewCount2);
}
void CupTournaments::getRewardAfterSecondLose() {
    claimAfterMatch(afterrewCount3);
}

// Shared by the three end-of-match buttons, which differ only in the label holding their amount.
// The isInTournament test turns away a second tap, since the first claim has set that key to 0.
void CupTournaments::claimAfterMatch(ui::Label* amount) {
    MainScript* m = main();
    GoldRewards* g = gold();
    if (!m || !g || !m->canClaimGold || keys::get(settings(), keys::isInTournament) != 1) return;
    if (!g->claimAfterTournamentMatchGold(amount ? amount->text() : "", [this] { storeEndOfTournament(); }))
        return;
    startSequence(kLeaveAfterClaim, leaveAfterClaim());
}

Sequence CupTournaments::leaveAfterClaim() {
    co_await seconds(kEndAfterClaim);
    // Starts alongside this sequence and is not awaited. It waits 1 s itself, as does the line
    // below, so the fixture closes and the match is left at about the same time, some 2 s after
    // the claim.
    startSequence(kSuccessEnd, successendTournament());
    co_await seconds(kMenuAfterEnd);
    returnMenuinGameAfterTournamentEnds();
}

Sequence CupTournaments::successendTournament() {
    // The keys were stored with the gold; this only takes the fixture down.
    co_await seconds(kEndAfterClaim);
    hideStartAndReward();
    for (GameObject* marker : inProgressTournament)
        show(marker, false);
    FixturClose();
    // The keys are already cleared, so this makes all three cups clickable again.
    tournamentCheck();
}

void CupTournaments::returnMenuinGameAfterTournamentEnds() {
    MainScript* m = main();
    if (!m) return;
    if (adsManager* a = m->ads()) a->showIntAd();
    ui::fadeObject(m->MainMenuButtonsPanel_, 1, kMenuFadeIn);
    m->controlLayoutsOut();
    m->resetAllVariablesForQuit();
}

// ---- information panels ----

void CupTournaments::amateurNeedOpen() {
    // Each information panel has a bool in MainScript that is set on opening and cleared on
    // closing. Without a MainScript neither the panel nor the flag changes.
    if (MainScript* m = main()) openPanel(needAmateurPanel, m->inNeedCompleteAmateur);
}
void CupTournaments::amateurNeedClose() {
    if (MainScript* m = main()) closePanel(needAmateurPanel, m->inNeedCompleteAmateur);
}
void CupTournaments::seniorNeedOpen() {
    if (MainScript* m = main()) openPanel(needSeniorPanel, m->inNeedCompleteSenior);
}
void CupTournaments::seniorNeedClose() {
    if (MainScript* m = main()) closePanel(needSeniorPanel, m->inNeedCompleteSenior);
}
void CupTournaments::youCantRestartOpen() {
    if (MainScript* m = main()) openPanel(youcantrestartPanel, m->youcantrestartFlag);
}
void CupTournaments::youCantRestartClose() {
    if (MainScript* m = main()) closePanel(youcantrestartPanel, m->youcantrestartFlag);
}
void CupTournaments::tournamentSureQuitOpen() {
    if (MainScript* m = main()) openPanel(tournamentSurePanel, m->tournamentSureQuitFlag);
}
void CupTournaments::tournamentSureQuitClose() {
    if (MainScript* m = main()) closePanel(tournamentSurePanel, m->tournamentSureQuitFlag);
}

// Leaves a cup match from the confirm panel. That panel closes first, the in-game panel is
// switched off 0.3 s later, and resetting the match variables comes last, after the widgets have
// been sent out.
void CupTournaments::tournamentSureQuitCloseLEAVEGAME() {
    MainScript* m = main();
    if (!m) return;
    tournamentSureQuitClose();
    if (m->ingamePanel) startSequence(kPanelOffName, deactivateLater(m->ingamePanel));
    if (adsManager* a = m->ads()) a->showIntAd();
    ui::fadeObject(m->MainMenuButtonsPanel_, 1, kMenuFadeIn);
    m->returnMenu_inGameWidgetsOutFunction();
    m->controlLayoutsOut();
    // The tournament's own keys stay: the match left counts as lost when the fixture next shows.
    m->resetAllVariablesForQuit();
}

// ---- panels ----

void CupTournaments::openPanel(GameObject* panel, bool& flag) {
    // The flag changes even when the panel reference is missing, so code that reads it sees the
    // request.
    flag = true;
    if (!panel) return;
    // Activated before the fade, so the panel is in the scene while its alpha rises.
    panel->setActive(true);
    ui::fadeObject(panel, 1, kPanelFade);
}

void CupTournaments::closePanel(GameObject* panel, bool& flag) {
    // Cleared at once and not after the fade: deactivateLater reads the fixture and country flags
    // to tell whether the panel was opened again.
    flag = false;
    if (!panel) return;
    startSequence(kPanelOffName, deactivateLater(panel));
    ui::fadeObject(panel, 0, kPanelFade);
}

// Expects a panel that is not null; its callers check first. The 0.3 s wait equals kPanelFade, so
// the panel has faded before it is switched off.
Sequence CupTournaments::deactivateLater(GameObject* panel) {
    co_await seconds(kPanelOffDelay);
    // Reopened meanwhile: it stays.
    if (MainScript* m = main()) {
        if (panel == fixturPanel && m->inFixtureOpenFlag) co_return;
        if (panel == countrypickPanel && m->inSelectCountryOpenFlag) co_return;
    }
    panel->setActive(false);
}

void CupTournaments::show(GameObject* object, bool on) {
    // Accepts null, so callers can pass scene references that were not assigned.
    if (object) object->setActive(on);
}

void CupTournaments::hideStartAndReward() {
    show(fiksturStartbuttonMatch1, false);
    show(fiksturStartbuttonMatch2, false);
    show(getRewardButton, false);
}

Sequence CupTournaments::showAfter(GameObject* object, double delay) {
    co_await seconds(delay);
    show(object, true);
}

} // namespace wb
