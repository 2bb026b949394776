/*
 * Runs a match from scene start to the win panel and holds the flags, scores and panels that the
 * rest of the game reads. start() puts everything into the menu state; newRound() opens a match at
 * 0-0; each goal or out then runs as a timed sequence that ends in nextRound() or, at the goal
 * limit, in the winner's handler. resetAllVariablesForQuit() leads back to the menu and has to
 * stop the waiting sequences first. Long steps are sequences started by name, so they can be
 * stopped by that name. Pause, quit, settings and camera calls are passed on to InMatchMenu, which
 * works on the same fields.
 */
#include "match/MainScript.h"

#include "ads/adsManager.h"
#include "ai/Player_AI.h"
#include "economy/Customization.h"
#include "economy/GoldRewards.h"
#include "match/GoalReplay.h"
#include "match/InMatchMenu.h"
#include "match/PenaltyShootout.h"
#include "match/ballStart.h"
#include "match/goalScript.h"
#include "menus/MainMenuScript.h"
#include "menus/crowdControl.h"
#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "online/ApiClass_.h"
#include "online/MultiplayerMatch.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OperationRegistry.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTweens.h"
#include "players/PlayerButtonControls.h"
#include "players/PlayerController2.h"
#include "powerups/powerUps_.h"
#include "tournaments/CupTournaments.h"

#include <algorithm>
#include <string>

