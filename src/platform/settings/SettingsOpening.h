#pragma once
// Opening the store the game runs on: the SQLite file when it can be used, otherwise a store in memory, so
// the game always starts. The message says what the player should be told, if anything.
//
// One copy of the game per saved game: the first takes an instance lock next to the file; a second copy
// finds it held and runs on a store in memory (and says so) instead of sharing the file, where each copy
// would overwrite the other's progress and wait on the other's writes. Writes wait at most
// gameBusyTimeout for another process (a tool) that holds the file, so a held file never freezes the game.

#include "platform/settings/InstanceLock.h"
#include "platform/settings/SettingsStore.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace wb {

class SqliteSettingsStore;

struct SettingsOpening {
    std::unique_ptr<SettingsStore> store;               // never null
    bool persistent = false;                            // false: in memory, lost when the game closes
    std::optional<std::filesystem::path> quarantinedTo; // where a damaged file was moved, if one was
    std::string message;                                // for the player; empty when all went well
    std::unique_ptr<InstanceLock> lock;                 // held while the store is the file
    SqliteSettingsStore* disk = nullptr;                // the store when it is the file
};

inline constexpr std::chrono::milliseconds gameBusyTimeout{100};

/// SqliteSettingsStore::open, falling back to a MemorySettingsStore when the file cannot be used or
/// another copy of the game has it.
SettingsOpening openSettingsStore(const std::filesystem::path& file);

} // namespace wb
