#include "platform/settings/SettingsStore.h"

namespace wb {

// Out of line so the vtable has one home.
SettingsStore::~SettingsStore() = default;

} // namespace wb
