#pragma once
// The wobbleball program after its flags are read: opens the data folder, the log and the settings store,
// builds the scene and runs the frame loop: in a window with the GL renderer, or headless with the null
// renderer (--headless).

#include "app/CommandLine.h"

#include <iosfwd>

namespace wb {

class SettingsStore;
class Scene;

/// Runs the program; returns its exit status.
int runGame(const CommandLine& options);

/// Plays headless matches (`--headless --mode …`) and prints their statistics to `out`; returns the exit
/// status. Opens no data folder, log file or settings store.
int runMatches(const MatchRunOptions& options, std::ostream& out);

/// Plays `--mode online` in a scene the program has set up (the saved game, the service's origin, the
/// web): logs in through the online screens (registering first when the saved game has no identity),
/// plays the matches and prints the user id, the scores before and after and each match to `out`.
int playOnline(Scene& scene, const OnlineRunOptions& run, std::ostream& out);

/// Prints every stored key, one a line: name, type ("int" or "text") and value (texts quoted, escaped).
void dumpStore(const SettingsStore& store, std::ostream& out);

} // namespace wb
