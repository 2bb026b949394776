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

} // namespace wb
