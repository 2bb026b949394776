#pragma once
// Starting a match the way the main menu's start button starts it for a mode: the headless match runner
// and the windowed `--screenshot --mode` run both start their match here.

#include "app/MatchRunOptions.h"

namespace wb {

class MainScript;
class SettingsStore;
class PlayerButtonControls;

/// Starts a match of that mode on the controller, writing the stored set-up the menu writes. No kick
/// button is left held.
void startLikeTheMenu(MainScript& m, SettingsStore& store, MatchMode mode, PlayerButtonControls* controls);

} // namespace wb
