/*
 * Plays the computer's side by pressing and releasing its one-button on timers. Each frame update
 * refreshes the ball and has tick start a press for every brain that plays in this match. The
 * brain's flags tie the routines together: canKick paces the rhythm, canKick2 limits presses for a
 * near ball, and startWaitFlag keeps both back until the kick-off has handed over through
 * AI_TurnNormalMode.
 */
#include "ai/ComputerBrain.h"

#include "ai/PressRhythm.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "players/PlayerButtonControls.h"

#include <cmath>

namespace wb {

using namespace rhythm;

// Filled by position, so the order must follow the fields of Names.
const ComputerBrain::Names ComputerBrain::kNames{kStartDelay,    kKickFunc,       kCanKick2Changer,
                                                 kFirstKickFunc, kTurnNormalMode, kFirstRedAttackNum};

// ---- lifecycle ----

void ComputerBrain::start() {
    // The order must match Watched::figures, because entry i is looked up for the member at index
    // i.
    Transform* ComputerBrain::*const figures[] = {&ComputerBrain::p1, &ComputerBrain::p2, &ComputerBrain::p3,
                                                  &ComputerBrain::p4};
    for (int i = 0; i < 4; ++i)
        this->*figures[i] = transformOf(scene(), watched_.figures[i]);
    if (GameObject* mainObj = scene().find(MainScript::kObjectName)) m = mainObj->getComponent<MainScript>();
}

bool ComputerBrain::isNear(const Transform* player, const Transform* ball) {
    if (!player || !ball) return false;
    // Only across and up: a ball far along the pitch but at the player's height counts as near.
    const Vec3 p = player->position();
    const Vec3 b = ball->position();
    // With 3 m across and 4 m up the distance is 5, which is near; with 4 and 4 it is about 5.66,
    // which is not.
    return std::hypot(p.x - b.x, p.y - b.y) < kNearDistance;
}

void ComputerBrain::update() {
    if (!m) return;
    cpuFlag = m->cpuMode;
    // Looked up every frame, so the brains follow the ball the scene holds now and not one from an
    // earlier frame.
    ballPoint = transformOf(scene(), watched_.ball);
    if (!cpuFlag) return;
    for (const Brain& b : brains_)
        if (!b.policy.cpuVsCpuOnly || m->_cpuvscpumode) tick(b);
}

void ComputerBrain::tick(const Brain& b) {
    if (*b.startWaitFlag) return;
    const auto [one, other] = b.policy.wokenBy;
    if ((isNear(this->*one, ballPoint) || isNear(this->*other, ballPoint)) && *b.canKick2) {
        // This timer lowers canKick2 for a random gap, so a ball that stays near brings one fresh
        // press per gap and not one per frame.
        startSequence(b.names.changer, canKick2Changer(b));
        // The running rhythm is stopped first, so that its later steps do not release the new
        // press or raise canKick too early.
        stopSequence(b.names.kick);
        *b.canKick = true;
        startSequence(b.names.kick, kickFunc(b));
    } else if (*b.canKick) {
        startSequence(b.names.kick, kickFunc(b));
    }
}

// ---- sides and presses ----

ComputerBrain::Press ComputerBrain::side(const Brain& b) const {
    switch (keys::get(settings(), keys::isMultiplayer)) {
    case 0:
        return b.policy.offline;
    case 1:
        if (b.policy.onlineNeedsVerified && keys::get(settings(), keys::netStatus) != "NetVerified")
            return Press::None;
        if (b.policy.onlineStopsWhenDecided && m && m->macBittimi) return Press::None;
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

bool ComputerBrain::offlineRhythmMayHold(const Brain& b) const {
    // Any value other than 0 or 1 refuses the hold. In a decided cup match (1) it is refused only
    // for a brain whose policy says so.
    const int cup = keys::get(settings(), keys::isThisTournamentMatch);
    const bool decided = m && m->macBittimi;
    return (cup == 0 || (cup == 1 && !(b.policy.cupRhythmStopsWhenDecided && decided))) &&
           canJumpNow_ExternalFactor;
}

void ComputerBrain::hold(Press side) {
    if (side == Press::None) return;
    if (PlayerButtonControls* c = PlayerButtonControls::in(scene())) c->holdSide(side == Press::Red);
}

void ComputerBrain::release(Press side) {
    if (side == Press::None) return;
    if (PlayerButtonControls* c = PlayerButtonControls::in(scene())) c->releaseSide(side == Press::Red);
}

// ---- resets and hand-overs ----

void ComputerBrain::stopKickOff(const Brain& b) {
    for (const char* name :
         {b.names.startDelay, b.names.firstRedAttack, b.names.turnNormal, b.names.firstKick})
        stopSequence(name);
}

// With startWaitFlag up, tick returns at once, so the brain makes no regular press until
// AI_TurnNormalMode lowers it.
void ComputerBrain::rearm(const Brain& b) {
    *b.canKick = *b.canKick2 = *b.startWaitFlag = true;
}

void ComputerBrain::handOver(const Brain& b) {
    startSequence(b.names.firstRedAttack, defence_FirstRedAttackNum(b));
}

// ---- one brain's routines ----

Sequence ComputerBrain::canKick2Changer(const Brain& b) {
    *b.canKick2 = false;
    co_await seconds(random().range(kNearGapMin, kNearGapMax));
    *b.canKick2 = true;
}

// The brain is held by reference across the waits, so its record must outlive the sequence.
Sequence ComputerBrain::kickFunc(const Brain& b) {
    *b.canKick = false;
    const Press held = side(b);
    // Online the side decides alone; a mode that is neither has no side.
    if (keys::get(settings(), keys::isMultiplayer) != 0 || offlineRhythmMayHold(b)) hold(held);
    // With a hold of 0.1 to 0.4 s and a pause of 1 to 2.5 s, one round takes 1.1 to 2.9 s before
    // canKick allows the next.
    co_await seconds(random().range(kHoldMin, kHoldMax));
    release(b.policy.releaseReadsSideAgain ? side(b) : held);
    // Once the match is decided both sides are let go, so neither button stays pressed whichever
    // side was read above.
    if (m && m->macBittimi) {
        release(Press::Blue);
        release(Press::Red);
    }
    co_await seconds(random().range(kPauseMin, kPauseMax));
    *b.canKick = true;
}

Sequence ComputerBrain::firstkickFunc(const Brain& b) {
    // Read once, so the release goes to the side that was pressed even if the settings change
    // during the hold.
    const Press s = side(b);
    hold(s);
    co_await seconds(random().range(kHoldMin, kHoldMax));
    release(s);
}

Sequence ComputerBrain::AI_TurnNormalMode(const Brain& b, double wait) {
    // Leaving here keeps startWaitFlag up, so a brain that has no part in this match stays idle.
    if (!m || !m->cpuMode || (b.policy.cpuVsCpuOnly && !m->_cpuvscpumode)) co_return;
    // Runs as a sequence of its own, so the press and its release do not lengthen the wait below.
    startSequence(b.names.firstKick, firstkickFunc(b));
    co_await seconds(wait);
    *b.startWaitFlag = false;
}

Sequence ComputerBrain::defence_FirstRedAttackNum(const Brain& b) {
    co_await seconds(random().range(kHandOverMin, kHandOverMax));
    // Started under its own name, so stopKickOff can end the hand-over both during the random
    // delay and during this wait.
    startSequence(b.names.turnNormal, AI_TurnNormalMode(b, kTurnNormal));
}

// ---- the steps of a kick-off ----

Sequence ComputerBrain::kickOffPresses(Press side, bool oneFrameLater) {
    hold(side);
    // The extra frame keeps the tap held through the following frame as well, since the release
    // comes only at the end of the current one.
    if (oneFrameLater) co_await nextFrame();
    co_await endOfFrame();
    release(side);
    co_await seconds(kBetweenKickOffHolds);
    hold(side);
    // The routine ends with the side still held, so the release is left to the kick-off that uses
    // it.
    co_await seconds(kKickOffLongHold);
}

} // namespace wb
