#include "ai/Player_AI2.h"

#include "ai/PressRhythm.h"
#include "match/MainScript.h"
#include "platform/log/Log.h"

namespace wb {

namespace {

using namespace rhythm;

// Blue's kick-off presses start 2.2 s after the kick-off; at Red's kick-off the brain waits 3 s.
constexpr double kBlueKickOffWait = 2.2;
constexpr double kRedKickOffWait = 3.0;

} // namespace

const ComputerBrain::Watched Player_AI2::kWatched{Player_AI2::kBallName,
                                                  {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"}};

// Unlike the match brains it does not ask about the connection, stops pressing online once the match is
// decided and in a cup once it is decided offline, and releases whatever side it would press now.
const ComputerBrain::Policy Player_AI2::kPolicy{
    .wokenBy = {&Player_AI2::p1, &Player_AI2::p2},
    .offline = Press::Blue,
    .onlineStopsWhenDecided = true,
    .cupRhythmStopsWhenDecided = true,
    .releaseReadsSideAgain = true,
};

Player_AI2::Player_AI2() : ComputerBrain(kWatched, {&brain_, 1}) {}

void Player_AI2::resetVariables() {
    stopKickOff(brain_);
    release(Press::Blue);
    release(Press::Blue);
    rearm(brain_);
}

void Player_AI2::defence_FirstRedAttack() {
    handOver(brain_);
}

Sequence Player_AI2::startDelay(float /*t*/) {
    const bool redKicksOff = m && m->sira_Red;
    log::debug(std::string("sira_Red: ") + (redKicksOff ? "true" : "false"));
    stopSequence(kKickFunc);
    if (redKicksOff) {
        co_await seconds(kRedKickOffWait);
    } else {
        co_await seconds(kBlueKickOffWait);
        co_await kickOffPresses(Press::Blue, /*oneFrameLater*/ false); // the single first kick releases it
    }
    co_await AI_TurnNormalMode(brain_, kTurnNormal);
}

} // namespace wb
