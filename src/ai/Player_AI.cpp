#include "ai/Player_AI.h"

#include "ai/PressRhythm.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "players/PlayerButtonControls.h"

#include <cmath>

namespace wb {

namespace {

using namespace rhythm;

// After the single first kick the second brain turns to regular play sooner than the first.
constexpr double kTurnNormal_ = 1.5;
// Kick-off presses: the first brain's start 1.3 s after a Red kick-off (the ball hangs and blinks until
// about 1.2 s), the second brain's 2.2 s after any kick-off; the second hold lasts 1 s.
constexpr double kRedKickOffWait = 1.3;
constexpr double kKickOffWait_ = 2.2;
// A brain whose own side does not kick off waits this long before its single first kick.
constexpr double kOtherKickOffWait = 3.0;

constexpr const char* kBall = "SoccerBall";

} // namespace

// The first brain plays the computer's side in every computer match and presses Red offline. The second
// plays only computer against computer and presses Blue offline: it is woken by the ball nearing the Red
// players, as the first brain is by the Blue players; pressing Red as well would leave Blue still but for
// a few kick-off presses, so the two brains would not play against each other.
const Player_AI::Brain Player_AI::kFirstBrain{
    Press::Red, &Player_AI::canKick, &Player_AI::canKick2, &Player_AI::startWaitFlag,
    kKickFunc,  kCanKick2Changer,    kFirstKickFunc,       kTurnNormalMode,
    false};
const Player_AI::Brain Player_AI::kSecondBrain{
    Press::Blue, &Player_AI::canKick_, &Player_AI::canKick2_, &Player_AI::startWaitFlag_,
    kKickFunc_,  kCanKick2Changer_,    kFirstKickFunc_,       kTurnNormalMode_,
    true};

// ---- lifecycle ----

void Player_AI::awake() {
    canKick = canKick2 = startWaitFlag = true;
    canKick_ = canKick2_ = startWaitFlag_ = true;
}

void Player_AI::start() {
    canKick = canKick2 = startWaitFlag = true;
    canKick_ = canKick2_ = startWaitFlag_ = true;
    canJumpNow_ExternalFactor = true;
    p1 = transformOf(scene(), "BluePlayer2");
    p2 = transformOf(scene(), "BluePlayer1");
    p3 = transformOf(scene(), "RedPlayer2");
    p4 = transformOf(scene(), "RedPlayer1");
    if (GameObject* mainObj = scene().find(MainScript::kObjectName)) m = mainObj->getComponent<MainScript>();
}

bool Player_AI::isNear(const Transform* player, const Transform* ball) {
    if (!player || !ball) return false;
    // Only across and up: a ball far along the pitch but at the player's height counts as near.
    const Vec3 p = player->position();
    const Vec3 b = ball->position();
    return std::hypot(p.x - b.x, p.y - b.y) < kNearDistance;
}

void Player_AI::update() {
    if (!m) return;
    cpuFlag = m->cpuMode;
    ballPoint = transformOf(scene(), kBall);
    if (!cpuFlag) return;

    brainTick(kFirstBrain, isNear(p1, ballPoint) || isNear(p2, ballPoint));
    if (m->_cpuvscpumode) brainTick(kSecondBrain, isNear(p3, ballPoint) || isNear(p4, ballPoint));
}

void Player_AI::brainTick(const Brain& b, bool playersNear) {
    if (this->*b.startWaitFlag) return;
    if (playersNear && this->*b.canKick2) {
        startSequence(b.changerName, canKick2Changer(b));
        stopSequence(b.kickName);
        this->*b.canKick = true;
        startSequence(b.kickName, kickFunc(b));
    } else if (this->*b.canKick) {
        startSequence(b.kickName, kickFunc(b));
    }
}

// ---- sides and presses ----

bool Player_AI::online() const {
    return keys::get(settings(), keys::isMultiplayer) == 1;
}

Player_AI::Press Player_AI::computerSide(Press offline) const {
    switch (keys::get(settings(), keys::isMultiplayer)) {
    case 0:
        return offline;
    case 1:
        if (keys::get(settings(), keys::netStatus) != "NetVerified") return Press::None;
        switch (keys::get(settings(), keys::currentSide)) {
        case 0:
            return Press::Blue; // the human holds Red
        case 1:
            return Press::Red; // the human holds Blue
        default:
            return Press::None;
        }
    default:
        return Press::None;
    }
}

bool Player_AI::offlineRhythmMayHold() const {
    const int cup = keys::get(settings(), keys::isThisTournamentMatch);
    return (cup == 0 || cup == 1) && canJumpNow_ExternalFactor;
}

void Player_AI::hold(Press side) {
    if (side == Press::None) return;
    if (PlayerButtonControls* c = PlayerButtonControls::in(scene())) c->holdSide(side == Press::Red);
}

void Player_AI::release(Press side) {
    if (side == Press::None) return;
    if (PlayerButtonControls* c = PlayerButtonControls::in(scene())) c->releaseSide(side == Press::Red);
}

// ---- resets and hand-overs ----

void Player_AI::resetVariables() {
    for (const char* name : {kStartDelay, kFirstRedAttackNum, kTurnNormalMode, kFirstKickFunc, kStartDelay_,
                             kFirstRedAttackNum_, kTurnNormalMode_, kFirstKickFunc_})
        stopSequence(name);
    // Twice each, as the kick-off routines may have pressed a side twice.
    release(Press::Blue);
    release(Press::Blue);
    release(Press::Red);
    release(Press::Red);
    canKick = canKick2 = startWaitFlag = true;
    canKick_ = canKick2_ = startWaitFlag_ = true;
}

void Player_AI::defence_FirstRedAttack() {
    startSequence(kFirstRedAttackNum, defence_FirstRedAttackNum(kFirstBrain));
}

void Player_AI::defence_FirstRedAttack_() {
    startSequence(kFirstRedAttackNum_, defence_FirstRedAttackNum(kSecondBrain));
}

// ---- one brain's routines ----

Sequence Player_AI::canKick2Changer(const Brain& b) {
    this->*b.canKick2 = false;
    co_await seconds(random().range(kNearGapMin, kNearGapMax));
    this->*b.canKick2 = true;
}

Sequence Player_AI::kickFunc(const Brain& b) {
    this->*b.canKick = false;
    const Press side = computerSide(b.offline);
    if (online() || offlineRhythmMayHold()) hold(side);
    co_await seconds(random().range(kHoldMin, kHoldMax));
    release(side);
    if (m && m->macBittimi) {
        release(Press::Blue);
        release(Press::Red);
    }
    co_await seconds(random().range(kPauseMin, kPauseMax));
    this->*b.canKick = true;
}

Sequence Player_AI::firstkickFunc(const Brain& b) {
    const Press side = computerSide(b.offline);
    hold(side);
    co_await seconds(random().range(kHoldMin, kHoldMax));
    release(side);
}

Sequence Player_AI::AI_TurnNormalMode(const Brain& b) {
    if (!m || !m->cpuMode || (b.cpuVsCpuOnly && !m->_cpuvscpumode)) co_return;
    startSequence(b.firstKickName, firstkickFunc(b));
    co_await seconds(kTurnNormal);
    this->*b.startWaitFlag = false;
}

Sequence Player_AI::defence_FirstRedAttackNum(const Brain& b) {
    co_await seconds(random().range(kHandOverMin, kHandOverMax));
    startSequence(b.turnNormalName, AI_TurnNormalMode(b));
}

// ---- the kick-off routines, one a brain ----

Sequence Player_AI::startDelay(float /*t*/) {
    // One frame later the kick-off has set sira_Red.
    co_await endOfFrame();
    stopSequence(kKickFunc);
    if (m && m->sira_Red) {
        co_await seconds(kRedKickOffWait);
        // Online with the human on Blue the Red kick-off presses are left out. Offline the stored side is
        // a leftover of the last online match and must not change how the computer kicks off.
        const bool skip = online() && keys::get(settings(), keys::currentSide) == 1;
        if (!skip) {
            hold(Press::Red);
            co_await nextFrame();
            co_await endOfFrame();
            release(Press::Red);
            co_await seconds(kBetweenKickOffHolds);
            hold(Press::Red);
            co_await seconds(kKickOffLongHold); // the single first kick below releases it
        }
    } else {
        co_await seconds(kOtherKickOffWait);
    }
    if (m && m->cpuMode) {
        startSequence(kFirstKickFunc, firstkickFunc());
        co_await seconds(kTurnNormal);
        startWaitFlag = false;
    }
}

Sequence Player_AI::startDelay_(float /*t*/) {
    stopSequence(kKickFunc_);
    const bool cpuVsCpu = m && m->_cpuvscpumode;
    if (cpuVsCpu) {
        co_await seconds(kKickOffWait_);
        // Read only now: this routine starts in the same step as the round reset, before the kick-off
        // names its side, so at a new match or after an out sira_Red would still tell the last kick-off.
        // The side that does not kick off gets two presses, stepping in to meet the dropping ball.
        const Press side = m->sira_Red ? Press::Blue : Press::Red;
        hold(side);
        co_await endOfFrame();
        release(side);
        co_await seconds(kBetweenKickOffHolds);
        hold(side);
        co_await seconds(kKickOffLongHold);
        release(side);
        if (side == Press::Blue) co_await seconds(kOtherKickOffWait);
    }
    if (m && m->cpuMode && m->_cpuvscpumode) {
        startSequence(kFirstKickFunc_, firstkickFunc_());
        co_await seconds(kTurnNormal_);
        startWaitFlag_ = false;
    }
}

} // namespace wb
