// What every settings store promises, checked on the memory store and on the SQLite store alike.

#include "platform/log/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/ScratchDir.h"
#include "platform/settings/SqliteSettingsStore.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace wb {
namespace {

using namespace std::string_literals;

enum class Kind { Memory, Sqlite };

// Runs each test once per Kind through the SettingsStore interface, so a difference between the
// two stores shows up as a failure in one variant only.
class SettingsStoreSemantics : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::Memory) {
            store = std::make_unique<MemorySettingsStore>();
            return;
        }
        auto opened = SqliteSettingsStore::open(dir / "settings.db");
        ASSERT_TRUE(opened.ok()) << opened.message;
        store = std::move(opened.store);
    }

    // Declared before store because members are destroyed in reverse order: the SQLite store
    // closes its file before the folder is removed.
    test::ScratchDir dir;
    std::unique_ptr<SettingsStore> store;
};

TEST_P(SettingsStoreSemantics, AbsentKeysReadAsZeroAndEmptyText) {
    EXPECT_EQ(store->getInt("sira_redguard"), 0);
    EXPECT_EQ(store->getString("netStatus_"), "");
    EXPECT_FALSE(store->hasKey("sira_redguard"));
    EXPECT_TRUE(store->entries().empty());
}

TEST_P(SettingsStoreSemantics, IntsAndTextsReadBackExactly) {
    struct IntCase {
        const char* key;
        int value;
    };
    // INT_MIN and INT_MAX are the ends of the range. Zero is the value getInt also gives for an
    // absent key, so only hasKey shows that it was stored.
    for (IntCase c :
         {IntCase{"min", INT_MIN}, IntCase{"minusOne", -1}, IntCase{"zero", 0}, IntCase{"max", INT_MAX}}) {
        store->setInt(c.key, c.value);
        EXPECT_EQ(store->getInt(c.key), c.value) << c.key;
        EXPECT_TRUE(store->hasKey(c.key)) << c.key;
    }
    // The value is a std::string because the "nul" case holds three bytes, a, NUL and b; a C
    // string would end after the first. The "digits" case must stay text although it looks like a
    // number.
    struct TextCase {
        const char* key;
        std::string value;
    };
    for (const TextCase& c : {TextCase{"empty", ""}, TextCase{"unicode", "Çağrı ⚽ 名前"},
                              TextCase{"sqlish", "it's \"x\"'); DROP TABLE settings; --"},
                              TextCase{"nul", "a\0b"s}, TextCase{"digits", "402913"}}) {
        store->setString(c.key, c.value);
        EXPECT_EQ(store->getString(c.key), c.value) << c.key;
        EXPECT_TRUE(store->hasKey(c.key)) << c.key;
    }
    // A key is data too, whatever characters it has.
    store->setInt("key with 'quotes' and ; semicolons", 7);
    EXPECT_EQ(store->getInt("key with 'quotes' and ; semicolons"), 7);
}

TEST_P(SettingsStoreSemantics, WritingTheOtherTypeReplacesValueAndType) {
    store->setInt("lastJoinedRoomId", 2);
    store->setString("lastJoinedRoomId", "3");
    EXPECT_EQ(store->getString("lastJoinedRoomId"), "3");
    // A single entry shows that the text took the place of the int instead of being kept beside
    // it.
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_FALSE(store->entries()[0].isInt);

    store->setInt("lastJoinedRoomId", 1);
    EXPECT_EQ(store->getInt("lastJoinedRoomId"), 1);
    EXPECT_TRUE(store->entries()[0].isInt);
}

