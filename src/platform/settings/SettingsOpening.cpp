/*
 * Creates the folder, tries the instance lock and only then opens the SQLite file, so a copy that
 * finds the lock held returns with a memory store before touching that file. A failed open ends in
 * a memory store too, with the reason passed on in the message.
 */
#include "platform/settings/SettingsOpening.h"

#include "platform/log/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace wb {

SettingsOpening openSettingsStore(const std::filesystem::path& file) {
    SettingsOpening out;
    std::error_code ec;
    // The error is not checked here: SqliteSettingsStore::open creates the folder again and
    // reports a failure.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path lockFile = file;
    lockFile += ".lock";
    out.lock = InstanceLock::tryTake(lockFile);
    if (!out.lock && std::filesystem::exists(lockFile, ec)) {
        log::error("settings: another copy of the game holds " + lockFile.string() +
                   "; running on a store in memory; nothing is saved this session");
        out.message = "Another copy of the game is running on this saved game, so nothing you do in this "
                      "copy is saved. Close the other copy to play on your progress.";
        out.store = std::make_unique<MemorySettingsStore>();
        return out;
    }
    // No lock file could be made (an unusable folder): opening the store says why.
    SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::open(file);
    out.quarantinedTo = opened.quarantinedTo;
    out.message = opened.message;
    if (opened.ok()) {
        opened.store->setBusyTimeout(gameBusyTimeout);
        // Taken before the move below empties opened.store. It does not own the store, so it is
        // valid only as long as out.store keeps it.
        out.disk = opened.store.get();
        out.store = std::move(opened.store);
        out.persistent = true;
    } else {
        log::warning("settings: running on a store in memory; nothing is saved this session");
        out.store = std::make_unique<MemorySettingsStore>();
    }
    return out;
}

} // namespace wb
