#pragma once
// Opening the store the game runs on: the SQLite file when it can be used, otherwise a store in memory, so
// the game always starts. The message says what the player should be told, if anything.

#include "platform/settings/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace wb {

struct SettingsOpening {
    std::unique_ptr<SettingsStore> store;               // never null
    bool persistent = false;                            // false: in memory, lost when the game closes
    std::optional<std::filesystem::path> quarantinedTo; // where a damaged file was moved, if one was
    std::string message;                                // for the player; empty when all went well
};

/// SqliteSettingsStore::open, falling back to a MemorySettingsStore when the file cannot be used.
SettingsOpening openSettingsStore(const std::filesystem::path& file);

} // namespace wb
