/*
 * Keeps the settings in one sorted map whose values are an int or a text. When getInt or getString
 * meets the other type, it returns its empty value and goes through warnWrongType, which remembers
 * the key; writing or deleting that key forgets it, so a later mismatch is logged again. A batch
 * that throws is undone by putting back a copy of the whole map.
 */
#include "platform/settings/MemorySettingsStore.h"

#include "platform/log/Log.h"

namespace wb {

int MemorySettingsStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    warnWrongType(key, false);
    return 0;
}

std::string MemorySettingsStore::getString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
    warnWrongType(key, true);
    return {};
}

bool MemorySettingsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<int> MemorySettingsStore::findInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    return std::nullopt;
}

std::vector<SettingsStore::Entry> MemorySettingsStore::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    // The map's own order makes the list sorted by key, so no sort is needed.
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            out.push_back(Entry{key, true, *number, {}});
        } else {
            out.push_back(Entry{key, false, 0, std::get<std::string>(value)});
        }
    }
    return out;
}

void MemorySettingsStore::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        // Assigning to the variant replaces the type along with the value: a key that held "5" as
        // a text now holds an int.
        it->second = value;
    }
    if (auto warned = warnedKeys_.find(key); warned != warnedKeys_.end()) warnedKeys_.erase(warned);
}

void MemorySettingsStore::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else {
        it->second = std::string(value);
    }
    if (auto warned = warnedKeys_.find(key); warned != warnedKeys_.end()) warnedKeys_.erase(warned);
}

void MemorySettingsStore::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (auto warned = warnedKeys_.find(key); warned != warnedKeys_.end()) warnedKeys_.erase(warned);
}

void MemorySettingsStore::transaction(const std::function<void()>& writes) {
    // A nested call gets no copy of its own: if the outer writes catches an exception from it,
    // what the nested call wrote before throwing stays.
    if (joinOpenBatch(transactionDepth_, writes)) return;
    const auto before = values_;
    transactionDepth_ = 1;
    try {
        writes();
    } catch (...) {
        values_ = before;
        // Must be back at 0 before the rethrow, or the next transaction would take itself for a
        // nested one and have nothing to restore.
        transactionDepth_ = 0;
        throw;
    }
    transactionDepth_ = 0;
}

void MemorySettingsStore::warnWrongType(std::string_view key, bool storedIsInt) const {
    if (warnedKeys_.find(key) != warnedKeys_.end()) return;
    warnedKeys_.emplace(key);
    const std::string line =
        storedIsInt
            ? "settings: key \"" + std::string(key) + "\" holds an int but was read as a text; returning \"\""
            : "settings: key \"" + std::string(key) + "\" holds a text but was read as an int; returning 0";
    log::warning(line);
}

} // namespace wb
