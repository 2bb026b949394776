/*
 * Answers the back key and runs the pause panel, the leave-the-match question, the quit countdown,
 * the settings toggles and the camera switch. It keeps no match state of its own: flags and panels
 * are fields of the MainScript on the same object, fetched in awake() and reached through m(). A
 * panel opens by being activated, having its pending switch-off cancelled and fading in; it closes
 * by fading out and being deactivated a moment later under a sequence name. backKeyHandling()
 * reads those same panel flags to find which panel a key press belongs to, so each open or close
 * must keep its flag in step.
 */
#include "match/InMatchMenu.h"

#include "ads/adsManager.h"
#include "economy/Customization.h"
#include "economy/GoldRewards.h"
#include "match/MainScript.h"
#include "match/MatchKeys.h"
#include "menus/MainMenuScript.h"
#include "menus/SoundEffectsToggle.h"
#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "online/MultiplayerMatch.h"
#include "persistence/Keys.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/OperationRegistry.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTweens.h"
#include "tournaments/CupTournaments.h"
#include "tournaments/globalWorldCup.h"

#include <array>

namespace wb {

namespace {

// Shared by the two ways out of the pause panel, contiuneFunction() and returnMenuinGame(), so
// that stopFunction() can cancel either one's pending switch-off by this one name.
constexpr const char* kInGamePanelOff = "inGamePanelOff";
constexpr const char* kQuitPanelOff = "quitPanelOff";
constexpr float kPauseSlide = 0.4f;   // s: the pause buttons slide in and out
constexpr float kNameFade = 0.2f;     // s: the name labels fade away under the pause panel
constexpr float kTickChange = 0.1f;   // s: a toggle's tick grows and fades, or comes back
constexpr float kHiddenTickScale = 2; // a hidden tick is twice its size: it grows as it fades
constexpr int kCameraCount = 3;

struct PauseButton {
    const char* name;
    // Local positions. The hidden ones lie above the shown ones, so the buttons leave upwards: the
    // resume button, for instance, travels from y 97 to y 537.
    Vec3 shown, hidden;
};
constexpr PauseButton kPauseButtons[] = {
    {"resumeButton", {0, 97, 0}, {0, 537, 0}},
    {"rematchButton", {0, 0, 0}, {0, 638, 0}},
    {"menuButton", {0, -100, 0}, {0, 740, 0}},
};

// The menu has no flag of its own; it is the state in which no mode flag is set.
// MainScript::resetAllVariablesForQuit() clears all four, which is what hands the back key over to
// the menu rows. An online match sets _1player, so it counts as a match here.
bool inMenu(const MainScript& m) {
    return !m._1player && !m._2players && !m._penaltymode && !m._cpuvscpumode;
}

using Row = InMatchMenu::BackKeyRow;

// Lets a row name its handler without testing the component first. With a null target the press
// has no effect, but the row still owns the frame and no lower row gets the key.
template <class T, void (T::*close)()> void call(T* target) {
    if (target) (target->*close)();
}

// The chain, topmost panel first. Rows of the cup screens stand back while a one-player match runs: those
// screens belong to the menu.
constexpr std::array<Row, 27> kRows{{
    {"firstRegistertoMultiplayer", [](const MainScript& m) { return m.firstRegistertoMultiplayer; },
     [](InMatchMenu&, MainScript& m) {
         call<MultiplayerMatch, &MultiplayerMatch::firstRegisterClose>(m.multiplayerMatch);
     }},
    {"inClickGoldOpenFlag", [](const MainScript& m) { return m.inClickGoldOpenFlag; },
     [](InMatchMenu&, MainScript& m) { call<GoldRewards, &GoldRewards::inGoldPanelClose>(m.goldRewards); }},
    {"insufficientGoldFormOpenFlag", [](const MainScript& m) { return m.insufficientGoldFormOpenFlag; },
     [](InMatchMenu&, MainScript& m) {
         call<GoldRewards, &GoldRewards::insuffGold_formClose>(m.goldRewards);
     }},
    {"insufficientGoldOpenFlag", [](const MainScript& m) { return m.insufficientGoldOpenFlag; },
     [](InMatchMenu&, MainScript& m) { call<GoldRewards, &GoldRewards::insuffGoldClose>(m.goldRewards); }},
    {"dailyRewardOpenFlag",
     [](const MainScript& m) { return m.dailyRewardOpenFlag && m.dailyRewardcanClosable; },
     [](InMatchMenu&, MainScript& m) {
         // While dailyRewardcanClosable is false this row stands back, although the panel is open,
         // and the rows below are tested.
         call<MainMenuScript, &MainMenuScript::closeDailyFull>(m.mainMenu());
     }},
    {"youcantrestartFlag", [](const MainScript& m) { return m.youcantrestartFlag; },
     [](InMatchMenu&, MainScript& m) {
         call<CupTournaments, &CupTournaments::youCantRestartClose>(m.cupTournaments);
     }},
    {"tournamentSureQuitFlag", [](const MainScript& m) { return m.tournamentSureQuitFlag; },
     [](InMatchMenu&, MainScript& m) {
         call<CupTournaments, &CupTournaments::tournamentSureQuitClose>(m.cupTournaments);
     }},
    {"inNeedCompleteAmateur", [](const MainScript& m) { return m.inNeedCompleteAmateur && !m._1player; },
     [](InMatchMenu&, MainScript& m) {
         call<CupTournaments, &CupTournaments::amateurNeedClose>(m.cupTournaments);
     }},
    {"inNeedCompleteSenior", [](const MainScript& m) { return m.inNeedCompleteSenior && !m._1player; },
     [](InMatchMenu&, MainScript& m) {
         call<CupTournaments, &CupTournaments::seniorNeedClose>(m.cupTournaments);
     }},
    {"inFixtureOpenFlag", [](const MainScript& m) { return m.inFixtureOpenFlag && !m._1player; },
     [](InMatchMenu&, MainScript& m) {
         call<CupTournaments, &CupTournaments::FixturClose>(m.cupTournaments);
         call<MainMenuScript, &MainMenuScript::playerTournamentMode>(m.mainMenu());
     }},
    {"inSelectCountryOpenFlag", [](const MainScript& m) { return m.inSelectCountryOpenFlag && !m._1player; },
     [](InMatchMenu&, MainScript& m) {
         call<CupTournaments, &CupTournaments::chooseCountryClose>(m.cupTournaments);
     }},
    {"tournamentOpenFlag", [](const MainScript& m) { return m.tournamentOpenFlag && !m._1player; },
     [](InMatchMenu&, MainScript& m) {
         call<MainMenuScript, &MainMenuScript::closeTournamentModeScreen>(m.mainMenu());
     }},
    {"redCostimizeEnable", [](const MainScript& m) { return m.redCostimizeEnable; },
     [](InMatchMenu&, MainScript& m) {
         call<Customization, &Customization::closeCustomize>(m.customization);
     },
     [](InMatchMenu&, MainScript& m) {
         // The one row that fills in onY. Elsewhere it keeps its null default, which
         // backKeyHandling() tests before calling.
         call<Customization, &Customization::successcloseCustomize>(m.customization);
     }},
    {"matchSettingsEnable", [](const MainScript& m) { return m.matchSettingsEnable; },
     [](InMatchMenu&, MainScript& m) { m.backButtonforMatchStartPanel(); }},
    {"settingsOpenFlag", [](const MainScript& m) { return m.settingsOpenFlag; },
     [](InMatchMenu& i, MainScript&) { i.settingsMenuOut(); }},
    {"leaderBoardFullFlag", [](const MainScript& m) { return m.leaderBoardFullFlag; },
     [](InMatchMenu&, MainScript& m) {
         call<MultiplayerMatch, &MultiplayerMatch::leaderBoardFullMenuOut>(m.multiplayerMatch);
     }},
    {"multiRematchRequestFlag", [](const MainScript& m) { return m.multiRematchRequestFlag; },
     [](InMatchMenu&, MainScript& m) {
         call<MultiplayerMatch, &MultiplayerMatch::RematchRequestMenuOut>(m.multiplayerMatch);
     }},
    {"multiplayerOpenFlag", [](const MainScript& m) { return m.multiplayerOpenFlag; },
     [](InMatchMenu&, MainScript& m) {
         call<MultiplayerMatch, &MultiplayerMatch::MuliplayerMenuOut>(m.multiplayerMatch);
     }},
    {"connectionErrorOpenFlag", [](const MainScript& m) { return m.connectionErrorOpenFlag; },
     [](InMatchMenu&, MainScript& m) {
         call<MultiplayerMatch, &MultiplayerMatch::connectionErrorFirstOut>(m.multiplayerMatch);
     }},
    {"firstconnectionErrorOpenFlag", [](const MainScript& m) { return m.firstconnectionErrorOpenFlag; },
     [](InMatchMenu&, MainScript& m) {
         call<MultiplayerMatch, &MultiplayerMatch::firstconnectionErrorFirstOut>(m.multiplayerMatch);
     }},
    {"serverErrorOccurred", [](const MainScript& m) { return m.serverErrorOccurred; },
     [](InMatchMenu&, MainScript& m) {
         call<MultiplayerMatch, &MultiplayerMatch::serverErrorOccurredFirstOut>(m.multiplayerMatch);
     }},
    {"joinRoomFlag", [](const MainScript& m) { return m.joinRoomFlag; },
     [](InMatchMenu&, MainScript& m) {
         call<MultiplayerMatch, &MultiplayerMatch::openRoomsButtonOut>(m.multiplayerMatch);
     }},
    {"areyousureexitPanel", [](const MainScript& m) { return m.areyousureexitPanel; },
     [](InMatchMenu& i, MainScript&) { i.areyousureexitButtonOut(); }},
    {"inBigLeaderBoardFlag", [](const MainScript& m) { return m.inBigLeaderBoardFlag; },
     [](InMatchMenu&, MainScript& m) {
         call<MultiplayerMatch, &MultiplayerMatch::openBigLeaderBoardButtonOut>(m.multiplayerMatch);
     }},
    {"worldCupPanel",
     [](const MainScript& m) {
         const globalWorldCup* w = globalWorldCup::in(m.scene());
         // The null test on w is what allows onBack below to dereference globalWorldCup::in()
         // without one: backKeyHandling() calls it directly after this condition held.
         return inMenu(m) && w && w->ownsBackKey();
     },
     [](InMatchMenu&, MainScript& m) { globalWorldCup::in(m.scene())->backKey(); }},
    {"menu", [](const MainScript& m) { return inMenu(m); },
     [](InMatchMenu& i, MainScript& m) {
         // quitFlag is up only while the countdown of quitFunction() runs, so the first press
         // opens the panel and a second one within that time quits. escCanClickable guards the
         // opening alone, not the second press.
         if (m.quitFlag) {
             log::debug("App quit");
             if (Application* app = Application::of(i.scene())) app->quit();
         } else if (m.escCanClickable) {
             i.quitPanelIn();
         }
     }},
    {"match", [](const MainScript&) { return true; },
     [](InMatchMenu& i, MainScript& m) {
         if (m.gameEndFlag || m.goalWidgetEnable) return; // no pausing during a goal or once decided
         // An online match leaves stoppedFlag unset, because stopFunction() only opens the leave
         // question there. The next press is then caught by the areyousureexitPanel row above and
         // does not come down here.
         m.stoppedFlag ? i.contiuneFunction() : i.stopFunction();
     }},
}};

} // namespace

// ---- the back key ----

std::span<const InMatchMenu::BackKeyRow> InMatchMenu::backKeyRows() {
    return kRows;
}

void InMatchMenu::awake() {
    // m() dereferences this pointer without a test, so the pause, quit, settings and camera
    // operations may run only after awake() has found a MainScript on the object.
    m_ = gameObject().getComponent<MainScript>();
}

const InMatchMenu::BackKeyRow* InMatchMenu::owningRow() const {
    // Two switches silence the whole chain, the unconditional last row included.
    // netProblemDetectFlag therefore has to be cleared when a match is left, which
    // MainScript::clearOnlineMatchEndFlags() does.
    if (!m_ || !m_->escapeButtonStatusEnabled || m_->netProblemDetectFlag) return nullptr;
    // Table order is priority. If tournamentOpenFlag and settingsOpenFlag are both set in the
    // menu, the tournament row comes first and the settings panel stays open until a later press.
    for (const BackKeyRow& row : kRows)
        if (row.owns(*m_)) return &row;
    // The last row accepts any state, so the loop returns before this point for as long as that
    // row stays in the table.
    return nullptr;
}

void InMatchMenu::backKeyHandling() {
    // The keys first: which row owns the frame takes looking through the scene, and most frames press
    // nothing.
    const MatchKeys* keys = MatchKeys::of(scene());
    if (!keys) return;
    const bool back = keys->downThisFrame(MatchKeys::Key::Back);
    const bool y = keys->downThisFrame(MatchKeys::Key::Y);
    if (!back && !y) return;
    // Looked up once, before the keys are told apart. If Back and Y go down in the same frame,
    // Back wins and Y is dropped.
    const BackKeyRow* row = owningRow();
    if (!row) return;
    if (back)
        row->onBack(*this, *m_);
    else if (y && row->onY)
        row->onY(*this, *m_);
}

// ---- pause ----

void InMatchMenu::stopFunction() {
    if (m().ingamePanel) m().ingamePanel->setActive(true);
    // 0 is an offline match and 1 an online one. With another stored value neither branch below
    // runs.
    const int online = keys::get(settings(), keys::isMultiplayer);
    // canClickBack is false while the back buttons are hidden, as during a goal or out banner, so
    // a pause cannot cut into those sequences.
    if (online == 0 && m().canClickBack) {
        clickSound();
        // Stops game time for the whole scene. The tweens started below are therefore set to
        // unscaled time; without it they would not move until the match resumed.
        mutableTime().setTimeScale(0);
        m().stoppedFlag = true;
        stopSequence(kInGamePanelOff); // a resume just before must not take the panel away
        ui::fadeObject(findAny("InGamePanel"), 1, 0.4f).setUnscaled();
        // Also clears canClickBack, so a second stopFunction() does nothing until
        // contiuneFunction() brings the back buttons in again.
        m().backButtonOutFunction();
        m().controlLayoutsOut();
        slidePauseButtons(true);
        fadeNames(0);
    } else if (online == 1 && m().canGoal) {
        // The clock keeps running in an online match: stoppedFlag and the time scale stay
        // untouched and the player only gets the question.
        areyousureexitButtonIn();
        clickSound();
    }
}

// Undoes stopFunction() piece by piece: clock, flag, panel, back buttons, pause buttons, control
// layout and name labels. A step added to one of the two needs its counterpart in the other.
void InMatchMenu::contiuneFunction() {
    deactivateLater(kInGamePanelOff, m().ingamePanel, kPanelOffDelay);
    // Normal speed is _timeScale, which need not be 1; goalSequence() in the controller derives
    // its slow motion from the same field.
    mutableTime().setTimeScale(m()._timeScale);
    m().stoppedFlag = false;
    ui::fadeObject(findAny("InGamePanel"), 0, 0.3f).setUnscaled();
    m().backButtonInFunction();
    slidePauseButtons(false);
    // Chooses the layout from the mode flags and the stored online state, so a resume depends on
    // those being unchanged since the pause.
    m().controlLayoutIn();
    fadeNames(1);
}

void InMatchMenu::returnMenuinGame() {
    // Tested before anything is touched, so a refused exit leaves the match as it was, under the
    // question the tournament opens. The key must still be set here; resetAllVariablesForQuit() at
    // the end clears it.
    if (keys::get(settings(), keys::isThisTournamentMatch) != 0) {
        log::debug("turnuvada cıkılamaz");
        if (m().cupTournaments) m().cupTournaments->tournamentSureQuitOpen();
        return;
    }
    if (m().MainMenuButtonsPanel_) m().MainMenuButtonsPanel_->setActive(true);
    deactivateLater(kInGamePanelOff, m().ingamePanel, kPanelOffDelay);
    // With macBittimi set, goalSequence() brings the advertisement itself, and a second one on
    // leaving is avoided.
    if (!m().macBittimi)
        if (adsManager* a = m().ads()) a->showIntAd();
    ui::fadeObject(m().MainMenuButtonsPanel_, 1, 0.55f).setUnscaled();
    returnMenu_inGameWidgetsOutFunction();
    // Fading a layout out switches its object on first. The reset that follows deactivates the
    // layouts again after kPanelOffDelay, once the fade is over.
    m().controlLayoutsOut();
    m().resetAllVariablesForQuit();
}

// Covers only the visible side of leaving. It does not deactivate the panel or clear stoppedFlag;
// both callers, returnMenuinGame() and MainScript::backMenuafterWinGameButtonFunc(), schedule the
// switch-off and run the full reset themselves.
void InMatchMenu::returnMenu_inGameWidgetsOutFunction() {
    if (m().ingamePanel) m().ingamePanel->setActive(true);
    mutableTime().setTimeScale(m()._timeScale);
    ui::fadeObject(findAny("InGamePanel"), 0, 0.35f).setUnscaled();
    m().backButtonInFunction();
    slidePauseButtons(false);
}

void InMatchMenu::areyousureexitButtonIn() {
    if (m().areyousureexitPanelObj) m().areyousureexitPanelObj->setActive(true);
    // A close within the last 0.3 s still has its switch-off waiting. Left running, it would take
    // the reopened panel away.
    stopSequence("areyousureexitOff");
    m().areyousureexitPanel = true;
    ui::fadeObject(findAny("areyousureexit"), 1, 0.3f).setUnscaled();
}

void InMatchMenu::areyousureexitButtonOut() {
    // The flag drops at once although the panel is still fading, so a back key pressed during the
    // fade already goes to the next row.
    m().areyousureexitPanel = false;
    ui::fadeObject(findAny("areyousureexit"), 0, 0.3f).setUnscaled();
    deactivateLater("areyousureexitOff", m().areyousureexitPanelObj, kPanelOffDelay);
}

void InMatchMenu::slidePauseButtons(bool shown) {
    for (const PauseButton& b : kPauseButtons) {
        GameObject* o = findAny(b.name);
        if (!o) continue;
        // A pause and a resume in quick succession would otherwise leave two slides pulling the
        // button to different places.
        scene().tweens().killTarget(o);
        moveLocal(o->transform(), shown ? b.shown : b.hidden, kPauseSlide,
                  shown ? m().easeCurveIn : m().easeCurveOut)
            .setUnscaled();
    }
}

void InMatchMenu::fadeNames(float alpha) {
    for (const char* name : {"playerinfo_Blue", "playerinfo_Red"})
        ui::fadeObject(findAny(name), alpha, kNameFade).setUnscaled();
}

// ---- quit ----

void InMatchMenu::quitPanelIn() {
    if (m().quitPanelObj) m().quitPanelObj->setActive(true);
    // The label still shows where the last countdown ended: "0" after a full run, or the digit at
    // which it was cancelled.
    if (auto* l =
            findAny("quittimercounter") ? findAny("quittimercounter")->getComponent<ui::Label>() : nullptr)
        l->setText("3");
    stopSequence(kQuitPanelOff);
    // A countdown already under way is dropped, or two of them would write digits and close the
    // panel at different times.
    stopSequence(kQuitCountdown);
    startSequence(kQuitCountdown, quitFunction());
}

// The digits do not last equally long: "3" stays 1.4 s, "2" and "1" 2 s each and "0" 1 s, so a
// second back key has 6.4 s in which to quit the app.
Sequence InMatchMenu::quitFunction() {
    auto count = [this](const char* text) {
        if (GameObject* o = findAny("quittimercounter"))
            if (auto* l = o->getComponent<ui::Label>()) l->setText(text);
    };
    ui::fadeObject(findAny("quitPanel"), 1, 0.3f).setUnscaled();
    // From here until the flag is cleared below, the menu row treats a back key as the order to
    // quit.
    m().quitFlag = true;
    co_await seconds(1.4);
    count("2");
    co_await seconds(2);
    count("1");
    co_await seconds(2);
    count("0");
    co_await seconds(1);
    // Cleared before the fade, so a press that comes too late opens the panel afresh instead of
    // quitting.
    m().quitFlag = false;
    ui::fadeObject(findAny("quitPanel"), 0, 0.35f).setUnscaled();
    co_await seconds(0.3);
    // The switch-off belongs to the countdown itself, so the stopSequence(kQuitCountdown) in
    // quitPanelIn() cancels this too when the panel is reopened during the fade.
    if (m().quitPanelObj) m().quitPanelObj->setActive(false);
}

void InMatchMenu::quitBackFunction() {
    // Stopping the sequence also stops it from ever reaching its own clean-up. That is why the
    // fade, the flag and the deactivation are repeated below.
    stopSequence(kQuitCountdown);
    ui::fadeObject(findAny("quitPanel"), 0, 0.3f).setUnscaled();
    m().quitFlag = false;
    log::debug("quit iptal edildi");
    // Taken away once faded, as at the end of the countdown, so that its cancel button cannot be pressed
    // unseen.
    deactivateLater(kQuitPanelOff, m().quitPanelObj, kPanelOffDelay);
}

// ---- settings ----

void InMatchMenu::settingsMenuIn() {
    if (m().settingsPanel) m().settingsPanel->setActive(true);
    // Keeps a switch-off left by a settingsMenuOut() moments ago from closing the panel again.
    stopSequence("settingsPanelOff");
    m().settingsOpenFlag = true;
    ui::fadeObject(findAny("SettingsPanel"), 1, 0.1f).setUnscaled();
}

void InMatchMenu::settingsMenuOut() {
    m().settingsOpenFlag = false;
    ui::fadeObject(findAny("SettingsPanel"), 0, 0.1f).setUnscaled();
    deactivateLater("settingsPanelOff", m().settingsPanel, kPanelOffDelay);
}

void InMatchMenu::musicToggleFunction() {
    // The game drives no music: the toggle only shows its stored state.
}

void InMatchMenu::effectToggleFunction() {
    // press() delivers the state that the tick then shows, so unlike the toggles below this one
    // neither reads nor writes a key itself.
    tick("effectsToggleSprite", SoundEffectsToggle::press(scene()), false);
}

void InMatchMenu::replaysToggleFunction() {
    // Only a stored 1 counts as on. 1 becomes 0, and anything else, an odd value included, becomes
    // 1.
    const int status = keys::get(settings(), keys::replaysToggleStatus) == 1 ? 0 : 1;
    keys::set(settings(), keys::replaysToggleStatus, status);
    tick("replaysToggleSprite", status == 1, false);
    // goalSequence() reads this field after its banner has gone, so a change made during the
    // banner already applies to that goal.
    m().replayMode = status == 1;
}

void InMatchMenu::twoButtonsToggleFunction() {
    // Stored the other way round: 0 means two buttons and shows the tick, any other value means
    // one button and hides it.
    const int status = keys::get(settings(), keys::twoButtonsToggleStatus) != 0 ? 0 : 1;
    keys::set(settings(), keys::twoButtonsToggleStatus, status);
    tick("twoButtonsToggleSprite", status == 0, false);
    // Only the field changes here. The control layout on screen follows at the next
    // controlLayoutIn(), which reads it.
    m().oneButtonMode = status != 0;
}

void InMatchMenu::endlessToggleFunction() {
    const int status = keys::get(settings(), keys::endlessToggleStatus) != 0 ? 0 : 1;
    keys::set(settings(), keys::endlessToggleStatus, status);
    tick("endlessToggleSprite", status != 0, false);
    // The goal limit is not set here; MainScript::update() derives it from this field each frame.
    m().endlessMode = status != 0;
}

void InMatchMenu::settingsTogglesFromStore() {
    const SettingsStore& store = settings();
    // Music, like the two-button setting, is ticked at 0, while replays are ticked at 1 and the
    // endless toggle at any value but 0.
    tick("musicToggleSprite", keys::get(store, keys::musicToggleStatus) == 0, true);
    tick("effectsToggleSprite", SoundEffectsToggle::isOn(store), true);
    SoundEffectsToggle::apply(scene());
    tick("replaysToggleSprite", keys::get(store, keys::replaysToggleStatus) == 1, true);
    tick("twoButtonsToggleSprite", keys::get(store, keys::twoButtonsToggleStatus) == 0, true);
    // The one tick here that is animated. It is therefore driven to its full size or hidden state
    // whatever the scene was authored with.
    tick("endlessToggleSprite", keys::get(store, keys::endlessToggleStatus) != 0, false);
}

// A shown tick has scale 1 and alpha 1, a hidden one scale 2 and alpha 0. Callers translate their
// stored value into `shown` themselves, since the keys do not agree on which value means on.
void InMatchMenu::tick(const char* spriteName, bool shown, bool atOnce) {
    GameObject* o = findAny(spriteName);
    if (!o) return;
    auto* w = o->getComponent<ui::Widget>();
    if (atOnce) {
        // Shown ticks stay as authored; hidden ones go at once.
        if (shown || !w) return;
        scene().tweens().killTarget(o);
        w->setAlpha(0);
        // The scale is set along with the alpha so that the first press finds the tick at 2 and
        // shrinks it to 1 while it appears.
        o->transform().setLocalScale(Vec3(kHiddenTickScale));
        return;
    }
    // Drops the tween an earlier quick press may have left on the sprite before the new one
    // starts.
    scene().tweens().killTarget(o);
    scaleTo(o->transform(), Vec3(shown ? 1 : kHiddenTickScale), kTickChange).setUnscaled();
    if (w) ui::fadeAlpha(*w, shown ? 1.0f : 0.0f, kTickChange).setUnscaled();
}

// ---- cameras ----

void InMatchMenu::CheckCam() {
    const int cam = keys::get(settings(), keys::currentCam);
    // Only 0 to 2 name a camera. With any other value the cameras stay as the scene has them.
    if (cam < 0 || cam >= kCameraCount) return;
    showCamera(cam);
}

void InMatchMenu::ChangeCam() {
    const int cam = keys::get(settings(), keys::currentCam);
    if (cam < 0 || cam >= kCameraCount) return;
    // Wraps round after the last camera: from 2 the next is (2 + 1) % 3 = 0.
    const int next = (cam + 1) % kCameraCount;
    showCamera(next);
    keys::set(settings(), keys::currentCam, next);
}

// Expects an index from 0 to 2, which both callers check, because cams[index] is read without a
// test further down.
void InMatchMenu::showCamera(int index) {
    GameObject* cams[] = {m().cam1_, m().cam2_, m().cam3_};
    for (int i = 0; i < kCameraCount; ++i)
        if (cams[i]) cams[i]->setActive(i == index);
    // Takes over the camera's position only, and only at the moment of the switch.
    if (m().soundSources_ && cams[index])
        m().soundSources_->transform().setPosition(cams[index]->transform().position());
}

// ---- helpers ----

void InMatchMenu::deactivateLater(const char* name, GameObject* object, double delay) {
    // With no object the method leaves at once, and a switch-off already waiting under the name
    // keeps running.
    if (!object) return;
    // One timer per name: closing again restarts it. A panel closed at 0 s and again at 0.2 s goes
    // off at 0.5 s with a delay of 0.3 s.
    stopSequence(name);
    startSequence(name, deactivateAfter(object, delay));
}

Sequence InMatchMenu::deactivateAfter(GameObject* object, double delay) {
    // The pointer is held across the wait, so the object has to outlive the delay.
    co_await seconds(delay);
    object->setActive(false);
}

GameObject* InMatchMenu::findAny(const char* name) const {
    // Active objects come first. The fallback is needed because panels are faded and labelled
    // while they or their parents may be switched off.
    if (GameObject* o = scene().find(name)) return o;
    return scene().findIncludingInactive(name);
}

void InMatchMenu::clickSound() {
    if (GameObject* o = scene().findWithTag(effectController::kTag))
        if (auto* fx = o->getComponent<effectController>()) fx->PlayClick();
}

// Maps the names that the scene's buttons carry to calls, so a renamed entry must be renamed in
// the scene as well. quitPanelIn() and areyousureexitButtonIn() are absent; in the code here they
// are reached through the back key and stopFunction().
const ui::OperationTable<InMatchMenu>& InMatchMenu::operations() {
    static const ui::Operation<InMatchMenu> kOperations[] = {
        {"stopFunction", [](InMatchMenu& i) { i.stopFunction(); }},
        {"contiuneFunction", [](InMatchMenu& i) { i.contiuneFunction(); }},
        {"returnMenuinGame", [](InMatchMenu& i) { i.returnMenuinGame(); }},
        {"areyousureexitButtonOut", [](InMatchMenu& i) { i.areyousureexitButtonOut(); }},
        {"quitBackFunction", [](InMatchMenu& i) { i.quitBackFunction(); }},
        {"settingsMenuIn", [](InMatchMenu& i) { i.settingsMenuIn(); }},
        {"settingsMenuOut", [](InMatchMenu& i) { i.settingsMenuOut(); }},
        {"musicToggleFunction", [](InMatchMenu& i) { i.musicToggleFunction(); }},
        {"effectToggleFunction", [](InMatchMenu& i) { i.effectToggleFunction(); }},
        {"replaysToggleFunction", [](InMatchMenu& i) { i.replaysToggleFunction(); }},
        {"twoButtonsToggleFunction", [](InMatchMenu& i) { i.twoButtonsToggleFunction(); }},
        {"endlessToggleFunction", [](InMatchMenu& i) { i.endlessToggleFunction(); }},
        {"ChangeCam", [](InMatchMenu& i) { i.ChangeCam(); }},
    };
    static const ui::OperationTable<InMatchMenu> kTable{MainScript::kObjectName,
                                                        &ui::componentOn<InMatchMenu>, kOperations};
    return kTable;
}

} // namespace wb