TEST_P(SettingsStoreSemantics, ReadingTheWrongTypeWarnsOnceNamingKeyAndTypes) {
    store->setInt("currentGold_", 150);
    store->setString("netStatus_", "NetVerified");
    // Capturing starts after the two writes, so the counts below cover the misreads and whatever
    // follows them.
    log::LogCapture capture;

    EXPECT_EQ(store->getString("currentGold_"), "");
    EXPECT_EQ(store->getInt("netStatus_"), 0);
    ASSERT_EQ(capture.lines().size(), 2u);
    for (const std::string& line : capture.lines()) {
        EXPECT_NE(line.find(" int"), std::string::npos) << line;
        EXPECT_NE(line.find(" text"), std::string::npos) << line;
    }
    EXPECT_NE(capture.lines()[0].find("\"currentGold_\""), std::string::npos) << capture.lines()[0];
    EXPECT_NE(capture.lines()[1].find("\"netStatus_\""), std::string::npos) << capture.lines()[1];

    // Read again every frame: no flood. The value itself is untouched.
    for (int frame = 0; frame < 60; ++frame)
        store->getString("currentGold_");
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(store->getInt("currentGold_"), 150);

    // Once written again the key may be misread anew, and that is worth another line.
    store->setInt("currentGold_", 100);
    store->getString("currentGold_");
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST_P(SettingsStoreSemantics, DeleteRemovesTheKeyAndIgnoresAbsentOnes) {
    store->setInt("LastReward", 4);
    store->setString("LastRewardTime", "2024-05-01T10:00:00.0000000Z");
    store->deleteKey("LastReward");
    store->deleteKey("LastRewardTime");
    // Deleting a key that was never written has to pass quietly, so callers need no hasKey check
    // first.
    store->deleteKey("neverWritten");
    EXPECT_FALSE(store->hasKey("LastReward"));
    EXPECT_EQ(store->getInt("LastReward"), 0);
    EXPECT_EQ(store->getString("LastRewardTime"), "");
    EXPECT_TRUE(store->entries().empty());
}

TEST_P(SettingsStoreSemantics, EntriesAreSortedByKeyBytes) {
    store->setInt("formalarLockStatusBluePivot2", 1);
    store->setString("a", "x");
    store->setInt("formalarLockStatusBluePivot10", 0);
    store->setInt("B", -3);
    store->setInt("_", 9);

    // Plain byte order: 'B' (0x42) comes before '_' (0x5F) and 'a' (0x61), and Pivot10 before
    // Pivot2 because '1' is less than '2'. A sort by locale or by number would fail here. The half
    // of an entry that its type does not use is 0 or empty.
    const std::vector<SettingsStore::Entry> expected{
        {"B", true, -3, ""},
        {"_", true, 9, ""},
        {"a", false, 0, "x"},
        {"formalarLockStatusBluePivot10", true, 0, ""},
        {"formalarLockStatusBluePivot2", true, 1, ""},
    };
    EXPECT_EQ(store->entries(), expected);
}

TEST_P(SettingsStoreSemantics, BatchWritesAreSeenAtOnceAndKept) {
    store->transaction([&] {
        store->setInt("currentGold_", 150);
        EXPECT_EQ(store->getInt("currentGold_"), 150);
        // A batch inside a batch joins the outer one, and its write can be read both inside the
        // outer batch and after it.
        store->transaction([&] { store->setInt("FirstLogin", 1); });
        EXPECT_EQ(store->getInt("FirstLogin"), 1);
    });
    EXPECT_EQ(store->getInt("currentGold_"), 150);
    EXPECT_EQ(store->getInt("FirstLogin"), 1);
}

TEST_P(SettingsStoreSemantics, BatchThatThrowsUndoesAllItsWritesAndNothingElse) {
    store->setInt("currentGold_", 40);
    EXPECT_THROW(store->transaction([&] {
        store->setInt("currentGold_", 190);
        // This inner batch ends normally, yet its write must vanish too, because the outer batch
        // throws later.
        store->transaction([&] { store->setString("phone_id", "402913"); });
        // The key goes from 40 to 190 to deleted within the batch. Undoing must bring back 40, the
        // value from before the batch, and not the 190 that the delete removed.
        store->deleteKey("currentGold_");
        throw std::runtime_error("purchase failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->getInt("currentGold_"), 40);
    EXPECT_FALSE(store->hasKey("phone_id"));

    // The store is not left inside a batch: later writes behave normally.
    store->transaction([&] { store->setInt("currentGold_", 41); });
    EXPECT_EQ(store->getInt("currentGold_"), 41);
}

INSTANTIATE_TEST_SUITE_P(BothStores, SettingsStoreSemantics, ::testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const ::testing::TestParamInfo<Kind>& param) {
                             // The returned text becomes part of the test name, so it must be
                             // unique and made of letters, digits or underscores.
                             return param.param == Kind::Memory ? "Memory" : "Sqlite";
                         });

} // namespace
} // namespace wb