namespace wb {

namespace {

constexpr const char* kPanelDeaktif = "panelDeaktif"; // delayed deactivations, several may run
// This and the two names below are stopped together in stopRoundSequences() when a match is left.
// A new sequence that moves the ball or the players belongs in that list too.
constexpr const char* kTopReset = "topReset";
constexpr const char* kNextRound = "nextRound";
constexpr const char* kPlayersReset = "playersReset";
constexpr const char* kGameAndAdsinComing = "gameAndAdsinComing";
constexpr const char* kGameAndAdsinComingEndless = "gameAndAdsinComingEndless";
constexpr const char* kStartup = "startupSequence";
constexpr double kAdDelay = 0.05;        // s between a match's end and its advertisement
constexpr double kGoalBannerShown = 3.2; // s the goal banner stays up
constexpr double kGoalBannerGone = 0.5;  // s from hiding the goal banner to the next round (3.7 s in all)
constexpr double kAutBannerShown = 1.8;  // s the out banner stays up
constexpr double kAutBannerGone = 1.1;   // s from hiding the out banner to the next round (2.9 s in all)
constexpr double kKickOffPause = 0.1;    // s between the whistle and the ball appearing
constexpr double kStartupWait = 0.1;     // s into the scene before the menu's state is brought in line
const Vec3 kGoalSpriteShown{1};          // the goal banner grows to its authored size

// Null when the tagged object or its component is missing; the callers then leave the sound out.
effectController* effects(const Scene& scene) {
    GameObject* o = scene.findWithTag(effectController::kTag);
    return o ? o->getComponent<effectController>() : nullptr;
}

effectControllerBall* ballEffects(const Scene& scene) {
    GameObject* o = scene.findWithTag(effectControllerBall::kTag);
    return o ? o->getComponent<effectControllerBall>() : nullptr;
}

void playShortWhistle(const Scene& scene) {
    if (auto* fx = effects(scene)) fx->PlayhakemDudukKisa();
}

// Accepts null, so the result of findAny() can be passed straight in.
template <class W> W* widgetOn(GameObject* o) {
    return o ? o->getComponent<W>() : nullptr;
}

/// A slide of a win-panel piece: a slide still running the other way is dropped first, or a rematch taken
/// before the panel has finished sliding in would leave it on screen over the new match.
void slide(GameObject* o, const Vec3& to, float duration, const AnimationCurve& curve) {
    if (!o) return;
    o->scene().tweens().killTarget(o);
    moveLocal(o->transform(), to, duration, curve);
}

// Runs on game time, unlike the fades of the pause panel: it stands still at time scale 0 and
// stretches in slow motion.
void fadeTo(GameObject* o, float alpha, float duration) {
    if (auto* w = widgetOn<ui::Widget>(o)) ui::fadeAlpha(*w, alpha, duration);
}

} // namespace

// ---- scene start ----

void MainScript::awake() {
    // Before anything else: the frame rate the game is tuned for, and the middle camera at every start.
    mutableTime().setTargetFrameRate(60);
    // Written before start(), whose startup sequence reads the key through CheckCam(). The camera
    // chosen in the last session is overwritten.
    keys::set(settings(), keys::currentCam, 1);
}

void MainScript::start() {
    mutableTime().setKeepScreenAwake(true);

    // With no mode flag set the game counts as being in the menu, which is how the back-key rows
    // tell the menu from a match.
    powerUps = _1player = _2players = _penaltymode = _cpuvscpumode = false;
    // The first three are provisional. startupSequence() loads the stored preferences over them a
    // moment later.
    replayMode = oneButtonMode = endlessMode = cpuMode = false;
    stoppedFlag = gameEndFlag = macBittimi = goalWidgetEnable = sira_Red = false;
    quitFlag = settingsOpenFlag = areyousureexitPanel = false;
    dailyRewardOpenFlag = inClickGoldOpenFlag = insufficientGoldOpenFlag = false;
    insufficientGoldFormOpenFlag = areYouSureWatchAds = false;
    redCostimizeEnable = blueCostimizeEnable = matchSettingsEnable = false;
    youcantrestartFlag = tournamentSureQuitFlag = inNeedCompleteAmateur = inNeedCompleteSenior = false;
    inFixtureOpenFlag = inSelectCountryOpenFlag = tournamentOpenFlag = false;
    firstRegistertoMultiplayer = leaderBoardFullFlag = multiRematchRequestFlag = multiplayerOpenFlag = false;
    connectionErrorOpenFlag = firstconnectionErrorOpenFlag = serverErrorOccurred = false;
    joinRoomFlag = inBigLeaderBoardFlag = netProblemDetectFlag = false;
    // These work the other way round from the flags above: true permits. goalFlagChanger() and
    // autFlagChanger() work on the first two, and canClickBack follows the back buttons.
    canGoal = canAutTrig = canClickBack = true;
    escCanClickable = escapeButtonStatusEnabled = true;
    multiRematchSpamFlag = mpRoomEnterSpamFlag = canClaimGold = dailyRewardcanClosable = true;
    weatherStatus_.clear();

    // Nothing scores while the menu shows.
    clearMatchKeys();
    // canGoal is already true at this point, so this switch is the one that holds goals back;
    // resetAllVariablesForStart() turns it on for a match.
    if (ballStart* b = ball()) b->goalEnable = false;

    startSequence(kStartup, startupSequence());
    mutableTime().setTimeScale(_timeScale);

    // Shows the daily reward panel on the first launch only. The key written below marks that
    // launch as dealt with.
    if (keys::firstLaunchPending(settings(), keys::firstOpenForDailyRew)) {
        dailyRewardOpenFlag = true;
        if (goldRewards) goldRewards->dailyRewPanelOpen();
        keys::set(settings(), keys::firstOpenForDailyRew, 1);
    }
}

// The order matters in the middle: first-launch defaults have to be in the store before
// settingsTogglesFromStore() reads it, and endlessMode has to be loaded before the goal limit is
// worked out from it.
Sequence MainScript::startupSequence() {
    CheckCam();
    co_await seconds(kStartupWait);
    if (cupTournaments) cupTournaments->tournamentCheck();
    SettingsStore& store = settings();
    // Guards the player's own choices: without this test each start would put the two settings
    // back to their defaults.
    if (keys::firstLaunchPending(store, keys::firstStartStatus)) {
        keys::set(store, keys::twoButtonsToggleStatus, keys::twoButtonsToggleStatus.firstLaunchDefault);
        keys::set(store, keys::replaysToggleStatus, keys::replaysToggleStatus.firstLaunchDefault);
        keys::set(store, keys::firstStartStatus, 1);
    }
    settingsTogglesFromStore();
    if (keys::get(store, keys::videoShareFullClose) == 1 && everyplayOpenButtoninSetMenu)
        everyplayOpenButtoninSetMenu->setActive(false);
    // From here on powerUpsOnBall() answers from this pointer instead of looking the component up.
    u = powerUpsOnBall();
    goalThreshold = endlessMode ? kEndlessGoalLimit : kGoalLimit;
    settingsOpenFlag = false;
    // The settings panel is put away once its ticks are set. Its flag is already down, so the back
    // key does not stop at it.
    fadeTo(settingsPanel, 0, 0.1f);
    startDeactivate(settingsPanel, kPanelOffDelay);
}

void MainScript::settingsTogglesFromStore() {
    const SettingsStore& store = settings();
    // Only a 1 turns replays on, while any value but 0 turns on the other two. A nonzero
    // twoButtonsToggleStatus means one button, the reverse of what the key's name suggests.
    replayMode = keys::get(store, keys::replaysToggleStatus) == 1;
    oneButtonMode = keys::get(store, keys::twoButtonsToggleStatus) != 0;
    endlessMode = keys::get(store, keys::endlessToggleStatus) != 0;
    // The fields above drive the match; this call brings the ticks and the sound state in line
    // with the same store.
    if (inMatchMenu) inMatchMenu->settingsTogglesFromStore();
}

void MainScript::update() {
    // Polled from here so that a single update drives both components in a fixed order.
    if (inMatchMenu) inMatchMenu->backKeyHandling();
    // The goal limit follows the endless toggle at once.
    goalThreshold = endlessMode ? kEndlessGoalLimit : kGoalLimit;
}

// ---- match set-up ----

void MainScript::matchSettingsInitialize() {
    const SettingsStore& store = settings();
    // Any value other than 0 or 1 leaves powerUps as it was.
    switch (keys::get(store, keys::powerUpStatus)) { // stored inverted: 0 is on
    case 0:
        powerUps = true;
        break;
    case 1:
        powerUps = false;
        break;
    default:
        break;
    }
    const int weather = keys::get(store, keys::weatherStatus);
    // 0 is clear, 1 rain and 2 snow. Another value leaves the weather name and both objects as
    // they are.
    if (weather < 0 || weather > 2) return;
    static constexpr const char* kWeather[] = {"", "rain", "snow"};
    weatherStatus_ = kWeather[weather];
    if (rainObj) rainObj->setActive(weather == 1);
    if (snowObj) snowObj->setActive(weather == 2);
}

// Starts a whole match, as a first game or a rematch, with scores at zero and Blue kicking off.
// The restart after a goal or an out is nextRound(), which keeps the score.
void MainScript::newRound() {
    if (powerUps_* p = powerUpsOnBall()) {
        p->fullReset();
        // Stopped before it is started, so a rematch does not leave an earlier spawning routine
        // running beside the new one.
        p->stoppowerUpSpawn();
        if (powerUps) p->startpowerUpSpawn();
    }
    // Comes before the sequences below, as it reopens scoring and clears flags that the last match
    // may have left set.
    resetAllVariablesForStart();
    if (_penaltymode && penaltyShootout) return penaltyShootout->begin(); // a shoot-out, not a match
    startSequence(kPlayersReset, playersReset());
    // Blue has the kick-off of each new match; topReset() sets the attacking flags and sira_Red to
    // fit.
    startSequence(kTopReset, topResetforBlue());
    // Called whatever the mode, because the routines look at cpuMode themselves.
    restartComputerPlayers(kStartDelayNewMatch);
}

// Clears what a match leaves behind but keeps the mode flags, powerUps and the stored match keys.
// A rematch relies on those to play the same kind of match again; resetAllVariablesForQuit() is
// the one that clears them.
void MainScript::resetAllVariablesForStart() {
    canGoal = true;
    if (ballStart* b = ball()) b->goalEnable = true;
    canAutTrig = true;
    // A gameEndFlag or goalWidgetEnable left over from the last match would keep the back key from
    // pausing the new one.
    gameEndFlag = stoppedFlag = quitFlag = settingsOpenFlag = goalWidgetEnable = macBittimi = false;
    redCostimizeEnable = blueCostimizeEnable = matchSettingsEnable = false;
    firstRegistertoMultiplayer = leaderBoardFullFlag = multiRematchRequestFlag = multiplayerOpenFlag = false;
    joinRoomFlag = inBigLeaderBoardFlag = areyousureexitPanel = false;
    clearOnlineMatchEndFlags();
    escCanClickable = multiRematchSpamFlag = mpRoomEnterSpamFlag = canClickBack = true;
    if (powerUps_* p = powerUpsOnBall()) p->lastHit.clear();
    blueTeamScore = redTeamScore = totalGoalCount = totalBoundCount = 0;
    showScore(blueScoreStatusLabel, 0);
    showScore(redScoreStatusLabel, 0);
    fadeTo(findAny("playerinfo_Blue"), 1, 0.05f);
    fadeTo(findAny("playerinfo_Red"), 1, 0.05f);
    // Agrees with the kick-off newRound() gives to Blue. topReset() writes the same pair again
    // when the ball is set.
    blueAttacking = true;
    redttacking = false;
}

// Brings the game back to the menu from any point of a match. returnMenuinGame() and
// backMenuafterWinGameButtonFunc() do the visible part first and then call this.
void MainScript::resetAllVariablesForQuit() {
    // Comes first, so that no waiting kick-off or next round can act on state that is reset below.
    stopRoundSequences();
    if (penaltyShootout) penaltyShootout->leave();
    if (MainMenuButtonsPanel_) MainMenuButtonsPanel_->setActive(true);
    if (MainMenuScript* menu = mainMenu()) menu->arrowActivatorStop();
    // Clearing the mode flags is what makes the back-key chain treat the game as being in the menu
    // again.
    _1player = _2players = _penaltymode = _cpuvscpumode = cpuMode = powerUps = false;
    canGoal = true;
    // Closes scoring although canGoal has just been set: the ball's own switch is what counts in
    // the menu.
    if (ballStart* b = ball()) b->goalEnable = false;
    goalWidgetEnable = quitFlag = gameEndFlag = stoppedFlag = settingsOpenFlag = macBittimi = false;
    redCostimizeEnable = blueCostimizeEnable = matchSettingsEnable = false;
    firstRegistertoMultiplayer = leaderBoardFullFlag = multiRematchRequestFlag = multiplayerOpenFlag = false;
    joinRoomFlag = inBigLeaderBoardFlag = areyousureexitPanel = false;
    clearOnlineMatchEndFlags();
    canAutTrig = escCanClickable = multiRematchSpamFlag = mpRoomEnterSpamFlag = canClickBack = true;
    weatherStatus_.clear();
    // The tournament and online keys go only now. returnMenuinGame() has already read the
    // tournament key to decide whether leaving was allowed.
    clearMatchKeys();
    blueTeamScore = redTeamScore = totalGoalCount = totalBoundCount = 0;
    showScore(blueScoreStatusLabel, 0);
    showScore(redScoreStatusLabel, 0);
    for (const char* name : {"playerinfo_Red", "playerinfo_Blue"})
        if (auto* l = widgetOn<ui::Label>(findAny(name))) l->setText("");
    if (GameObject* online = findAny("OnlinePanel")) online->setActive(true);
    if (ApiClass_* a = api()) {
        for (auto* list : {&a->opponentName, &a->opponentId, &a->opponentScores}) {
            // Empties at most kOpponentSlots entries and no more than the list holds, so a short
            // list is not overrun. The entries are blanked in place and the lists keep their
            // length.
            const std::size_t n = std::min<std::size_t>(list->size(), ApiClass_::kOpponentSlots);
            for (std::size_t i = 0; i < n; ++i)
                (*list)[i].clear();
        }
    }
    if (powerUps_* p = powerUpsOnBall()) {
        p->fullReset();
        p->stoppowerUpSpawn();
    }
    // The layouts are switched off late so that the fade started by controlLayoutsOut() can still
    // be seen.
    for (GameObject* layout : controlButtons)
        startDeactivate(layout, kPanelOffDelay);
    blueAttacking = redttacking = false;
    if (Player_AI* ai = computerPlayers()) ai->resetVariables();
}

void MainScript::clearOnlineMatchEndFlags() {
    // A panel left open by the last match (a lost connection, a broken answer) closes with it: its flag
    // would keep the back key deaf, and the network-problem one would keep it away for good.
    netProblemDetectFlag = connectionErrorOpenFlag = serverErrorOccurred = inMultiOppSearching = false;
    // Goes through findAny() and skips a panel that the scene does not have; a panel already off
    // is simply switched off again.
    for (const char* panel : {"netProblemDetected", "networkErrorPanel", "ServerErrorOccurred"})
        if (GameObject* o = findAny(panel)) o->setActive(false);
}

void MainScript::stopRoundSequences() {
    // Left during an out, a next round or a kick-off, none of them may hoist and blink the ball in the
    // menu a moment later.
    for (const char* name : {kNextRound, kTopReset, kPlayersReset})
        stopSequence(name);
    // The out sequences are stopped through goalScript and not by name on this object, and the
    // ball stops its own kick-off in the same way below.
    if (auto* goals = _Top ? _Top->getComponent<goalScript>() : nullptr) goals->stopAutSequences();
    if (ballStart* b = ball()) b->stopKickOff();
    if (AutPanelObj) AutPanelObj->setActive(false); // the banner of a stopped out
}

void MainScript::clearMatchKeys() {
    SettingsStore& store = settings();
    // The four keys change together as one transaction. They steer the next match: a tournament
    // key left set would refuse its rematch, and an online one would suppress the one-button
    // layout for one player.
    store.transaction([&] {
        keys::set(store, keys::isMultiplayer, 0);
        keys::set(store, keys::isThisTournamentMatch, 0);
        keys::set(store, keys::turnuvaReadyMatch1Start, 0);
        keys::set(store, keys::turnuvaReadyMatch2Start, 0);
    });
}

// ---- rounds ----

void MainScript::restartComputerPlayers(float delay) {
    // Found anew at each call. Without computer players in the scene there is nothing to restart.
    Player_AI* ai = computerPlayers();
    if (!ai) return;
    ai->resetVariables();
    // The routines read sira_Red and cpuMode themselves; they run on the brains' own object, where the
    // ball stops them by name at the first touch.
    ai->stopSequence(Player_AI::kStartDelay);
    ai->stopSequence(Player_AI::kStartDelay_);
    // Both old routines are stopped by now. Otherwise two restarts close together would leave the
    // earlier delay running as well.
    ai->startSequence(Player_AI::kStartDelay, ai->startDelay(delay));
    ai->startSequence(Player_AI::kStartDelay_, ai->startDelay_(delay));
}

// Puts the four figures back on their marks. Red stands on the positive z side and Blue mirrors it
// on the negative one, for example 7.36 against -7.36.
Sequence MainScript::playersReset() {
    if (powerUps_* p = powerUpsOnBall()) p->lastHit.clear();
    struct Mark {
        const char* name;
        Vec3 position;
    };
    static constexpr Mark kMarks[] = {
        {"RedPlayer2", {0, 0.36f, 3}},
        {"RedPlayer1", {0, 0.36f, 7.36f}},
        {"BluePlayer2", {0, 0.36f, -3}},
        {"BluePlayer1", {0, 0.36f, -7.36f}},
    };
    for (const Mark& mark : kMarks) {
        GameObject* player = findAny(mark.name);
        // A missing player is skipped and the others still go to their marks.
        if (!player) continue;
        if (auto* pc = player->getComponent<PlayerController2>()) pc->resetPlayerPhysicsValues();
        player->transform().setPosition(mark.position);
    }
    // The moving is complete before this wait; the sequence only lasts until the frame ends.
    co_await endOfFrame();
}

Sequence MainScript::topResetforBlue() {
    return topReset(Side::Blue);
}

Sequence MainScript::topResetforRed() {
    return topReset(Side::Red);
}

// Gives the ball to `kicker`. The turn flags change at once, while the ball follows after
// kKickOffPause.
Sequence MainScript::topReset(Side kicker) {
    const bool red = kicker == Side::Red;
    // Exactly one of the two attacking flags is set, and sira_Red agrees with them, before the
    // whistle and before the first wait.
    blueAttacking = !red;
    redttacking = red;
    sira_Red = red;
    playShortWhistle(scene());
    co_await seconds(kKickOffPause);

    ballStart* b = ball();
    // Tested after the wait, so a scene without the ball still gets the flags and the whistle but
    // no placement.
    if (!b || !_Top) co_return;
    if (Rigidbody3D* body = b->body()) {
        body->setKinematic(true); // the switch drops the ball's speed
        body->setKinematic(false);
        body->setRotation(Quat(1, 0, 0, 0));
    }
    // A fade from the previous kick-off is ended first, so only one works on the ball.
    b->stopFade();
    b->startFade();
    b->balllastHitTagName.clear();
    // Read after the pause, by which time the playersReset() started just before has put the
    // striker on its mark.
    GameObject* striker = findAny(red ? "RedPlayer2" : "BluePlayer2");
    // The fallbacks equal the strikers' marks in playersReset(), so the ball lands in the same
    // place without a striker object. Change the two together.
    const float strikerZ = striker ? striker->transform().position().z : (red ? 3.0f : -3.0f);
    // The ball lies kKickOffAhead in front of the striker, towards the other half: from z 3 that
    // distance is subtracted for Red, from z -3 it is added for Blue.
    const Vec3 spot{kKickOffBallX, kKickOffBallHeight, strikerZ + (red ? -kKickOffAhead : kKickOffAhead)};
    // With a rigid body the position goes through the body, otherwise through the transform.
    if (Rigidbody3D* body = b->body())
        body->setPosition(spot);
    else
        _Top->transform().setPosition(spot);
}

// The side in the name is the one that kicks off. After a goal that is the side which conceded, so
// Blue's goal leads to nextRoundforRed().
void MainScript::nextRoundforBlue() {
    startSequence(kNextRound, nextRound(Side::Blue));
}

void MainScript::nextRoundforRed() {
    startSequence(kNextRound, nextRound(Side::Red));
}

// Restarts play within a match. Scores, mode and the stored match keys stay, and power-ups are
// cleared from the field without the spawning being started again here.
Sequence MainScript::nextRound(Side kicker) {
    if (powerUps_* p = powerUpsOnBall()) {
        p->fullReset();
        p->deleteCurrentPowerUps();
    }
    // sira_Red is set by the kick-off below, in this same step; the routines read it a frame later.
    if (cpuMode) restartComputerPlayers(kicker == Side::Red ? kStartDelayNewMatch : kStartDelayBlue);
    // The players go first because topReset() places the ball relative to the striker's position a
    // moment later.
    startSequence(kPlayersReset, playersReset());
    startSequence(kTopReset, topReset(kicker));
    // There is no wait in this sequence: it does its work in one go and leaves the timing to the
    // sequences it starts.
    co_return;
}

// ---- windows and guards ----

void MainScript::goalFlagChangerTrigger() {
    // A new trigger replaces a running one, so the time counts from the latest call.
    stopSequence("goalFlagChanger");
    startSequence("goalFlagChanger", goalFlagChanger());
}

void MainScript::autFlagChangerTrigger() {
    stopSequence("autFlagChanger");
    startSequence("autFlagChanger", autFlagChanger());
}

void MainScript::kickFlagFuncChanger() {
    // Other than the goal and out triggers, this one does nothing while its flag is off, so
    // repeated kicks do not start the guard over. The friend guard below works the same way.
    if (kickFlagEnable) startSequence("kickFlagNumChanger", kickFlagNumChanger());
}

void MainScript::kickFriendFlagFuncChanger() {
    if (kickFriendFlagEnable) startSequence("kickFriendNumChanger", kickFriendNumChanger());
}

Sequence MainScript::goalFlagChanger() {
    // The four sequences here differ only in the flag and the duration. The flag goes in by
    // address so that switchOff() can change the field itself.
    return switchOff(&canGoal, kGoalWindowClosed);
}

Sequence MainScript::autFlagChanger() {
    return switchOff(&canAutTrig, kAutWindowClosed);
}

Sequence MainScript::kickFlagNumChanger() {
    return switchOff(&kickFlagEnable, kKickGuardClosed);
}

Sequence MainScript::kickFriendNumChanger() {
    return switchOff(&kickFriendFlagEnable, kKickGuardClosed);
}

// ---- goals ----

Sequence MainScript::blueGoal_InFunction() {
    return goalSequence(Side::Blue);
}

Sequence MainScript::redGoal_InFunction() {
    return goalSequence(Side::Red);
}

// Takes one goal from cheer to restart: count it, show the banner for 3.2 s, wait another 0.5 s,
// play the replay if one is due, then start the next round or end the match. The wrappers above
// only fix the scoring side.
Sequence MainScript::goalSequence(Side scorer) {
    const bool blue = scorer == Side::Blue;
    // A reference to the field and not a copy, so the tests after the waits see the score as it
    // stands by then.
    int& score = blue ? blueTeamScore : redTeamScore;
    crowdControl* fans = crowd();
    auto setCrowd = [&](float speed) {
        if (fans) (blue ? fans->blueCrowdSpeed : fans->redCrowdSpeed) = speed;
    };
    setCrowd(kCrowdCheer);
    // Stays set until the last lines of this sequence and keeps the back key from pausing the
    // match all that time.
    goalWidgetEnable = true;

    // ">=" rather than "==": a limit that dropped below the score (the endless toggle switched off in a
    // match past 3) still ends the match at the next goal instead of never.
    const bool deciding = score + 1 >= goalThreshold;
    if (!endlessMode) {
        if (auto* fx = ballEffects(scene())) fx->PlayBasket();
        if (deciding) {
            if (auto* fx = effects(scene())) fx->PlaymacSonu();
            // Tells returnMenuinGame() not to show an advertisement of its own, since this
            // sequence starts one further down.
            macBittimi = true;
        }
    } else if (!deciding) {
        // the deciding goal of an endless match is silent and leaves macBittimi unset
        if (auto* fx = ballEffects(scene())) fx->PlayBasket();
    }

    ++score;
    keys::set(settings(), blue ? keys::blueScorePref : keys::redScorePref, score);
    ++totalGoalCount;
    showScore(blue ? blueScoreStatusLabel : redScoreStatusLabel, score);
    // Also clears canClickBack, so the pause button is out of reach until the banner has gone.
    backButtonOutFunction();
    const bool online = keys::get(settings(), keys::isMultiplayer) == 1;
    // Only an offline match goes into slow motion. An online one keeps its normal clock.
    if (!online) mutableTime().setTimeScale(_timeScale * kSlowMotion);

    if (GoalPanelObj) GoalPanelObj->setActive(true);
    GameObject* sprite = findAny("goalSprite");
    // One sprite serves both sides; its picture is chosen before the banner fades in.
    if (auto* s = widgetOn<ui::Sprite>(sprite)) s->spriteName = blue ? "blueGoal" : "redGoal";
    fadeTo(findAny("GoalPanel"), 1, 0.1f);
    if (sprite) scaleTo(sprite->transform(), kGoalSpriteShown, 0.2f);
    co_await seconds(kGoalBannerShown);

    if (sprite) scaleTo(sprite->transform(), Vec3(0), 0.2f);
    fadeTo(findAny("GoalPanel"), 0, 0.1f);
    startDeactivate(GoalPanelObj, kPanelOffDelay);
    co_await seconds(kGoalBannerGone);
    // With replays on, a goal that does not decide the match shows again from the next frame on; the scene
    // stands still meanwhile, so what follows here goes on afterwards exactly as it would have.
    if (replayMode && score < goalThreshold)
        if (GoalReplay* replay = GoalReplay::of(scene())) replay->play(blue);

    backButtonInFunction();
    // Ends the slow motion. It comes after the replay call and before the next round, which should
    // start at normal speed.
    mutableTime().setTimeScale(_timeScale);

    // Judged afresh instead of reusing `deciding`: update() may have moved goalThreshold during
    // the banner if the endless toggle was switched.
    const bool won = score >= goalThreshold;
    if (endlessMode) {
        if (!won) {
            // Goes by the scorer's own tally and not the total, so each side reaches its
            // advertisement separately, at multiples of kEndlessAdEvery.
            if (score % kEndlessAdEvery == 0)
                startSequence(kGameAndAdsinComingEndless, gameAndAdsinComingEndless());
            blue ? nextRoundforRed() : nextRoundforBlue();
        } else {
            startSequence(kGameAndAdsinComing, gameAndAdsinComing());
            // From now on the back key no longer pauses. The flag falls again in either of the two
            // resets.
            gameEndFlag = true;
            blue ? blueWins_InFunction() : redWins_InFunction();
        }
    } else if (!won) {
        // Red takes the restart after Blue's goal and the other way round. The kick-off writes the
        // same value again.
        sira_Red = blue;
        blue ? nextRoundforRed() : nextRoundforBlue();
    } else {
        startSequence(kGameAndAdsinComing, gameAndAdsinComing());
        gameEndFlag = true;
        const int multiplayer = keys::get(settings(), keys::isMultiplayer);
        if (multiplayer == 0) {
            const bool tournament = keys::get(settings(), keys::isThisTournamentMatch) != 0;
            if (tournament) {
                if (cupTournaments)
                    blue ? cupTournaments->redWinsTournament_InFunction()
                         : cupTournaments->blueWinsTournament_InFunction();
            } else {
                blue ? blueWins_InFunction() : redWins_InFunction();
            }
            // The match is decided, so no further power-up should appear under the win panel.
            if (powerUps_* p = powerUpsOnBall()) p->stoppowerUpSpawn();
            // Gold is paid only when Blue, the human side, wins a plain one-player match: not for
            // Red's win, not with two players and not in a tournament.
            if (blue && _1player && !_2players && !tournament && goldRewards) goldRewards->payOnePlayerWin();
        } else if (multiplayer == 1) {
            // 1 stands for Blue and 0 for Red, the same coding controlLayoutIn() uses for
            // currentSide.
            if (multiplayerMatch) multiplayerMatch->MultiEnds_InFunction(blue ? 1 : 0);
        }
        // any other stored value: no winner handler, the advertisement still comes
    }

    // The back key works again from here, unless the match ended: then gameEndFlag still holds it.
    goalWidgetEnable = false;
    setCrowd(kCrowdCalm);
}

// ---- outs ----

Sequence MainScript::redAut_InFunction() {
    return autSequence(Side::Red);
}

Sequence MainScript::blueAut_InFunction() {
    return autSequence(Side::Blue);
}

// Shows the out banner and hands the ball to `kicker`. Unlike a goal, it leaves the clock at
// normal speed and does not touch the score.
Sequence MainScript::autSequence(Side kicker) {
    const bool red = kicker == Side::Red;
    playShortWhistle(scene());
    ++totalBoundCount;
    // With canClickBack cleared, stopFunction() refuses an offline pause until the buttons return
    // below.
    backButtonOutFunction();

    if (AutPanelObj) AutPanelObj->setActive(true);
    GameObject* sprite = findAny("autSprite");
    // The picture is named after the side that restarts, the same one that gets the next round.
    if (auto* s = widgetOn<ui::Sprite>(sprite)) s->spriteName = red ? "redAut" : "blueAut";
    fadeTo(findAny("AutPanel"), 1, 0.1f);
    if (sprite) scaleTo(sprite->transform(), Vec3(1), 0.2f);
    co_await seconds(kAutBannerShown);

    if (sprite) scaleTo(sprite->transform(), Vec3(0), 0.2f);
    fadeTo(findAny("AutPanel"), 0, 0.1f);
    startDeactivate(AutPanelObj, kPanelOffDelay);
    co_await seconds(kAutBannerGone);

    backButtonInFunction();
    // The out ends in the same restart as a goal. Leaving the match earlier must stop this
    // sequence, or the ball would be set in the menu.
    red ? nextRoundforRed() : nextRoundforBlue();
}

// ---- the end of a match ----

void MainScript::blueWins_InFunction() {
    winPanelIn("BlueWins");
}

void MainScript::redWins_InFunction() {
    winPanelIn("RedWins");
}

// Only the winner's banner differs between the two sides; panel, buttons and positions are shared.
void MainScript::winPanelIn(const char* winnerName) {
    if (endgamePanel) endgamePanel->setActive(true);
    fadeTo(findAny("EndGamePanel"), 1, 0.7f);
    // Goes through slide(), so a hiding slide from hideWinPanel() that is still running gives way.
    slide(findAny(winnerName), {0, 178, 0}, 1.0f, easeCurveIn);
    const struct {
        const char* name;
        Vec3 shown;
    } buttons[] = {{"menuButtonEndGame", {0, -244, 0}},
                   {"rematchButtonEndGame", {0, -44, 0}},
                   {"fbShareButtonEndGame", {0, -144, 0}}};
    for (const auto& b : buttons)
        slide(findAny(b.name), b.shown, 0.9f, easeCurveIn);
    backButtonOutFunction();
    // The match is over: no kick button stays over the panel (a rematch brings the mode's layout back).
    controlLayoutsOut();
}

// Sends both winner banners away, since it is not told which one is showing; the other already
// sits at its hidden place. Deactivating the panel is left to the caller.
void MainScript::hideWinPanel() {
    mutableTime().setTimeScale(_timeScale);
    fadeTo(findAny("EndGamePanel"), 0, 0.3f);
    const struct {
        const char* name;
        Vec3 hidden;
    } parts[] = {{"BlueWins", {0, 700, 0}},
                 {"RedWins", {0, 700, 0}},
                 {"menuButtonEndGame", {0, 803, 0}},
                 {"rematchButtonEndGame", {0, 603, 0}},
                 {"fbShareButtonEndGame", {0, 701, 0}}};
    for (const auto& p : parts)
        slide(findAny(p.name), p.hidden, 0.4f, easeCurveOut);
    backButtonInFunction();
}

// Leaves by the same route as the pause panel, so the tournament check and the reset apply here as
// well.
void MainScript::whoWins_OutFunction() {
    hideWinPanel();
    returnMenuinGame();
}

void MainScript::whoWins_OutFunctionforRematch() {
    hideWinPanel();
}

// A kick button still held when the rematch is pressed would otherwise stay pressed into the new
// match.
void MainScript::releaseOneButtonKicks() {
    if (GameObject* panel = findAny(PlayerButtonControls::kObjectName))
        if (auto* controls = panel->getComponent<PlayerButtonControls>()) {
            controls->twoplayersBlue_onebuttonmodeKickRelease();
            controls->twoplayersRed_onebuttonmodeKickRelease();
        }
}

void MainScript::rematchButtonFunction_EndGame() {
    releaseOneButtonKicks();
    // Refused before the win panel is touched, so in a tournament it stays up under the message.
    if (keys::get(settings(), keys::isThisTournamentMatch) != 0) {
        log::debug("turnuvada rematch calısmaz");
        if (cupTournaments) cupTournaments->youCantRestartOpen();
        return;
    }
    startDeactivate(endgamePanel, kPanelOffDelay);
    if (adsManager* a = ads()) a->requestIntAd();
    whoWins_OutFunctionforRematch();
    backButtonInFunction();
    newRound();
    // winPanelIn() took the control layouts away. The layout for the current mode comes back here,
    // while the rematch from the pause panel gets it through contiuneFunction().
    controlLayoutIn();
}

void MainScript::rematchButtonFunction_InGame() {
    releaseOneButtonKicks();
    if (keys::get(settings(), keys::isThisTournamentMatch) != 0) {
        log::debug("turnuvada rematch calısmaz");
        if (cupTournaments) cupTournaments->youCantRestartOpen();
        return;
    }
    startDeactivate(endgamePanel, kPanelOffDelay);
    startDeactivate(ingamePanel, kPanelOffDelay);
    // Resuming comes first, because the pause set the time scale to 0 and the new match has to
    // start with the clock running.
    contiuneFunction();
    newRound();

    int team = 0;
    auto* red = widgetOn<ui::Label>(findAny("playerinfo_Red"));
    auto* blue = widgetOn<ui::Label>(findAny("playerinfo_Blue"));
    // 0 and 1 are the set-ups against the computer, 2 and 3 those for two people. The same split
    // decides which start screen backButtonforMatchStartPanel() reopens.
    switch (keys::get(settings(), keys::siraCustomizePanel)) {
    case 0:
    case 1: {
        const std::string nick = keys::get(settings(), keys::myUserNickName);
        if (red) red->setText("CPU");
        // Without a stored nickname the blue side is labelled "YOU".
        if (blue) blue->setText(nick.empty() ? "YOU" : nick);
        team = 1;
        break;
    }
    case 2:
    case 3:
        // Two people on one device get no names, so labels from an earlier match are emptied.
        if (red) red->setText("");
        if (blue) blue->setText("");
        team = 2;
        break;
    default:
        return; // an unknown set-up leaves the labels and arrows as they were
    }
    // The menu panel carries the arrow routine; it stays transparent over the match.
    if (MainMenuButtonsPanel_) MainMenuButtonsPanel_->setActive(true);
    // `team` is 1 against the computer and 2 for two people.
    if (MainMenuScript* menu = mainMenu()) menu->arrowActivatorTrig(team);
}

// ---- pause, quit, settings and cameras ----

void MainScript::stopFunction() {
    // From here to ChangeCam() each call is only passed on. Without an InMatchMenu it does
    // nothing.
    if (inMatchMenu) inMatchMenu->stopFunction();
}
void MainScript::contiuneFunction() {
    if (inMatchMenu) inMatchMenu->contiuneFunction();
}
void MainScript::returnMenuinGame() {
    if (inMatchMenu) inMatchMenu->returnMenuinGame();
}
void MainScript::returnMenu_inGameWidgetsOutFunction() {
    if (inMatchMenu) inMatchMenu->returnMenu_inGameWidgetsOutFunction();
}
void MainScript::areyousureexitButtonIn() {
    if (inMatchMenu) inMatchMenu->areyousureexitButtonIn();
}
void MainScript::areyousureexitButtonOut() {
    if (inMatchMenu) inMatchMenu->areyousureexitButtonOut();
}
void MainScript::quitBackFunction() {
    if (inMatchMenu) inMatchMenu->quitBackFunction();
}
void MainScript::settingsMenuIn() {
    if (inMatchMenu) inMatchMenu->settingsMenuIn();
}
void MainScript::settingsMenuOut() {
    if (inMatchMenu) inMatchMenu->settingsMenuOut();
}
void MainScript::musicToggleFunction() {
    if (inMatchMenu) inMatchMenu->musicToggleFunction();
}
void MainScript::effectToggleFunction() {
    if (inMatchMenu) inMatchMenu->effectToggleFunction();
}
void MainScript::replaysToggleFunction() {
    if (inMatchMenu) inMatchMenu->replaysToggleFunction();
}
void MainScript::twoButtonsToggleFunction() {
    if (inMatchMenu) inMatchMenu->twoButtonsToggleFunction();
}
void MainScript::endlessToggleFunction() {
    if (inMatchMenu) inMatchMenu->endlessToggleFunction();
}
void MainScript::CheckCam() {
    if (inMatchMenu) inMatchMenu->CheckCam();
}
void MainScript::ChangeCam() {
    if (inMatchMenu) inMatchMenu->ChangeCam();
}

// Steps back from the match settings to the start screen they were opened from, judged by the
// stored set-up.
void MainScript::backButtonforMatchStartPanel() {
    if (customization) customization->MatchSettingsPanelPanelOut();
    if (MainMenuScript* menu = mainMenu()) {
        switch (keys::get(settings(), keys::siraCustomizePanel)) {
        case 0:
        case 1:
            menu->onePlayerStart();
            break;
        case 2:
        case 3:
            menu->twoPlayerStart();
            break;
        default:
            break;
        }
    }
    // Once this is down, the matchSettingsEnable row lets the next back key through to the rows
    // below it.
    matchSettingsEnable = false;
}

void MainScript::backMenuafterWinGameButtonFunc() {
    // Leaving the match as from the pause panel, without the tournament check and the advertisement.
    if (MainMenuButtonsPanel_) MainMenuButtonsPanel_->setActive(true);
    startDeactivate(ingamePanel, kPanelOffDelay);
    fadeTo(MainMenuButtonsPanel_, 1, 0.55f);
    returnMenu_inGameWidgetsOutFunction();
    controlLayoutsOut();
    resetAllVariablesForQuit();
    // Must follow returnMenu_inGameWidgetsOutFunction() and the reset, which both set
    // canClickBack. Placed earlier, the back buttons would end up visible and active.
    backButtonOutFunction();
    if (cupTournaments) cupTournaments->FixturClose();
}

// Runs beside goalSequence(), which goes straight on to the winner's handler without waiting for
// it.
Sequence MainScript::gameAndAdsinComing() {
    co_await seconds(kAdDelay);
    if (adsManager* a = ads()) a->showIntAd();
}

Sequence MainScript::gameAndAdsinComingEndless() {
    co_await seconds(kAdDelay);
    if (adsManager* a = ads()) a->showIntAd();
}

// ---- back buttons ----

// On real time: pausing (time scale 0) hides the back buttons, and a fade on game time would never run.
void MainScript::backButtonOutFunction() {
    for (ui::Button* b : backButtons) {
        ui::fadeAlpha(*b, 0, 0.2f).setUnscaled();
        // The fade only makes the button invisible; without this it could still be pressed.
        b->colliderEnabled = false;
    }
    canClickBack = false;
}

void MainScript::backButtonInFunction() {
    for (ui::Button* b : backButtons) {
        ui::fadeAlpha(*b, 1, 0.2f).setUnscaled();
        b->colliderEnabled = true;
    }
    // stopFunction() accepts an offline pause again from here, even while the buttons are still
    // fading in.
    canClickBack = true;
}

// ---- helpers ----

void MainScript::showScore(const std::vector<ui::Label*>& labels, int score) {
    // The labels are used without a test, so the lists must hold no null entries.
    for (ui::Label* l : labels)
        l->setText(std::to_string(score));
}

Sequence MainScript::deactivateAfter(GameObject* object, double delay) {
    // Keeps a bare pointer over the wait; the object must still exist when the delay ends.
    co_await seconds(delay);
    object->setActive(false);
}

void MainScript::startDeactivate(GameObject* object, double delay) {
    // Nothing is stopped before the start, because many panels share this one name: stopping it
    // would cancel the switch-off of the others. InMatchMenu::deactivateLater() uses a name per
    // panel and can therefore be cancelled.
    if (object) startSequence(kPanelDeaktif, deactivateAfter(object, delay));
}

GameObject* MainScript::findAny(const char* name) const {
    // Prefers an active object and falls back to inactive ones, as panels and labels are prepared
    // before they are shown.
    if (GameObject* o = scene().find(name)) return o;
    return scene().findIncludingInactive(name);
}

ballStart* MainScript::ball() const {
    return _Top ? _Top->getComponent<ballStart>() : nullptr;
}

powerUps_* MainScript::powerUpsOnBall() const {
    // u is filled by startupSequence(). Before that the component is looked up on the ball at each
    // call.
    if (u) return u;
    return _Top ? _Top->getComponent<powerUps_>() : nullptr;
}

Player_AI* MainScript::computerPlayers() const {
    // The computer players and the crowd sit on the same object, and only the plain find() is used
    // for it.
    GameObject* o = scene().find("PluginDeposu");
    return o ? o->getComponent<Player_AI>() : nullptr;
}

adsManager* MainScript::ads() const {
    GameObject* o = scene().find(adsManager::kObjectName);
    return o ? o->getComponent<adsManager>() : nullptr;
}

crowdControl* MainScript::crowd() const {
    GameObject* o = scene().find("PluginDeposu");
    return o ? o->getComponent<crowdControl>() : nullptr;
}

MainMenuScript* MainScript::mainMenu() const {
    // The component is fetched from the panel, so callers get null if the scene has no such panel
    // and have to test for it.
    return MainMenuButtonsPanel_ ? MainMenuButtonsPanel_->getComponent<MainMenuScript>() : nullptr;
}

ApiClass_* MainScript::api() const {
    // Looked for among inactive objects too, so the opponent data can be cleared whether or not
    // the object is switched on.
    GameObject* o = scene().findIncludingInactive(ApiClass_::kObjectName);
    return o ? o->getComponent<ApiClass_>() : nullptr;
}

// ==== control layouts ====

namespace {

constexpr float kLayoutFade = 0.1f; // s: a control layout fades in or out this fast

void showLayout(MainScript& m, std::size_t index, const char* panelName, float alpha) {
    // Switched on even for a fade-out: the panel is looked up below with find() alone, without the
    // fallback for inactive objects that findAny() has.
    if (index < m.controlButtons.size() && m.controlButtons[index]) m.controlButtons[index]->setActive(true);
    if (GameObject* panel = m.scene().find(panelName))
        // On real time: pausing (time scale 0) takes the layouts out and must not leave them on screen.
        if (auto* w = panel->getComponent<ui::Widget>()) ui::fadeAlpha(*w, alpha, kLayoutFade).setUnscaled();
}

PlayerButtonControls* kickButtons(const MainScript& m) {
    return PlayerButtonControls::in(m.scene());
}

} // namespace

void MainScript::oneplayer_onebuttonIn() {
    // Online matches set _1player as well, and their layouts are chosen by side instead.
    if (keys::get(settings(), keys::isMultiplayer) != 0) return;
    showLayout(*this, 0, "onePlayer_oneButtonMode", 1);
}
void MainScript::oneplayer_onebuttonOut() {
    showLayout(*this, 0, "onePlayer_oneButtonMode", 0);
}
void MainScript::twoplayers_onebuttonIn() {
    // An index and a panel name belong together, and the In and Out of a layout must use the same
    // pair, or the one would not undo the other. The indexes run from 0 to 9 through
    // controlButtons.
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

// Picks one layout from the stored online state, the mode flags and oneButtonMode. It hides
// nothing, so a layout already showing has to be taken out with controlLayoutsOut() first.
void MainScript::controlLayoutIn() {
    // Online matches also set _1player, so the online rule comes first.
    if (keys::get(settings(), keys::isMultiplayer) == 1) {
        const int side = keys::get(settings(), keys::currentSide);
        // 1 is Blue and 0 is Red; with another value no layout appears.
        if (side == 1) oneButtonMode ? multiplayer_blue_onebuttonIn() : multiplayer_blue_twobuttonsIn();
        if (side == 0) oneButtonMode ? multiplayer_red_onebuttonIn() : multiplayer_red_twobuttonsIn();
    } else if (_1player) {
        oneButtonMode ? oneplayer_onebuttonIn() : oneplayer_twobuttonsIn();
    } else if (_2players) {
        oneButtonMode ? twoplayers_onebuttonIn() : twoplayers_twobuttonsIn();
    } else if (_penaltymode) {
        // Penalties and the computer-only mode have a single layout each, whatever oneButtonMode
        // says.
        penaltyMode_oneButtonIn();
    } else if (_cpuvscpumode) {
        cpuvscpuIn();
    }
}

// Fades out all ten layouts, since nothing records which one is showing. Going by the current
// flags would miss it if the button setting had been switched in the meantime.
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
    // Only offline matches get these simulated taps.
    if (keys::get(settings(), keys::isMultiplayer) != 0) return;
    // A new call may overlap a running burst: each runs on its own.
    startSequence("fakeBotJumperAfterSingleNum", fakeBotJumperAfterSingleNum());
}

Sequence MainScript::fakeBotJumperAfterSingleNum() {
    // Taps of 0–0.32 s, 0.1–0.42 s apart, after a first wait of 0.3–1.5 s.
    co_await seconds(random().range(0.3f, 1.5f));
    // With both sides played by the computer, each taps once, in random order: hold, wait,
    // release, then a short gap before the other side.
    if (_cpuvscpumode) {
        const bool redFirst = random().range(0, 2) == 1;
        for (const bool red : {redFirst, !redFirst}) {
            // The controls are looked up again after each wait instead of being kept, as they may
            // have gone meanwhile.
            if (PlayerButtonControls* c = kickButtons(*this)) c->holdSide(red);
            co_await seconds(random().range(0.0f, 0.32f));
            if (PlayerButtonControls* c = kickButtons(*this)) c->releaseSide(red);
            // The gap follows the first side only. With Blue first the run is Blue's tap, 0.1 to
            // 0.42 s of rest, Red's tap, and then the closing wait.
            if (red == redFirst) co_await seconds(random().range(0.1f, 0.42f));
        }
        co_await seconds(0.5);
        co_return;
    }
    const int setUp = keys::get(settings(), keys::siraCustomizePanel);
    // Against the computer only Blue is tapped, and only when a nickname is stored. In the set-ups
    // for two people nothing is pressed.
    if ((setUp == 0 || setUp == 1) && !keys::get(settings(), keys::myUserNickName).empty()) {
        if (PlayerButtonControls* c = kickButtons(*this)) c->twoplayersBlue_onebuttonmodeKickHold();
        co_await seconds(random().range(0.0f, 0.32f));
        if (PlayerButtonControls* c = kickButtons(*this)) c->twoplayersBlue_onebuttonmodeKickRelease();
    }
    co_await seconds(0.5);
}

// ==== end of control layouts ====

const ui::OperationTable<MainScript>& MainScript::operations() {
    // Only the buttons for a rematch, for leaving the win panel and for stepping back from the
    // match settings are listed. The pause, settings and camera operations are in InMatchMenu's
    // own table.
    static const ui::Operation<MainScript> kOperations[] = {
        {"rematchButtonFunction_InGame", [](MainScript& m) { m.rematchButtonFunction_InGame(); }},
        {"rematchButtonFunction_EndGame", [](MainScript& m) { m.rematchButtonFunction_EndGame(); }},
        {"whoWins_OutFunction", [](MainScript& m) { m.whoWins_OutFunction(); }},
        {"backButtonforMatchStartPanel", [](MainScript& m) { m.backButtonforMatchStartPanel(); }},
    };
    static const ui::OperationTable<MainScript> kTable{kObjectName, &ui::componentOn<MainScript>,
                                                       kOperations};
    return kTable;
}

} // namespace wb
