/*
 * Runs the main menu from choosing a mode to starting the match, and back again. Opening the shop
 * stores the chosen set-up in the settings; the match start reads it back, sets the mode flags on
 * MainScript and calls newRound, so flags that newRound depends on must be set before it. The menu
 * itself is never deactivated here, only faded, and its input follows its alpha. The cup screen,
 * the "you" arrows, the gold icons and the daily reward run beside this as named sequences and
 * fades. Nearly everything needs the MainScript found in start.
 */
#include "menus/MainMenuScript.h"

#include "ads/adsManager.h"
#include "economy/Customization.h"
#include "economy/GoldRewards.h"
#include "match/FPSDisplay.h"
#include "match/MainScript.h"
#include "match/PenaltyShootout.h"
#include "menus/loadingScene.h"
#include "online/MultiplayerMatch.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/OperationRegistry.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTweens.h"
#include "players/PlayerButtonControls.h"

#include <string>

namespace wb {

namespace {

constexpr const char* kArrowActivator = "arrowActivator";
constexpr const char* kGoldSpin = "goldSpin";
constexpr const char* kReadyToGoSpam = "readyToGoButtonSpam";
constexpr const char* kStartMatchSpam = "startMatchButtonSpam";
constexpr const char* kTournamentPanelOff = "tournamentPanelOff";
constexpr float kMenuFade = 0.1f; // s: the menu, the shop and the cup screen fade this fast

/// The one-player set-up is stored as 0 or 1, the two-player and computer set-up as 2 or 3.
enum class SetUp { OnePlayer, TwoPlayers, Unknown };
SetUp setUpOf(int stored) {
    if (stored == 0 || stored == 1) return SetUp::OnePlayer;
    if (stored == 2 || stored == 3) return SetUp::TwoPlayers;
    // Any other value, such as 5, matches neither branch in StartAfterMatchSettings, so no match
    // starts.
    return SetUp::Unknown;
}

void setLabel(Scene& scene, const char* name, const std::string& text) {
    // Inactive objects are searched too, so a label can be written before its layout is shown. A
    // missing object or label is skipped.
    GameObject* o = scene.findIncludingInactive(name);
    if (auto* l = o ? o->getComponent<ui::Label>() : nullptr) l->setText(text);
}

} // namespace

void MainMenuScript::start() {
    if (GameObject* o = scene().findIncludingInactive(MainScript::kObjectName))
        m = o->getComponent<MainScript>();
    startSequence(kGoldSpin, goldSpin());
}

// fadeMenu changes only the alpha; this turns it into input each frame. A menu faded to 0 would
// otherwise go on taking the presses meant for the match. At exactly 0.5 it is off.
void MainMenuScript::update() {
    auto* group = gameObject().getComponent<ui::CanvasGroup>();
    auto* panel = gameObject().getComponent<ui::Widget>();
    if (!group || !panel) return;
    group->interactable = group->blocksRaycasts = panel->alpha() > 0.5f;
}

// ---- the shop of a mode ----

void MainMenuScript::openShop(bool onePlayer) {
    Customization* c = shop();
    SettingsStore& store = settings();
    if (c) c->currentStartStatus = onePlayer ? "1" : "2";
    // The stored 0 or 2 is what StartAfterMatchSettings later reads through setUpOf. Computer
    // against computer is stored as 2 as well, so only _cpuvscpumode tells it from two players.
    keys::set(store, keys::siraCustomizePanel, onePlayer ? 0 : 2);
    // The shop browses from the worn uniforms.
    keys::set(store, keys::siraBluePivot2, keys::get(store, keys::siraBluePivot));
    keys::set(store, keys::siraBlueGuard2, keys::get(store, keys::siraBlueGuard));
    keys::set(store, keys::siraRedPivot2, keys::get(store, keys::siraRedPivot));
    keys::set(store, keys::siraRedGuard2, keys::get(store, keys::siraRedGuard));
    if (blueCustPanel) blueCustPanel->setActive(true);
    ui::fadeObject(blueCustPanel, 1, kMenuFade).setUnscaled();
    // The shop shows the READY button of the set-up itself (by currentStartStatus) as it opens its tab.
    if (c) c->openCustomize();
}

void MainMenuScript::onePlayerStart() {
    if (m && m->goldRewards) m->goldRewards->requestVideoAdsFunc();
    openShop(true);
}

void MainMenuScript::twoPlayerStart() {
    if (m && m->goldRewards) m->goldRewards->requestVideoAdsFunc();
    if (Customization* c = shop()) c->reloadWorn(); // both sides as worn
    openShop(false);
}

void MainMenuScript::cpuvscpuPlayerStart() {
    if (Customization* c = shop()) c->reloadWorn();
    openShop(false);
    if (!m) return;
    // Set already here, before the match settings: twoPlayersgo branches on _cpuvscpumode, because
    // the stored set-up is the same as for two players.
    m->_2players = m->_1player = m->_penaltymode = false;
    m->_cpuvscpumode = true;
}

// Swaps the shop for the match settings, offline only; online, a press does no more than start the
// spam guard. Further presses are ignored while the flag is off.
void MainMenuScript::readyToGoMatchSettingsScreen() {
    if (!readyToGoButtonSpamFlag) return;
    if (keys::get(settings(), keys::isMultiplayer) == 0)
        if (Customization* c = shop()) {
            c->successcloseCustomize();
            c->MatchSettingsPanelPanelIn();
        }
    startSequence(kReadyToGoSpam, switchOff(&readyToGoButtonSpamFlag, kSpamGuard));
}

// ---- the match start ----

void MainMenuScript::StartAfterMatchSettings() {
    if (!startMatchButtonSpamFlag || !m || !m->matchSettingsEnable) return;
    m->matchSettingsInitialize();
    const SetUp setUp = setUpOf(keys::get(settings(), keys::siraCustomizePanel));
    if (setUp == SetUp::OnePlayer) onePlayergo();
    if (setUp == SetUp::TwoPlayers) twoPlayersgo();

    // Names and arrows are written for offline matches only; online they are left alone here. The
    // computer-only mode has to be tested first: it is stored as a two-player set-up and would
    // otherwise get empty names and arrows over both sides.
    if (keys::get(settings(), keys::isMultiplayer) == 0) {
        if (m->_cpuvscpumode) {
            setLabel(scene(), "playerinfo_Red", "CPU");
            setLabel(scene(), "playerinfo_Blue", "CPU");
        } else if (setUp == SetUp::OnePlayer) {
            const std::string nick = keys::get(settings(), keys::myUserNickName);
            setLabel(scene(), "playerinfo_Red", "CPU");
            setLabel(scene(), "playerinfo_Blue", nick.empty() ? "YOU" : nick);
            // Team 1 is Blue, the side the human plays offline; the two-player case passes 2 for
            // both sides.
            arrowActivatorTrig(1);
        } else if (setUp == SetUp::TwoPlayers) {
            setLabel(scene(), "playerinfo_Red", "");
            setLabel(scene(), "playerinfo_Blue", "");
            arrowActivatorTrig(2);
        }
    }
    startSequence(kStartMatchSpam, switchOff(&startMatchButtonSpamFlag, kSpamGuard));
}

// Begins a match against the computer, a cup match or an online match. All of it hangs on the
// camera rig: with the rig missing or disabled, only the settings panel goes out and the kicks are
// released.
void MainMenuScript::onePlayergo() {
    Customization* c = shop();
    if (c) c->MatchSettingsPanelPanelOut();
    if (m && cameraRigRunning()) {
        SettingsStore& store = settings();
        const int online = keys::get(store, keys::isMultiplayer);
        const bool tournament = keys::get(store, keys::isThisTournamentMatch) != 0;
        // The steps shared by all three starts; the caller supplies only the layout to bring in
        // and whether the shop closes first. The mode flags are set before newRound so that the
        // round starts in the right mode. It captures by reference, which is fine only because it
        // is called before onePlayergo returns.
        auto begin = [&](bool closeShop, auto layoutIn) {
            if (closeShop && c) c->successcloseCustomize();
            if (adsManager* a = m->ads()) a->requestIntAd();
            fadeMenu(0);
            layoutIn();
            m->_1player = true;
            m->_2players = m->_penaltymode = false;
            m->newRound();
            m->cpuMode = true; // after newRound: the computer's kick-off routines read it later
        };
        if (online == 0) {
            // Endless mode goes off before begin, so newRound already runs without it. An ordinary
            // offline match keeps the player's choice.
            if (tournament && m->endlessMode) switchEndlessOff();
            begin(true,
                  [this] { m->oneButtonMode ? m->oneplayer_onebuttonIn() : m->oneplayer_twobuttonsIn(); });
            // Exactly one of the two must be 1 to change the status: 1 and 0 store 1, 0 and 1
            // store 2. With 0 and 0 or 1 and 1 the stored status stays as it was.
            const int first = keys::get(store, keys::turnuvaReadyMatch1Start);
            const int second = keys::get(store, keys::turnuvaReadyMatch2Start);
            if (first == 1 && second == 0) keys::set(store, keys::tournamentMatchStatus, 1);
            if (second == 1 && first == 0) keys::set(store, keys::tournamentMatchStatus, 2);
            if (tournament) {
                log::debug("blueRandomCust Tournament");
                if (c) c->randomCustFormsTournament();
            } else {
                log::debug("blueRandomCust");
                if (c) c->randomCustFormsNormal();
            }
        } else if (online == 1) {
            if (m->multiplayerMatch) m->multiplayerMatch->startnetworkControl();
            if (m->endlessMode) switchEndlessOff();
            switch (keys::get(store, keys::currentSide)) {
            case 0: // the human plays Red; only then is the shop closed first
                begin(true, [this] {
                    m->oneButtonMode ? m->multiplayer_red_onebuttonIn() : m->multiplayer_red_twobuttonsIn();
                });
                break;
            case 1:
                begin(false, [this] {
                    m->oneButtonMode ? m->multiplayer_blue_onebuttonIn() : m->multiplayer_blue_twobuttonsIn();
                });
                break;
            default:
                break; // no side to play: nothing starts
            }
        }
    }
    releaseKicks();
}

// Starts a two-player match, or hands over to cpuvscpuPlayersgo once the settings panel is on its
// way out. Unlike in onePlayergo, a camera rig that is not running only skips closing the shop;
// the match starts all the same.
void MainMenuScript::twoPlayersgo() {
    if (Customization* c = shop()) c->MatchSettingsPanelPanelOut();
    if (!m) return;
    if (m->_cpuvscpumode) {
        cpuvscpuPlayersgo();
        return;
    }
    if (cameraRigRunning())
        if (Customization* c = shop()) c->successcloseCustomize();
    if (adsManager* a = m->ads()) a->requestIntAd();
    fadeMenu(0);
    m->oneButtonMode ? m->twoplayers_onebuttonIn() : m->twoplayers_twobuttonsIn();
    m->_2players = true;
    m->_1player = m->_penaltymode = false;
    m->newRound(); // cpuMode stays as leaving the last match left it: off
    releaseKicks();
}

void MainMenuScript::cpuvscpuPlayersgo() {
    if (!m) return;
    // The one- and two-player modes make this request when their shop opens; this mode makes it
    // only here, at the match start.
    if (m->goldRewards) m->goldRewards->requestVideoAdsFunc();
    if (cameraRigRunning())
        if (Customization* c = shop()) c->successcloseCustomize();
    if (adsManager* a = m->ads()) a->requestIntAd();
    fadeMenu(0);
    m->cpuvscpuIn();
    m->_2players = m->_1player = m->_penaltymode = false;
    m->_cpuvscpumode = true;
    // Set before newRound here but after it in onePlayergo. Both orders work for the kick-off
    // routines, which read it later.
    m->cpuMode = true;
    m->newRound();
    releaseKicks();
}

void MainMenuScript::penaltyMode() {
    fadeMenu(0);
    if (!m) return;
    m->penaltyMode_oneButtonIn();
    // The flag must be up before newRound, which starts the shoot-out because of it.
    m->_penaltymode = true;
    m->_1player = m->_2players = false;
    m->newRound(); // in penalty mode: the shoot-out
}

void MainMenuScript::practice2dStart() {
    if (practiceLoad) return; // it takes over at the end of the frame; one load is enough
    SceneLoader* loader = SceneLoader::of(scene());
    // The pending load is kept to block a second press. If the load could not start, this stays
    // null and a later press tries again.
    practiceLoad = loader ? loader->loadSceneAsync(loadingScene::kPractice2dSceneIndex) : nullptr;
    if (!practiceLoad) log::error("menu: the build has no practice pitch");
}

void MainMenuScript::turnToMainMenu() {
    fadeMenu(1);
    if (!m) return;
    // Clearing the one- and two-player flags also lets goldSpin turn the icons again.
    m->_1player = m->_2players = m->_penaltymode = false;
    if (m->penaltyShootout) m->penaltyShootout->leave();
    // The layout goes with the mode: left on screen, the penalty layout's MENU button would bring the menu
    // up over a later match.
    m->controlLayoutsOut();
    for (GameObject* layout : m->controlButtons)
        if (layout) layout->setActive(false);
}

// ---- cup-tournament screen ----

void MainMenuScript::playerTournamentMode() {
    if (tournamentPanel) tournamentPanel->setActive(true);
    // Reopening within 0.1 s of closing would otherwise let the pending switch-off hide the panel
    // that has just been shown.
    stopSequence(kTournamentPanelOff);
    ui::fadeObject(scene().findIncludingInactive("chooseTournamentPanel"), 1, kMenuFade).setUnscaled();
    if (!m) return;
    m->tournamentOpenFlag = true;

    struct Cup {
        ui::Button* button;
        Color colour;
    } cups[] = {{m->cup1, {0.80784315f, 0.80784315f, 0.80784315f, 1}},
                {m->cup2, {0.8980392f, 0.17254902f, 0.17254902f, 1}},
                {m->cup3, {1, 0.80784315f, 0, 1}}};
    // While a tournament runs only its own cup can be pressed.
    const SettingsStore& store = settings();
    int open = 0; // 0: every cup; 1 to 3: that one only
    if (keys::get(store, keys::isInTournament) != 0) {
        open = keys::get(store, keys::whichTournament);
        // A stored cup outside 1 to 3 leaves the buttons exactly as they were.
        if (open < 1 || open > 3) return;
    }
    for (int i = 0; i < 3; ++i) {
        // With cup 2 running, open is 2: only i = 1 is on, at full alpha, while cups 1 and 3 lose
        // their collider and drop to alpha 0.3. With no tournament running, open is 0 and all
        // three are on. The colour is rebuilt from the table each time, so an earlier dimming does
        // not stick.
        const bool on = open == 0 || open == i + 1;
        if (!cups[i].button) continue;
        cups[i].button->colliderEnabled = on;
        Color c = cups[i].colour;
        c.a = on ? 1 : 0.3f;
        cups[i].button->color = c;
    }
}

void MainMenuScript::closeTournamentModeScreen() {
    if (tournamentPanel) {
        stopSequence(kTournamentPanelOff);
        GameObject* panel = tournamentPanel;
        // The panel is passed as an argument and not captured. A coroutine copies its parameters
        // into its own frame, but captures live in the lambda object, which is gone at the end of
        // this statement, well before the wait is over.
        startSequence(kTournamentPanelOff, [](GameObject* p) -> Sequence {
            // As long as the fade (kMenuFade), so the panel is switched off when it has faded out
            // and not before.
            co_await seconds(0.1);
            p->setActive(false);
        }(panel));
    }
    ui::fadeObject(scene().findIncludingInactive("chooseTournamentPanel"), 0, kMenuFade).setUnscaled();
    if (m) m->tournamentOpenFlag = false;
}

// ---- "you" arrows ----

void MainMenuScript::arrowActivatorTrig(int team) {
    // The old sequence is stopped first, or its timer would hide the new arrows too early. Hiding
    // them all then clears what it had left on.
    stopSequence(kArrowActivator);
    if (m)
        for (GameObject* a : m->arrowIcons)
            if (a) a->setActive(false);
    startSequence(kArrowActivator, arrowActivator(team));
}

void MainMenuScript::arrowActivatorStop() {
    stopSequence(kArrowActivator);
    // A stopped sequence never reaches the hiding at its own end, so it is done here.
    if (m)
        for (GameObject* a : m->arrowIcons)
            if (a) a->setActive(false);
}

Sequence MainMenuScript::arrowActivator(int team) {
    if (m && m->arrowIcons.size() >= 4) {
        // Entries 0 and 1 stand over Red, 2 and 3 over Blue.
        const bool red = team == 0 || team == 2;
        // Team 0 lights Red, 1 Blue and 2 both. For team 1, red is false and blue true, so entries
        // 0 and 1 go off and 2 and 3 on.
        const bool blue = team == 1 || team == 2;
        for (std::size_t i = 0; i < 4; ++i)
            if (GameObject* a = m->arrowIcons[i]) a->setActive(i < 2 ? red : blue);
    }
    co_await seconds(kArrowsShown);
    if (m)
        for (GameObject* a : m->arrowIcons)
            if (a) a->setActive(false);
}

// ---- gold icons ----

Sequence MainMenuScript::goldSpin() {
    // Still while a human plays (one or two players); spinning in the menu and the other modes.
    for (;;) {
        // This wait must stay ahead of the test: the continue below comes straight back to it, and
        // without it the loop would spin forever inside one frame during a match.
        co_await endOfFrame();
        if (m && (m->_1player || m->_2players)) continue;
        // The mode is tested only between turns, so a turn under way when a match starts still
        // runs to its last frame and the icons come to rest there. Frames count from "gold1".
        for (int frame = 1; frame <= kGoldSpinFrames; ++frame) {
            const std::string sprite = "gold" + std::to_string(frame);
            for (ui::Sprite* s : goldSpriteObjs)
                if (s) s->spriteName = sprite;
            co_await seconds(kGoldSpinStep);
        }
    }
}

// ---- daily reward ----

void MainMenuScript::dailyAc() {
    fadeDailyCanvas(1, 0.25f, true);
}

void MainMenuScript::closeDailyFull() {
    // Input goes off at once, while the canvas is still fading for 0.35 s, so nothing on it can be
    // pressed on the way out.
    fadeDailyCanvas(0, 0.35f, false);
    if (m && m->goldRewards) m->goldRewards->dailyRewPanelClose();
}

// Presents a claimed reward on a fixed timetable: the canvas fades out until 0.25 s, the gold
// animation starts, the canvas comes back from 1.5 s, and at 1.75 s the panel may be closed again.
Sequence MainMenuScript::claimclaim(int GoldAmounth) {
    if (m) m->dailyRewardcanClosable = false; // the back key waits for the presentation
    fadeDailyCanvas(0, 0.25f, true);
    const std::string text = "YOU GOT [FFff00]" + std::to_string(GoldAmounth) + " [-]COINS!!!";
    for (ui::Label* l : {dailyrewLabelAmounthtext1, dailyrewLabelAmounthtext2})
        if (l) l->setText(text);
    co_await seconds(0.25);
    if (m && m->goldRewards)
        m->goldRewards->startSequence(GoldRewards::kGainGoldAnimDailyRew,
                                      m->goldRewards->gainGoldAnimDailyRew(GoldAmounth));
    // The animation is started but not awaited. If it is made longer, this wait has to grow with
    // it, or the canvas returns over it.
    co_await seconds(1.25);
    fadeDailyCanvas(1, 0.25f, true);
    co_await seconds(0.25);
    if (m) m->dailyRewardcanClosable = true;
}

void MainMenuScript::fadeDailyCanvas(float alpha, float duration, bool interactable) {
    if (!Canvas) return;
    auto* group = Canvas->getComponent<ui::CanvasGroup>();
    if (!group) return;
    // A fade still running on the canvas would go on writing its alpha against the new one, so it
    // is ended first.
    scene().tweens().killTarget(Canvas);
    ui::fadeAlpha(*group, alpha, duration, Ease::Linear).setUnscaled();
    group->interactable = interactable;
}

// ---- helpers ----

bool MainMenuScript::cameraRigRunning() const {
    GameObject* cam = scene().findIncludingInactive("Main Camera");
    auto* rig = cam ? cam->getComponent<FPSDisplay>() : nullptr;
    // False also when there is no camera or no rig on it; callers need no check of their own.
    return rig && rig->enabled();
}

void MainMenuScript::fadeMenu(float alpha) {
    ui::fadeObject(&gameObject(), alpha, kMenuFade).setUnscaled();
}

void MainMenuScript::switchEndlessOff() {
    if (!m) return;
    // The endless tick is found only while the settings panel is active.
    if (keys::get(settings(), keys::endlessToggleStatus) == 0) {
        m->endlessMode = false; // already off in the store: a toggle would switch it on
        return;
    }
    // The panel is opened just for the toggle and is always closed afterwards, even if it was open
    // before.
    GameObject* panel = m->settingsPanel;
    if (panel) panel->setActive(true);
    m->endlessToggleFunction();
    if (panel) panel->setActive(false);
}

void MainMenuScript::releaseKicks() {
    // Both sides are released whatever the layout, so that a kick button held down before the
    // match does not carry over into it.
    if (PlayerButtonControls* c = PlayerButtonControls::in(scene())) {
        c->twoplayersRed_onebuttonmodeKickRelease();
        c->twoplayersBlue_onebuttonmodeKickRelease();
    }
}

Customization* MainMenuScript::shop() const {
    // Null until start has found MainScript, and also when that has no shop, which is why callers
    // test the result.
    return m ? m->customization : nullptr;
}

const ui::OperationTable<MainMenuScript>& MainMenuScript::operations() {
    // The strings are separate from the method names, so renaming a method must leave its string
    // alone. Lambdas without captures suffice, as each is handed the component it acts on.
    static const ui::Operation<MainMenuScript> kOperations[] = {
        {"onePlayerStart", [](MainMenuScript& m) { m.onePlayerStart(); }},
        {"twoPlayerStart", [](MainMenuScript& m) { m.twoPlayerStart(); }},
        {"cpuvscpuPlayerStart", [](MainMenuScript& m) { m.cpuvscpuPlayerStart(); }},
        {"readyToGoMatchSettingsScreen", [](MainMenuScript& m) { m.readyToGoMatchSettingsScreen(); }},
        {"StartAfterMatchSettings", [](MainMenuScript& m) { m.StartAfterMatchSettings(); }},
        {"penaltyMode", [](MainMenuScript& m) { m.penaltyMode(); }},
        {"turnToMainMenu", [](MainMenuScript& m) { m.turnToMainMenu(); }},
        {"practice2dStart", [](MainMenuScript& m) { m.practice2dStart(); }},
        {"playerTournamentMode", [](MainMenuScript& m) { m.playerTournamentMode(); }},
        {"closeTournamentModeScreen", [](MainMenuScript& m) { m.closeTournamentModeScreen(); }},
        {"closeDailyFull", [](MainMenuScript& m) { m.closeDailyFull(); }},
    };
    static const ui::OperationTable<MainMenuScript> kTable{kObjectName, &ui::componentOn<MainMenuScript>,
                                                           kOperations};
    return kTable;
}

} // namespace wb
