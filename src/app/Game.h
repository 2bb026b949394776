#pragma once
// The wobbleball program after its flags are read: opens the data folder, the log and the settings store,
// builds the scene and runs the frame loop: in a window with the GL renderer, or headless with the null
// renderer (--headless).

#include "app/CommandLine.h"

#include <iosfwd>

namespace wb {

class SettingsStore;

/// Runs the program; returns its exit status.
int runGame(const CommandLine& options);

/// Plays headless matches (`--headless --mode …`) and prints their statistics to `out`; returns the exit
/// status. Opens no data folder, log file or settings store.
int runMatches(const MatchRunOptions& options, std::ostream& out);

/// Prints every stored key, one a line: name, type ("int" or "text") and value (texts quoted, escaped).
void dumpStore(const SettingsStore& store, std::ostream& out);

} // namespace wb
