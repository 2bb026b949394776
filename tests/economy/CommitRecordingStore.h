#pragma once
// A settings store in memory that calls `onCommit` with its contents after every commit: each write outside
// a batch, and each outermost batch. What it sees is every state a game killed at any moment can leave on
// disk, so a test can check that none of them loses or makes gold.

#include "platform/settings/MemorySettingsStore.h"

#include <functional>

namespace wb::testing {

class CommitRecordingStore final : public SettingsStore {
public:
    std::function<void(const SettingsStore&)> onCommit;
    int commits = 0;

    int getInt(std::string_view key) const override { return inner_.getInt(key); }
    std::string getString(std::string_view key) const override { return inner_.getString(key); }
    bool hasKey(std::string_view key) const override { return inner_.hasKey(key); }
    std::optional<int> findInt(std::string_view key) const override { return inner_.findInt(key); }
    std::vector<Entry> entries() const override { return inner_.entries(); }

    void setInt(std::string_view key, int value) override {
        inner_.setInt(key, value);
        committed();
    }
    void setString(std::string_view key, std::string_view value) override {
        inner_.setString(key, value);
        committed();
    }
    void deleteKey(std::string_view key) override {
        inner_.deleteKey(key);
        committed();
    }
    void transaction(const std::function<void()>& writes) override {
        if (joinOpenBatch(depth_, writes)) return;
        depth_ = 1;
        try {
            inner_.transaction(writes);
        } catch (...) {
            depth_ = 0;
            throw;
        }
        depth_ = 0;
        committed();
    }

private:
    void committed() {
        if (depth_ > 0) return;
        ++commits;
        if (onCommit) onCommit(inner_);
    }

    MemorySettingsStore inner_;
    int depth_ = 0;
};

} // namespace wb::testing
