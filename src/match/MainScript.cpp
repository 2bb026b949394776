#include "match/MainScript.h"

#include "persistence/Keys.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTweens.h"
#include "players/PlayerButtonControls.h"

namespace wb {

void MainScript::goalFlagChangerTrigger() {
    stopSequence("goalFlagChanger");
    startSequence("goalFlagChanger", goalFlagChanger());
}

void MainScript::autFlagChangerTrigger() {
    stopSequence("autFlagChanger");
    startSequence("autFlagChanger", autFlagChanger());
}

void MainScript::kickFlagFuncChanger() {
    if (kickFlagEnable) startSequence("kickFlagNumChanger", kickFlagNumChanger());
}

void MainScript::kickFriendFlagFuncChanger() {
    if (kickFriendFlagEnable) startSequence("kickFriendNumChanger", kickFriendNumChanger());
}

Sequence MainScript::goalFlagChanger() {
    canGoal = false;
    co_await seconds(kGoalWindowClosed);
    canGoal = true;
}

Sequence MainScript::autFlagChanger() {
    canAutTrig = false;
    co_await seconds(kAutWindowClosed);
    canAutTrig = true;
}

Sequence MainScript::kickFlagNumChanger() {
    kickFlagEnable = false;
    co_await seconds(kKickGuardClosed);
    kickFlagEnable = true;
}

Sequence MainScript::kickFriendNumChanger() {
    kickFriendFlagEnable = false;
    co_await seconds(kKickGuardClosed);
    kickFriendFlagEnable = true;
}

Sequence MainScript::blueGoal_InFunction() {
    co_return;
}
Sequence MainScript::redGoal_InFunction() {
    co_return;
}
Sequence MainScript::redAut_InFunction() {
    co_return;
}
Sequence MainScript::blueAut_InFunction() {
    co_return;
}

// First cut: the operations below are filled in with the match work.
void MainScript::awake() {}
void MainScript::start() {}
void MainScript::update() {}
void MainScript::newRound() {}
void MainScript::resetAllVariablesForStart() {}
void MainScript::resetAllVariablesForQuit() {}
void MainScript::matchSettingsInitialize() {}
void MainScript::nextRoundforBlue() {}
void MainScript::nextRoundforRed() {}
Sequence MainScript::playersReset() {
    co_return;
}
Sequence MainScript::topResetforBlue() {
    co_return;
}
Sequence MainScript::topResetforRed() {
    co_return;
}
void MainScript::blueWins_InFunction() {}
void MainScript::redWins_InFunction() {}
void MainScript::whoWins_OutFunction() {}
void MainScript::whoWins_OutFunctionforRematch() {}
void MainScript::rematchButtonFunction_EndGame() {}
void MainScript::rematchButtonFunction_InGame() {}
void MainScript::backMenuafterWinGameButtonFunc() {}
void MainScript::returnMenuinGame() {}
void MainScript::backButtonOutFunction() {}
void MainScript::backButtonInFunction() {}
Sequence MainScript::gameAndAdsinComing() {
    co_return;
}
Sequence MainScript::gameAndAdsinComingEndless() {
    co_return;
}
Sequence MainScript::startupSequence() {
    co_return;
}

// ==== control layouts ====

namespace {

constexpr float kLayoutFade = 0.1f; // s: a control layout fades in or out this fast

void showLayout(MainScript& m, std::size_t index, const char* panelName, float alpha) {
    if (index < m.controlButtons.size() && m.controlButtons[index]) m.controlButtons[index]->setActive(true);
    if (GameObject* panel = m.scene().find(panelName))
        if (auto* w = panel->getComponent<ui::Widget>()) ui::fadeAlpha(*w, alpha, kLayoutFade);
}

PlayerButtonControls* kickButtons(const MainScript& m) {
    GameObject* panel = m.scene().find(PlayerButtonControls::kObjectName);
    return panel ? panel->getComponent<PlayerButtonControls>() : nullptr;
}

} // namespace

void MainScript::oneplayer_onebuttonIn() {
    if (keys::get(settings(), keys::isMultiplayer) != 0) return;
    showLayout(*this, 0, "onePlayer_oneButtonMode", 1);
}
void MainScript::oneplayer_onebuttonOut() {
    showLayout(*this, 0, "onePlayer_oneButtonMode", 0);
}
void MainScript::twoplayers_onebuttonIn() {
    showLayout(*this, 1, "twoPlayers_oneButtonMode", 1);
}
void MainScript::twoplayers_onebuttonOut() {
    showLayout(*this, 1, "twoPlayers_oneButtonMode", 0);
}
void MainScript::oneplayer_twobuttonsIn() {
    showLayout(*this, 2, "onePlayer_twoButtonsMode", 1);
}
void MainScript::oneplayer_twobuttonsOut() {
    showLayout(*this, 2, "onePlayer_twoButtonsMode", 0);
}
void MainScript::twoplayers_twobuttonsIn() {
    showLayout(*this, 3, "twoPlayers_TwoButtonsMode", 1);
}
void MainScript::twoplayers_twobuttonsOut() {
    showLayout(*this, 3, "twoPlayers_TwoButtonsMode", 0);
}
void MainScript::penaltyMode_oneButtonIn() {
    showLayout(*this, 4, "penaltyMode_oneButtonMode", 1);
}
void MainScript::penaltyMode_oneButtonOut() {
    showLayout(*this, 4, "penaltyMode_oneButtonMode", 0);
}
void MainScript::multiplayer_red_onebuttonIn() {
    showLayout(*this, 5, "multiplayer_RedoneButtonMode", 1);
}
void MainScript::multiplayer_red_onebuttonOut() {
    showLayout(*this, 5, "multiplayer_RedoneButtonMode", 0);
}
void MainScript::multiplayer_red_twobuttonsIn() {
    showLayout(*this, 6, "multiplayer_RedtwoButtonsMode", 1);
}
void MainScript::multiplayer_red_twobuttonsOut() {
    showLayout(*this, 6, "multiplayer_RedtwoButtonsMode", 0);
}
void MainScript::multiplayer_blue_onebuttonIn() {
    showLayout(*this, 7, "multiplayer_BlueoneButtonMode", 1);
}
void MainScript::multiplayer_blue_onebuttonOut() {
    showLayout(*this, 7, "multiplayer_BlueoneButtonMode", 0);
}
void MainScript::multiplayer_blue_twobuttonsIn() {
    showLayout(*this, 8, "multiplayer_BluetwoButtonsMode", 1);
}
void MainScript::multiplayer_blue_twobuttonsOut() {
    showLayout(*this, 8, "multiplayer_BluetwoButtonsMode", 0);
}
void MainScript::cpuvscpuIn() {
    showLayout(*this, 9, "cpuvscpuModeButtons", 1);
}
void MainScript::cpuvscpuOut() {
    showLayout(*this, 9, "cpuvscpuModeButtons", 0);
}

void MainScript::controlLayoutIn() {
    // Online matches also set _1player, so the online rule comes first.
    if (keys::get(settings(), keys::isMultiplayer) == 1) {
        const int side = keys::get(settings(), keys::currentSide);
        if (side == 1) oneButtonMode ? multiplayer_blue_onebuttonIn() : multiplayer_blue_twobuttonsIn();
        if (side == 0) oneButtonMode ? multiplayer_red_onebuttonIn() : multiplayer_red_twobuttonsIn();
    } else if (_1player) {
        oneButtonMode ? oneplayer_onebuttonIn() : oneplayer_twobuttonsIn();
    } else if (_2players) {
        oneButtonMode ? twoplayers_onebuttonIn() : twoplayers_twobuttonsIn();
    } else if (_penaltymode) {
        penaltyMode_oneButtonIn();
    } else if (_cpuvscpumode) {
        cpuvscpuIn();
    }
}

void MainScript::controlLayoutsOut() {
    oneplayer_onebuttonOut();
    twoplayers_onebuttonOut();
    oneplayer_twobuttonsOut();
    twoplayers_twobuttonsOut();
    penaltyMode_oneButtonOut();
    multiplayer_red_onebuttonOut();
    multiplayer_red_twobuttonsOut();
    multiplayer_blue_onebuttonOut();
    multiplayer_blue_twobuttonsOut();
    cpuvscpuOut();
}

void MainScript::fakeBotJumperAfterSingle() {
    if (keys::get(settings(), keys::isMultiplayer) != 0) return;
    // A new call may overlap a running burst: each runs on its own.
    startSequence("fakeBotJumperAfterSingleNum", fakeBotJumperAfterSingleNum());
}

Sequence MainScript::fakeBotJumperAfterSingleNum() {
    // Taps of 0–0.32 s, 0.1–0.42 s apart, after a first wait of 0.3–1.5 s.
    co_await seconds(random().range(0.3f, 1.5f));
    if (_cpuvscpumode) {
        const bool redFirst = random().range(0, 2) == 1;
        for (const bool red : {redFirst, !redFirst}) {
            if (PlayerButtonControls* c = kickButtons(*this))
                red ? c->twoplayersRed_onebuttonmodeKickHold() : c->twoplayersBlue_onebuttonmodeKickHold();
            co_await seconds(random().range(0.0f, 0.32f));
            if (PlayerButtonControls* c = kickButtons(*this))
                red ? c->twoplayersRed_onebuttonmodeKickRelease()
                    : c->twoplayersBlue_onebuttonmodeKickRelease();
            if (red == redFirst) co_await seconds(random().range(0.1f, 0.42f));
        }
        co_await seconds(0.5);
        co_return;
    }
    const int setUp = keys::get(settings(), keys::siraCustomizePanel);
    if ((setUp == 0 || setUp == 1) && !keys::get(settings(), keys::myUserNickName).empty()) {
        if (PlayerButtonControls* c = kickButtons(*this)) c->twoplayersBlue_onebuttonmodeKickHold();
        co_await seconds(random().range(0.0f, 0.32f));
        if (PlayerButtonControls* c = kickButtons(*this)) c->twoplayersBlue_onebuttonmodeKickRelease();
    }
    co_await seconds(0.5);
}

// ==== end of control layouts ====

} // namespace wb
