#include "ai/Player_AI2.h"

#include "ai/Player_AI.h"
#include "ai/PressRhythm.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "players/PlayerButtonControls.h"

namespace wb {

namespace {

using namespace rhythm; // the same rhythm as the match AI

// Blue's kick-off presses start 2.2 s after the kick-off; at Red's kick-off the brain waits 3 s.
constexpr double kBlueKickOffWait = 2.2;
constexpr double kRedKickOffWait = 3.0;

} // namespace

void Player_AI2::start() {
    p1 = transformOf(scene(), "BluePlayer1");
    p2 = transformOf(scene(), "BluePlayer2");
    p3 = transformOf(scene(), "RedPlayer1");
    p4 = transformOf(scene(), "RedPlayer2");
    if (GameObject* mainObj = scene().find(MainScript::kObjectName)) m = mainObj->getComponent<MainScript>();
}

void Player_AI2::update() {
    if (!m) return;
    cpuFlag = m->cpuMode;
    ballPoint = transformOf(scene(), kBallName);
    if (!cpuFlag || startWaitFlag) return;
    const bool near = Player_AI::isNear(p1, ballPoint) || Player_AI::isNear(p2, ballPoint);
    if (near && canKick2) {
        startSequence(kCanKick2Changer, canKick2Changer());
        stopSequence(kKickFunc);
        canKick = true;
        startSequence(kKickFunc, kickFunc());
    } else if (canKick) {
        startSequence(kKickFunc, kickFunc());
    }
}

Player_AI2::Press Player_AI2::side() const {
    switch (keys::get(settings(), keys::isMultiplayer)) {
    case 0:
        return Press::Blue;
    case 1:
        if (m && m->macBittimi) return Press::None;
        switch (keys::get(settings(), keys::currentSide)) {
        case 0:
            return Press::Blue;
        case 1:
            return Press::Red;
        default:
            return Press::None;
        }
    default:
        return Press::None;
    }
}

bool Player_AI2::offlineMayHold() const {
    const int cup = keys::get(settings(), keys::isThisTournamentMatch);
    const bool decided = m && m->macBittimi;
    return (cup == 0 || (cup == 1 && !decided)) && canJumpNow_ExternalFactor;
}

void Player_AI2::hold(Press s) {
    if (s == Press::None) return;
    if (PlayerButtonControls* c = PlayerButtonControls::in(scene())) c->holdSide(s == Press::Red);
}

void Player_AI2::release(Press s) {
    if (s == Press::None) return;
    if (PlayerButtonControls* c = PlayerButtonControls::in(scene())) c->releaseSide(s == Press::Red);
}

void Player_AI2::resetVariables() {
    for (const char* name : {kStartDelay, kFirstRedAttackNum, kTurnNormalMode, kFirstKickFunc})
        stopSequence(name);
    release(Press::Blue);
    release(Press::Blue);
    canKick = canKick2 = startWaitFlag = true;
}

void Player_AI2::defence_FirstRedAttack() {
    startSequence(kFirstRedAttackNum, defence_FirstRedAttackNum());
}

Sequence Player_AI2::canKick2Changer() {
    canKick2 = false;
    co_await seconds(random().range(kNearGapMin, kNearGapMax));
    canKick2 = true;
}

Sequence Player_AI2::kickFunc() {
    canKick = false;
    const bool offline = keys::get(settings(), keys::isMultiplayer) == 0;
    if (!offline || offlineMayHold()) hold(side());
    co_await seconds(random().range(kHoldMin, kHoldMax));
    release(side());
    if (m && m->macBittimi) {
        release(Press::Blue);
        release(Press::Red);
    }
    co_await seconds(random().range(kPauseMin, kPauseMax));
    canKick = true;
}

Sequence Player_AI2::firstkickFunc() {
    const Press s = side();
    hold(s);
    co_await seconds(random().range(kHoldMin, kHoldMax));
    release(s);
}

Sequence Player_AI2::AI_TurnNormalMode() {
    if (!m || !m->cpuMode) co_return;
    startSequence(kFirstKickFunc, firstkickFunc());
    co_await seconds(kTurnNormal);
    startWaitFlag = false;
}

Sequence Player_AI2::defence_FirstRedAttackNum() {
    co_await seconds(random().range(kHandOverMin, kHandOverMax));
    startSequence(kTurnNormalMode, AI_TurnNormalMode());
}

Sequence Player_AI2::startDelay(float /*t*/) {
    const bool redKicksOff = m && m->sira_Red;
    log::debug(std::string("sira_Red: ") + (redKicksOff ? "true" : "false"));
    stopSequence(kKickFunc);
    if (redKicksOff) {
        co_await seconds(kRedKickOffWait);
    } else {
        co_await seconds(kBlueKickOffWait);
        hold(Press::Blue);
        co_await endOfFrame();
        release(Press::Blue);
        co_await seconds(kBetweenKickOffHolds);
        hold(Press::Blue);
        co_await seconds(kKickOffLongHold); // the single first kick below releases it
    }
    if (m && m->cpuMode) {
        startSequence(kFirstKickFunc, firstkickFunc());
        co_await seconds(kTurnNormal);
        startWaitFlag = false;
    }
}

} // namespace wb
