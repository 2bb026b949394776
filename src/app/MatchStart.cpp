#include "app/MatchStart.h"

#include "match/MainScript.h"
#include "match/PenaltyShootout.h"
#include "menus/MainMenuScript.h"
#include "persistence/Keys.h"

#include <stdexcept>

namespace wb {

void startLikeTheMenu(MainScript& m, MatchMode mode) {
    MainMenuScript* menu = m.mainMenu();
    if (!menu) throw std::runtime_error("the match scene has no main menu");
    // A player closes a daily calendar that opened over the menu before a mode button can be reached.
    if (m.dailyRewardOpenFlag) menu->closeDailyFull();
    switch (mode) {
    case MatchMode::CpuVsCpu:
        menu->cpuvscpuPlayerStart();
        break;
    case MatchMode::OnePlayer:
        menu->onePlayerStart();
        break;
    case MatchMode::TwoPlayers:
        menu->twoPlayerStart();
        break;
    case MatchMode::Penalty:
        // PENALTY goes straight into its shoot-out: no shop, no match settings.
        menu->penaltyMode();
        if (!m._penaltymode || !m.penaltyShootout || !m.penaltyShootout->running())
            throw std::runtime_error("the main menu did not start the shoot-out");
        return;
    }
    menu->readyToGoMatchSettingsScreen();
    menu->StartAfterMatchSettings();
    const bool started = mode == MatchMode::CpuVsCpu    ? m._cpuvscpumode
                         : mode == MatchMode::OnePlayer ? m._1player
                                                        : m._2players;
    if (!started || !m.canGoal) throw std::runtime_error("the main menu did not start the match");
}

void switchReplaysOn(SettingsStore& store) {
    keys::set(store, keys::firstStartStatus, 1);
    keys::set(store, keys::twoButtonsToggleStatus, 1); // what the first start would have stored
    keys::set(store, keys::replaysToggleStatus, 1);
}

} // namespace wb
