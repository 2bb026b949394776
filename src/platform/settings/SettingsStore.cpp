#include "platform/settings/SettingsStore.h"

namespace wb {

// Out of line so the vtable has one home.
SettingsStore::~SettingsStore() = default;

bool SettingsStore::joinOpenBatch(int& depth, const std::function<void()>& writes) {
    if (depth == 0) return false;
    ++depth;
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth};
    writes();
    return true;
}

} // namespace wb
