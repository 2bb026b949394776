// The fixture screen of the cup tournaments (part of CupTournaments): the bracket of four flags, moved
// through it by the stored state every time the screen shows.
#include "match/MainScript.h"
#include "menus/MainMenuScript.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WidgetTweens.h"
#include "tournaments/CupTournaments.h"

#include <string>

namespace wb {

namespace {

// Well below the 0.5 s that Rise and the final moves wait first, so the flags are home before they
// set off.
constexpr float kFlagSnap = 0.01f; // s: the flags jump home before they move
constexpr float kRiseY = 36;       // the flags of a semi-final rise to here
constexpr float kFinalY = 60;      // … the finalists to here
constexpr float kChampionY = 100;  // … and the champion to the top
constexpr float kFinalLeftX = -29.5f;
constexpr float kFinalRightX = 28;
/// x of the top for each flag (from its own place in the bracket).
constexpr float kChampionX[4] = {127, 70, -70, -128};
constexpr double kWinStart = 4.5; // s the champion waits while the finalists arrive

// The flag matters only for Rise and Win; the two final moves have one name each, whichever flag
// makes them. For Win the flag must be 0 to 3, as it indexes kWins.
const char* movementName(CupTournaments::Movement m, int flag) {
    switch (m) {
    case CupTournaments::Movement::Rise:
        return flag == 0 ? "flagMove1UpLeft" : "flagMove1UpRight";
    case CupTournaments::Movement::FinalLeft:
        return "flagMove1UpLeftWinFirst";
    case CupTournaments::Movement::FinalRight:
        return "flagMove1UpRightWinFirst";
    case CupTournaments::Movement::Win:
        break;
    }
    static const char* const kWins[4] = {"flagMoveWin1", "flagMoveWin2", "flagMoveWin3", "flagMoveWin4"};
    return kWins[flag];
}

// The flag number keeps apart moves that share a name. When flags 0 and 2 both move to the right
// of the final, they run as "flagMove1UpRightWinFirst#0" and "flagMove1UpRightWinFirst#2", and
// each can be stopped by itself.
std::string sequenceName(CupTournaments::Movement m, int flag) {
    return std::string(movementName(m, flag)) + "#" + std::to_string(flag);
}

void move(ui::Sprite* flag, const Vec3& to, float duration) {
    if (flag) moveLocal(flag->gameObject().transform(), to, duration);
}

} // namespace

// Clears what an earlier result may have left showing, so that animateByStatus can bring up only
// the button that fits the current state.
void CupTournaments::FixturOpen() {
    if (fiksturbackButton) {
        fiksturbackButton->colliderEnabled = true;
        fiksturbackButton->color = {1, 1, 1, 1};
    }
    for (GameObject* o : {backMenuButtonAfterWin, startSecondMatchAfterFirstWininTournament,
                          getRewardAfterFirstLoseinTournament, getRewardAfterSecondWininTournament,
                          getRewardAfterSecondLoseinTournament})
        show(o, false);
    hideStartAndReward();
    if (MainScript* m = main()) m->inFixtureOpenFlag = true;
    if (!fixturPanel) return;
    fixturPanel->setActive(true);
    ui::fadeObject(fixturPanel, 1, kPanelFade);
}

void CupTournaments::FixturClose() {
    // These steps run even when the panel is already off, so the flag in the match controller and
    // the pending button are settled on every close.
    hideStartAndReward();
    if (MainScript* m = main()) m->inFixtureOpenFlag = false;
    // Otherwise a start button still waiting for its delay would appear after the screen has
    // closed.
    stopSequence(kShowLaterName);
    if (!fixturPanel || !fixturPanel->activeSelf()) return;
    ui::fadeObject(fixturPanel, 0, kPanelFade);
    // The panel is switched off by a sequence of its own, since doing it here would cut the fade
    // short.
    startSequence(kPanelOffName, deactivateLater(fixturPanel));
}

void CupTournaments::fixturBack() {
    FixturClose();
    if (MainScript* m = main())
        if (MainMenuScript* menu = m->mainMenu()) menu->playerTournamentMode();
}

void CupTournaments::FixturStarting() {
    FixturOpen();
    SettingsStore& store = settings();
    const int n = keys::get(store, keys::whichTournament);
    const Tier* t = tier(n);
    // An unknown tournament number gives no tier; the labels and the cup then keep what they
    // showed before.
    if (t) {
        if (champLabel) champLabel->setText(std::to_string(t->champion));
        if (runnerupLabel) runnerupLabel->setText(std::to_string(t->runnerUp));
        if (fixCupSprite) fixCupSprite->color = t->cupColour;
    }
    // Must come before the flags are sent home, or a sequence left from the last showing would
    // wake up and move them again in the middle of the new animation.
    stopFlagMoves();
    for (ui::Sprite* flag : cflag_rows)
        move(flag, kFlagHome, kFlagSnap);
    // Turns a stored country index into its code. An index outside the list gives an empty name
    // and avoids a read past the end.
    auto code = [this](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < countriesIOC.size()
                   ? countriesIOC[static_cast<std::size_t>(index)]
                   : std::string();
    };
    // The order is the bracket's: flag 0 is the player, flag 1 the semi-final opponent, and flags
    // 2 and 3 meet in the other semi-final.
    const std::array<std::string, 4> names = {
        keys::get(store, keys::currentCountry), code(keys::get(store, keys::oppCountryId1)),
        code(keys::get(store, keys::oppCountryId2)), code(keys::get(store, keys::oppCountryId3))};
    for (std::size_t i = 0; i < cflag_rows.size(); ++i)
        if (cflag_rows[i]) cflag_rows[i]->spriteName = names[i];
    animateByStatus(n);
}

// Gives a flag index, not a country: a stored 1 means flag 3, and any other value means flag 2.
int CupTournaments::otherSemiWinner() const {
    return keys::get(settings(), keys::sagAltKazanan) == 1 ? 3 : 2;
}

// Flag 3 enters the final from the left and flag 2 from the right.
void CupTournaments::otherSemiToTheFinal() {
    const int winner = otherSemiWinner();
    startFlagMove(winner, winner == 3 ? Movement::FinalLeft : Movement::FinalRight);
}

void CupTournaments::animateByStatus(int n) {
    SettingsStore& store = settings();
    const Tier* t = tier(n);
    // Writes the same sum to both labels. Callers still test t themselves, because the gold
    // argument is evaluated before the check in here.
    auto amount = [&](ui::Label* a, ui::Label* b, int gold) {
        if (!t) return;
        if (a) a->setText(std::to_string(gold));
        if (b) b->setText(std::to_string(gold));
    };
    // Counts the player's finished matches: 0 before the semi-final, 1 after it, 2 after the
    // final. For 1 and 2 a second key tells a win (1) from a loss.
    const int status = keys::get(store, keys::tournamentMatchStatus);
    if (status == 0) {
        startFlagMove(0, Movement::Rise);
        startFlagMove(1, Movement::Rise);
        startSequence(kShowLaterName, showAfter(fiksturStartbuttonMatch1, kStartButtonAfterRise));
    } else if (status == 1 && keys::get(store, keys::tournamentFirstMatchStatus) == 1) {
        startFlagMove(0, Movement::FinalRight);
        otherSemiToTheFinal();
        startSequence(kShowLaterName, showAfter(fiksturStartbuttonMatch2, kStartButtonAfterFinal));
    } else if (status == 1) {
        amount(getRewardText_afterEndTournamentFirstLoss, getRewardText, t ? t->outInSemi : 0);
        // The player lost the semi-final, so the opponent's flag goes on in place of flag 0.
        startFlagMove(1, Movement::FinalLeft);
        otherSemiToTheFinal();
        // Drawn afresh each time the screen shows: the player is out and only watches.
        startFlagMove(random().range(0, 2) == 0 ? 1 : otherSemiWinner(), Movement::Win);
    } else if (status == 2 && keys::get(store, keys::tournamentSecondMatchStatus) == 1) {
        // Written on each showing of a won final, which does no harm as the value is always 1.
        // Tournaments 2 and 3 share one key.
        if (n == 1) {
            keys::set(store, keys::tournament1Completed1Time, 1);
            log::debug("1 - 250");
        } else if (n == 2 || n == 3) {
            keys::set(store, keys::tournament2Completed1Time, 1);
            log::debug(n == 2 ? "2 - 600" : "3 - 1500");
        }
        amount(getRewardText_afterEndTournament, getRewardText, t ? t->champion : 0);
        startFlagMove(0, Movement::FinalRight);
        otherSemiToTheFinal();
        // Runs alongside the FinalRight move of the same flag. The two have different sequence
        // names, and Win's first wait lets the other finish moving the flag.
        startFlagMove(0, Movement::Win);
    } else if (status == 2) {
        amount(getRewardText_afterEndTournamentSecLoss, getRewardText, t ? t->runnerUp : 0);
        startFlagMove(0, Movement::FinalRight);
        otherSemiToTheFinal();
        startFlagMove(otherSemiWinner(), Movement::Win);
    }
}

void CupTournaments::startFlagMove(int flag, Movement movement) {
    startSequence(sequenceName(movement, flag), flagMove(flag, movement));
}

// Goes through all 16 pairs of flag and movement, so nobody has to remember which moves were
// started. The pending start button is stopped too.
void CupTournaments::stopFlagMoves() {
    for (int flag = 0; flag < 4; ++flag)
        for (Movement m : {Movement::Rise, Movement::FinalLeft, Movement::FinalRight, Movement::Win})
            stopSequence(sequenceName(m, flag));
    stopSequence(kShowLaterName);
}

// A missing flag sprite only skips the tweens; the waits still pass, so after a Win the reward
// button appears all the same.
Sequence CupTournaments::flagMove(int flag, Movement movement) {
    // Each move starts a tween and goes straight on: only the waits take the sequence's time.
    ui::Sprite* f = cflag_rows[static_cast<std::size_t>(flag)];
    if (movement == Movement::Rise) {
        co_await seconds(0.5);
        move(f, {0, kRiseY, 0}, 0.5f);
        co_await seconds(0.5);
        co_return;
    }
    if (movement == Movement::Win) {
        const float x = kChampionX[flag];
        // By now the finalists stand still: their last tween starts at 0.5 + 1.5 + 0.5 + 1 = 3.5 s
        // and ends at 4 s, half a second before this wait is over.
        co_await seconds(kWinStart);
        move(f, {x, kFinalY, 0}, 1);
        co_await seconds(1.5);
        move(f, {x, kChampionY, 0}, 0.5f);
        co_await seconds(1);
        // Reached 4.5 + 1.5 + 1 = 7 s after the start, once the champion is at the top. Only
        // states in which the player's tournament is over start a Win, whether the player won or
        // lost.
        show(getRewardButton, true);
        co_return;
    }
    const float x = movement == Movement::FinalLeft ? kFinalLeftX : kFinalRightX;
    co_await seconds(0.5);
    move(f, {0, kRiseY, 0}, 0.5f);
    // Longer than the 0.5 s rise, so the flag rests for a second before it moves sideways.
    co_await seconds(1.5);
    move(f, {x, kRiseY, 0}, 1);
    co_await seconds(0.5);
    co_await seconds(1);
    move(f, {x, kFinalY, 0}, 0.5f);
    co_await seconds(1.5);
}

} // namespace wb
