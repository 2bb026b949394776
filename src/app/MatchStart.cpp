#include "app/MatchStart.h"

#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "players/PlayerButtonControls.h"

namespace wb {

namespace {

// The value "sira_customizePanel" takes when the menu opens the shop: 0 for a one-player match, 2 for a
// two-player or computer match (the controller's rematch reads it to relabel the sides).
constexpr int kOnePlayerSetUp = 0;
constexpr int kTwoPlayersSetUp = 2;

void releaseBothOneButtonKicks(PlayerButtonControls* controls) {
    if (!controls) return;
    controls->twoplayersBlue_onebuttonmodeKickRelease();
    controls->twoplayersRed_onebuttonmodeKickRelease();
}

} // namespace

// The menu's own operations
// (MainMenuScript::onePlayergo, twoPlayersgo, cpuvscpuPlayersgo) do not exist yet, so this is their minimal
// equivalent: the steps that shape play, in the menu's order (stored set-up, match settings, control
// layout, mode flags, newRound, no kick button left held). Left out because they only show things: the
// uniform shop and the match-settings panel, the advertisement requests, the menu's fade, the name labels,
// the "you" arrows and the computer side's random outfits.
void startLikeTheMenu(MainScript& m, SettingsStore& store, MatchMode mode, PlayerButtonControls* controls) {
    switch (mode) {
    case MatchMode::CpuVsCpu: // cpuvscpuPlayerStart, then StartAfterMatchSettings → cpuvscpuPlayersgo
        keys::set(store, keys::siraCustomizePanel, kTwoPlayersSetUp);
        m.matchSettingsInitialize();
        m.cpuvscpuIn();
        m._2players = m._1player = m._penaltymode = false;
        m._cpuvscpumode = true;
        m.cpuMode = true;
        m.newRound();
        break;
    case MatchMode::OnePlayer: // onePlayerStart, then StartAfterMatchSettings → onePlayergo (offline)
        keys::set(store, keys::siraCustomizePanel, kOnePlayerSetUp);
        m.matchSettingsInitialize();
        m.oneButtonMode ? m.oneplayer_onebuttonIn() : m.oneplayer_twobuttonsIn();
        m._1player = true;
        m._2players = m._penaltymode = false;
        m.newRound();
        m.cpuMode = true; // after newRound, as the menu does: the computer's routines read it later
        break;
    case MatchMode::TwoPlayers: // twoPlayerStart, then StartAfterMatchSettings → twoPlayersgo
        keys::set(store, keys::siraCustomizePanel, kTwoPlayersSetUp);
        m.matchSettingsInitialize();
        m.oneButtonMode ? m.twoplayers_onebuttonIn() : m.twoplayers_twobuttonsIn();
        m._2players = true;
        m._1player = m._penaltymode = false;
        m.newRound(); // cpuMode stays as the last match left it: off
        break;
    }
    releaseBothOneButtonKicks(controls);
}

} // namespace wb
