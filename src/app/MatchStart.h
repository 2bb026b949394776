#pragma once
// Starting a match the way a player starts it from the main menu: the headless match runner, the windowed
// `--screenshot --mode` run and their tests all start their match here.

#include "app/MatchRunOptions.h"

namespace wb {

class MainScript;
class SettingsStore;

/// Presses the mode's button on the main menu, the shop's ready button and the match settings' start
/// button, in one frame; throws when the menu is missing or did not start the match.
void startLikeTheMenu(MainScript& m, MatchMode mode);

/// A saved game whose player has switched the replays toggle on (past the first start, which would
/// switch it off again).
void switchReplaysOn(SettingsStore& store);

} // namespace wb
