#include "match/MainScript.h"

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

} // namespace wb
