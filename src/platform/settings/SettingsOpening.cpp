#include "platform/settings/SettingsOpening.h"

#include "platform/log/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace wb {

SettingsOpening openSettingsStore(const std::filesystem::path& file) {
    SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::open(file);
    SettingsOpening out;
    out.quarantinedTo = opened.quarantinedTo;
    out.message = opened.message;
    if (opened.ok()) {
        out.store = std::move(opened.store);
        out.persistent = true;
    } else {
        log::warning("settings: running on a store in memory; nothing is saved this session");
        out.store = std::make_unique<MemorySettingsStore>();
    }
    return out;
}

} // namespace wb
