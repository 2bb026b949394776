#pragma once
// A settings store that lives in memory only: for unit tests, as the read cache of SqliteSettingsStore, and
// as the fallback when no store file can be created (the player's progress then lasts until the game closes).

#include "platform/settings/SettingsStore.h"

#include <map>
#include <set>
#include <string>
#include <variant>

namespace wb {

class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore() = default;
    MemorySettingsStore(const MemorySettingsStore&) = default;
    MemorySettingsStore& operator=(const MemorySettingsStore&) = default;

    int getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;
    std::optional<int> findInt(std::string_view key) const override;
    std::vector<Entry> entries() const override;

    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;

    /// Memory has nothing to make durable; the batch only matters for undoing the writes when it throws.
    void transaction(const std::function<void()>& writes) override;

private:
    using Value = std::variant<int, std::string>;

    void warnWrongType(std::string_view key, bool storedIsInt) const;

    std::map<std::string, Value, std::less<>> values_;
    // A key read with the wrong type is usually read so every frame; one warning per key until it is written
    // again keeps the log readable.
    mutable std::set<std::string, std::less<>> warnedKeys_;
    int transactionDepth_ = 0;
};

} // namespace wb
