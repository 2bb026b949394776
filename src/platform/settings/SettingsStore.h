#pragma once
// The settings store: the game's one persistent map from text keys to a single int or text each. Everything
// the game remembers between launches lives here, and managers of one scene also use it to pass values to
// each other within a frame, so reads must be cheap. Implementations: MemorySettingsStore (tests, and the
// fallback when the disk is unusable) and SqliteSettingsStore (the real one). Key names live in
// persistence/Keys.h. Depends on the standard library and platform/log. Must never include sqlite3.h: only
// SqliteSettingsStore.cpp talks to SQLite.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

/// Not thread-safe: the game touches the store from its main thread only.
class SettingsStore {
public:
    /// One stored key for listings (`--store-dump`). Exactly one of intValue / text is meaningful.
    struct Entry {
        std::string key;
        bool isInt = false;
        int intValue = 0; // when isInt
        std::string text; // when !isInt
        bool operator==(const Entry&) const = default;
    };

    virtual ~SettingsStore();

    /// Absent key → 0. A key holding a text → 0 and a warning in the log.
    virtual int getInt(std::string_view key) const = 0;
    /// Absent key → "". A key holding an int → "" and a warning in the log.
    virtual std::string getString(std::string_view key) const = 0;
    /// True while the key holds a value of either type: a key of the wrong type is still there.
    virtual bool hasKey(std::string_view key) const = 0;
    /// The int the key holds; nothing when it is absent or holds a text (no warning: the caller decides).
    virtual std::optional<int> findInt(std::string_view key) const = 0;
    /// Every key, sorted by key (byte order).
    virtual std::vector<Entry> entries() const = 0;

    /// Writes replace the key's value and its type; every later read sees them at once.
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    /// Deleting an absent key does nothing.
    virtual void deleteKey(std::string_view key) = 0;

    /// Runs `writes` as one batch: one durable commit instead of one per write (the first launch writes 160
    /// lock keys at once). When it returns, every write in it is durable. A nested call joins the outer
    /// batch. If `writes` throws, the batch's writes are undone and the exception propagates.
    virtual void transaction(const std::function<void()>& writes) = 0;

protected:
    /// Inside an open batch: runs `writes` as part of it and returns true. Outside one: returns false and
    /// leaves opening the batch to the caller.
    static bool joinOpenBatch(int& depth, const std::function<void()>& writes);

    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = default;
    SettingsStore& operator=(const SettingsStore&) = default;
};

} // namespace wb
