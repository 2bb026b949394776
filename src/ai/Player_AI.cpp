#include "ai/Player_AI.h"

#include "ai/PressRhythm.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"

namespace wb {

namespace {

using namespace rhythm;

// After the single first kick the second brain turns to regular play sooner than the first.
constexpr double kTurnNormal_ = 1.5;
// Kick-off presses: the first brain's start 1.3 s after a Red kick-off (the ball hangs and blinks until
// about 1.2 s), the second brain's 2.2 s after any kick-off.
constexpr double kRedKickOffWait = 1.3;
constexpr double kKickOffWait_ = 2.2;
// A brain whose own side does not kick off waits this long before its single first kick.
constexpr double kOtherKickOffWait = 3.0;

} // namespace

const ComputerBrain::Watched Player_AI::kWatched{"SoccerBall",
                                                 {"BluePlayer2", "BluePlayer1", "RedPlayer2", "RedPlayer1"}};

// The first brain plays the computer's side in every computer match and presses Red offline. The second
// plays only computer against computer and presses Blue offline: it is woken by the ball nearing the Red
// players, as the first brain is by the Blue players; pressing Red as well would leave Blue still but for
// a few kick-off presses, so the two brains would not play against each other.
const ComputerBrain::Policy Player_AI::kFirstPolicy{
    .wokenBy = {&Player_AI::p1, &Player_AI::p2},
    .offline = Press::Red,
    .onlineNeedsVerified = true,
};
const ComputerBrain::Names Player_AI::kSecondNames{kStartDelay_,    kKickFunc_,       kCanKick2Changer_,
                                                   kFirstKickFunc_, kTurnNormalMode_, kFirstRedAttackNum_};
const ComputerBrain::Policy Player_AI::kSecondPolicy{
    .wokenBy = {&Player_AI::p3, &Player_AI::p4},
    .offline = Press::Blue,
    .onlineNeedsVerified = true,
    .cpuVsCpuOnly = true,
};

Player_AI::Player_AI() : ComputerBrain(kWatched, brains_) {}

// ---- lifecycle ----

void Player_AI::awake() {
    rearm(first());
    rearm(second());
}

void Player_AI::start() {
    rearm(first());
    rearm(second());
    canJumpNow_ExternalFactor = true;
    ComputerBrain::start();
}

// ---- resets and hand-overs ----

void Player_AI::resetVariables() {
    stopKickOff(first());
    stopKickOff(second());
    // Twice each, as the kick-off routines may have pressed a side twice.
    release(Press::Blue);
    release(Press::Blue);
    release(Press::Red);
    release(Press::Red);
    rearm(first());
    rearm(second());
}

void Player_AI::defence_FirstRedAttack() {
    handOver(first());
}

void Player_AI::defence_FirstRedAttack_() {
    handOver(second());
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
        const bool online = keys::get(settings(), keys::isMultiplayer) == 1;
        if (!online || keys::get(settings(), keys::currentSide) != 1)
            co_await kickOffPresses(Press::Red, /*oneFrameLater*/ true); // the single first kick releases it
    } else {
        co_await seconds(kOtherKickOffWait);
    }
    co_await AI_TurnNormalMode(first(), kTurnNormal);
}

Sequence Player_AI::startDelay_(float /*t*/) {
    stopSequence(kKickFunc_);
    if (m && m->_cpuvscpumode) {
        co_await seconds(kKickOffWait_);
        // Read only now: this routine starts in the same step as the round reset, before the kick-off
        // names its side, so at a new match or after an out sira_Red would still tell the last kick-off.
        // The side that does not kick off gets two presses, stepping in to meet the dropping ball.
        const Press side = m->sira_Red ? Press::Blue : Press::Red;
        co_await kickOffPresses(side, /*oneFrameLater*/ false);
        release(side);
        if (side == Press::Blue) co_await seconds(kOtherKickOffWait);
    }
    co_await AI_TurnNormalMode(second(), kTurnNormal_);
}

} // namespace wb
