// The SQLite store on disk: what survives a reopen, what a failed write leaves, and how a damaged or unusable
// file is handled (never overwritten, always reported).

#include "platform/settings/SqliteSettingsStore.h"

#include "platform/log/Log.h"
#include "platform/settings/RawSqlite.h"
#include "platform/settings/ScratchDir.h"
#include "platform/settings/SettingsOpening.h"

#include <chrono>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace wb {
namespace {

using namespace std::string_literals;
using namespace std::chrono_literals;

// True only when one single line holds all the parts; parts spread over two lines do not count.
// This ties a key to its own error message.
bool anyLineContains(const log::LogCapture& capture, const std::vector<std::string>& parts) {
    for (const std::string& line : capture.lines()) {
        bool all = true;
        for (const std::string& part : parts)
            all = all && line.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

class SqliteStore : public ::testing::Test {
protected:
    // Also checks that the open was healthy, so a test that reopens through it proves as well that
    // the file was not taken for a damaged one.
    std::unique_ptr<SqliteSettingsStore>
    openStore(std::chrono::milliseconds busyTimeout = SqliteSettingsStore::defaultBusyTimeout) {
        auto opened = SqliteSettingsStore::open(file, busyTimeout);
        EXPECT_TRUE(opened.ok()) << opened.message;
        EXPECT_FALSE(opened.quarantinedTo.has_value());
        return std::move(opened.store);
    }

    test::ScratchDir dir;
    // The two folders do not exist at the start, so opening the store has to create them. The
    // initializer uses dir, which must therefore stay declared above it.
    std::filesystem::path file = dir / "nested" / "folders" / "settings.db";
};

TEST_F(SqliteStore, ReopenKeepsEveryValueWithItsType) {
    {
        // The inner scope destroys the store before the reopen, so the values compared below come
        // from the file and not from the first object's memory.
        auto store = openStore();
        store->setInt("min", INT_MIN);
        store->setInt("max", INT_MAX);
        store->setString("empty", "");
        store->setString("nul", "a\0b"s);
        store->setString("unicode", "Çağrı ⚽");
        store->setString("digits", "150");
        store->setInt("replaced", 3);
        store->setString("replaced", "three");
        store->setInt("deleted", 1);
        store->deleteKey("deleted");
    }
    // Listed in key order, as entries() returns them. "replaced" appears once with its last type,
    // and "deleted" is missing.
    const std::vector<SettingsStore::Entry> expected{
        {"digits", false, 0, "150"},      {"empty", false, 0, ""},    {"max", true, INT_MAX, ""},
        {"min", true, INT_MIN, ""},       {"nul", false, 0, "a\0b"s}, {"replaced", false, 0, "three"},
        {"unicode", false, 0, "Çağrı ⚽"},
    };
    auto reopened = openStore();
    EXPECT_EQ(reopened->entries(), expected);
}

TEST_F(SqliteStore, EachWriteIsCommittedWhenTheCallReturns) {
    auto store = openStore();
    // A second connection sees committed data only, so its queries show what is on disk while the
    // store is still open.
    test::RawSqlite other(file);
    store->setInt("currentGold_", 170);
    EXPECT_EQ(other.scalar("SELECT value FROM settings WHERE key = 'currentGold_'"), "170");
    store->deleteKey("currentGold_");
    EXPECT_EQ(other.scalar("SELECT count(*) FROM settings"), "0");
}

TEST_F(SqliteStore, NestedBatchCommitsOnlyWithTheOuterOne) {
    auto store = openStore();
    test::RawSqlite other(file);
    auto countOnDisk = [&] { return other.scalar("SELECT count(*) FROM settings"); };
    store->transaction([&] {
        store->setInt("a", 1);
        store->transaction([&] { store->setInt("b", 2); });
        EXPECT_EQ(countOnDisk(), "0") << "the inner batch must not commit the outer one's writes";
    });
    EXPECT_EQ(countOnDisk(), "2");
}

TEST_F(SqliteStore, ThrowingBatchLeavesNothingOnDisk) {
    {
        auto store = openStore();
        store->setInt("currentGold_", 40);
        // The batch throws an int, so undoing it must not depend on the exception deriving from
        // std::exception.
        EXPECT_ANY_THROW(store->transaction([&] {
            store->setInt("currentGold_", 190);
            store->setInt("formalarLockStatusRedGuard7", 0);
            throw 1;
        }));
    }
    auto reopened = openStore();
    EXPECT_EQ(reopened->entries(), (std::vector<SettingsStore::Entry>{{"currentGold_", true, 40, ""}}));
}

// A trigger stands in for anything that makes SQLite refuse one write (a full disk, an I/O error).
class RefusingStore : public SqliteStore {
protected:
    void SetUp() override {
        store = openStore();
        store->setInt("currentGold_", 40);
        // Triggers are part of the schema in the file, so they also fire for the store's own
        // connection after this one has closed. One refuses new keys that start with "refused",
        // the other refuses changing a value to 999. They are added after the first write, so the
        // row with 40 is already there.
        test::RawSqlite tamper(file);
        ASSERT_EQ(
            tamper.exec("CREATE TRIGGER refuseInsert BEFORE INSERT ON settings WHEN NEW.key LIKE 'refused%' "
                        "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;"
                        "CREATE TRIGGER refuseUpdate BEFORE UPDATE ON settings WHEN NEW.value = 999 "
                        "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;"),
            "");
    }

    std::unique_ptr<SqliteSettingsStore> store;
};

TEST_F(RefusingStore, FailedWriteIsLoggedWithSqlitesMessageAndNotPretended) {
    log::LogCapture capture;
    store->setInt("refusedKey", 1);
    store->setString("refusedText", "x");
    store->setInt("currentGold_", 999);

    // After a refused write the store must answer with what the file holds: no new keys, and 40
    // instead of 999. The reopen below checks the same on disk.
    EXPECT_FALSE(store->hasKey("refusedKey"));
    EXPECT_FALSE(store->hasKey("refusedText"));
    EXPECT_EQ(store->getInt("currentGold_"), 40);
    EXPECT_TRUE(anyLineContains(capture, {"\"refusedKey\"", "refused by the test"}));
    EXPECT_TRUE(anyLineContains(capture, {"\"currentGold_\"", "refused by the test"}));

    store.reset();
    auto reopened = openStore();
    EXPECT_EQ(reopened->entries(), (std::vector<SettingsStore::Entry>{{"currentGold_", true, 40, ""}}));
}

// RAISE(ABORT) takes back only the statement that failed and leaves the transaction open, so the
// writes before and after it can still be committed. A refused write is logged and does not count
// as a throw that undoes the batch.
TEST_F(RefusingStore, FailedWriteInsideABatchKeepsTheRestOfTheBatch) {
    log::LogCapture capture;
    store->transaction([&] {
        store->setInt("FirstLogin", 1);
        store->setInt("refusedKey", 1);
        store->setInt("currentGold_", 150);
    });
    store.reset();
    auto reopened = openStore();
    EXPECT_EQ(reopened->entries(), (std::vector<SettingsStore::Entry>{{"FirstLogin", true, 1, ""},
                                                                      {"currentGold_", true, 150, ""}}));
}

TEST_F(SqliteStore, WriteBlockedByAnotherCopyOfTheGameIsLoggedAndNotApplied) {
    // With a timeout of zero a blocked write fails at once instead of waiting for the other
    // connection.
    auto store = openStore(0ms);
    store->setInt("currentGold_", 40);
    test::RawSqlite otherCopy(file);
    // BEGIN IMMEDIATE takes the write lock without changing anything. Reads can go on, which is
    // why the store can still answer 40 below.
    ASSERT_EQ(otherCopy.exec("BEGIN IMMEDIATE"), "");

    log::LogCapture capture;
    store->setInt("currentGold_", 60);
    store->transaction([&] { store->setInt("FirstLogin", 1); });
    EXPECT_EQ(store->getInt("currentGold_"), 40);
    EXPECT_FALSE(store->hasKey("FirstLogin"));
    EXPECT_TRUE(anyLineContains(capture, {"\"currentGold_\"", "locked"}));
    EXPECT_TRUE(anyLineContains(capture, {"\"FirstLogin\"", "could not save"}));

    ASSERT_EQ(otherCopy.exec("COMMIT"), "");
    // The same store object must work again once the lock is gone, with no reopen.
    store->setInt("currentGold_", 60);
    EXPECT_EQ(store->getInt("currentGold_"), 60);
}

TEST_F(SqliteStore, FileLockedByAnotherProcessIsNotTakenForDamaged) {
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // the holder below locks it.
    openStore()->setInt("currentGold_", 40);
    const std::string before = test::readBytes(file);
    {
        test::RawSqlite holder(file);
        // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read, so the exclusive
        // locking mode is needed to keep them out entirely.
        ASSERT_EQ(
            holder.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE settings SET value = 41"),
            "");
        // A busy file must give a plain failure with a message. Moving it aside would take a
        // healthy file away from the process that is using it.
        auto opened = SqliteSettingsStore::open(file, 0ms);
        EXPECT_FALSE(opened.ok());
        EXPECT_FALSE(opened.quarantinedTo.has_value());
        EXPECT_FALSE(opened.message.empty());
        // The rollback drops the 41, so 40 is what must be read afterwards. In exclusive locking
        // mode the lock can outlast the transaction; it ends when holder closes at the end of this
        // scope.
        ASSERT_EQ(holder.exec("ROLLBACK"), "");
    }
    EXPECT_EQ(openStore()->getInt("currentGold_"), 40);
    // The one entry is settings.db itself, and a copy moved aside would make it two. The stores
    // are closed by now, which matters because a -wal or -shm file in the folder would be counted
    // too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1)
        << "nothing may have been moved aside";
}

TEST_F(SqliteStore, AValueThatIsNoIntIsStillThereButReadsAsNoInt) {
    openStore()->setInt("FirstLogin", 1);
    // SQLite integers have 64 bits, so the column accepts this number although it lies far above a
    // 32-bit INT_MAX of 2147483647.
    test::RawSqlite(file).exec("UPDATE settings SET value = 1099511627776 WHERE key = 'FirstLogin'");
    auto store = openStore();
    EXPECT_TRUE(store->hasKey("FirstLogin")) << "present, so no first launch runs over it";
    // findInt gives no value both for an absent key and for a number that does not fit; hasKey is
    // what tells the two apart.
    EXPECT_FALSE(store->findInt("FirstLogin").has_value());
    store->setInt("currentGold_", 5);
    EXPECT_EQ(store->findInt("currentGold_"), 5);
    EXPECT_FALSE(store->findInt("absent").has_value());
}

TEST_F(SqliteStore, EmptyFileIsAFreshStoreNotADamagedOne) {
    std::filesystem::create_directories(file.parent_path());
    // SQLite treats a file of zero bytes as an empty database, so there is nothing in it to save
    // by moving it aside.
    test::writeBytes(file, "");
    auto store = openStore();
    store->setInt("currentGold_", 150);
    EXPECT_EQ(openStore()->getInt("currentGold_"), 150);
}

// One way to produce a bad file. The function gets a path where nothing exists yet and must leave
// a closed, non-empty file there. The name ends up in the test name, so it may hold only letters,
// digits and underscores.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
};

// Writes 400 values of 200 bytes, about 80,000 bytes in all, so the file spans many pages and the
// cases that cut or overwrite it hit stored data. One batch keeps it to a single commit. The store
// closes on return, before the caller touches the bytes.
void fillRealStore(const std::filesystem::path& file) {
    auto opened = SqliteSettingsStore::open(file);
    ASSERT_TRUE(opened.ok());
    opened.store->transaction([&] {
        for (int i = 0; i < 400; ++i)
            opened.store->setString("key" + std::to_string(i), std::string(200, 'x'));
    });
}

const DamageCase damageCases[] = {
    {"Garbage",
     [](const std::filesystem::path& file) {
         std::string bytes;
         // Fixed arithmetic gives the same bytes on each run. They begin 0, 138, 25, so the file
         // lacks the header text that SQLite databases start with.
         for (int i = 0; i < 8192; ++i)
             bytes += static_cast<char>((i * 7919) % 251);
         test::writeBytes(file, bytes);
     }},
    {"TruncatedStore",
     [](const std::filesystem::path& file) {
         fillRealStore(file);
         // The start of the file stays whole, so it still looks like a database, but pages it
         // refers to are gone.
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     }},
    {"OverwrittenPages",
     [](const std::filesystem::path& file) {
         fillRealStore(file);
         std::string bytes = test::readBytes(file);
         // Overwrites bytes 4096 to 24575 and leaves the first 4096, which include the file
         // header. The file is thus still recognised as SQLite and the damage shows only further
         // in.
         for (std::size_t i = 4096; i < bytes.size() && i < 4096 * 6; ++i)
             bytes[i] = '\x5a';
         test::writeBytes(file, bytes);
     }},
    {"KeyBytesOutOfOrder",
     [](const std::filesystem::path& file) {
         // One byte of a key changed in place: the file still passes the quick check, but the keys are out
         // of order, so a lookup by key misses them (a lock key that cannot be found reads as open).
         {
             // The inner scope closes the store before the raw bytes are read and changed below.
             auto opened = SqliteSettingsStore::open(file);
             ASSERT_TRUE(opened.ok());
             opened.store->transaction([&] {
                 for (int n = 0; n < 40; ++n)
                     opened.store->setInt("formalarLockStatusBluePivot" + std::to_string(n), n == 0 ? 0 : 1);
             });
         }
         std::string bytes = test::readBytes(file);
         const std::size_t at = bytes.find("formalarLockStatusBluePivot13");
         ASSERT_NE(at, std::string::npos);
         // The prefix has 18 characters, so this turns the B of BluePivot13 into a Z. The length
         // stays the same, but the key now sorts after all its neighbours while still sitting
         // between them.
         bytes[at + std::string("formalarLockStatus").size()] = 'Z';
         test::writeBytes(file, bytes);
         // Confirms the premise of the case: if the quick check noticed this change, the case
         // would no longer show that opening needs a more thorough one.
         ASSERT_EQ(test::RawSqlite(file).scalar("PRAGMA quick_check"), "ok");
     }},
    {"SomeoneElsesDatabase",
     [](const std::filesystem::path& file) {
         test::RawSqlite db(file);
         // A well-formed database whose user_version is 0, the same as in a new file. Only the
         // table inside shows that it is not a fresh settings store.
         db.exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 3)");
     }},
    {"NewerSchema",
     [](const std::filesystem::path& file) {
         fillRealStore(file);
         // The data is whole and only the version number is raised. Such a file must still be set
         // aside, not used or rewritten.
         test::RawSqlite(file).exec("PRAGMA user_version = 2");
     }},
    {"OurVersionWithoutItsTable",
     [](const std::filesystem::path& file) {
         // The version number fits but the settings table is missing, so the number alone must not
         // be enough to accept a file.
         test::RawSqlite(file).exec("CREATE TABLE other (x); PRAGMA user_version = 1");
     }},
};

class DamagedFile : public ::testing::TestWithParam<DamageCase> {
protected:
    test::ScratchDir dir;
    std::filesystem::path file = dir / "settings.db";
};

TEST_P(DamagedFile, IsMovedAsideIntactReportedAndReplacedByAFreshStore) {
    GetParam().damage(file);
    const std::string damagedBytes = test::readBytes(file);
    // readBytes returns "" for a missing file, so without this check a damage step that wrote
    // nothing could go unnoticed.
    ASSERT_FALSE(damagedBytes.empty());

    log::LogCapture capture;
    auto opened = SqliteSettingsStore::open(file);
    ASSERT_TRUE(opened.ok()) << opened.message;
    ASSERT_TRUE(opened.quarantinedTo.has_value());
    const std::filesystem::path aside = *opened.quarantinedTo;
    EXPECT_EQ(aside.parent_path(), file.parent_path());
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(aside.filename().string().rfind("settings.db.damaged-", 0), 0u) << aside;
    // The letters only supply the length: 20 characters of prefix and 15 of date and time make 35,
    // with nothing added after them.
    EXPECT_EQ(aside.filename().string().size(), std::string("settings.db.damaged-YYYYMMDD-HHMMSS").size())
        << aside;
    EXPECT_EQ(test::readBytes(aside), damagedBytes);
    EXPECT_NE(opened.message.find(aside.string()), std::string::npos) << opened.message;
    // The moved file's path begins with the original path, so the closing quote is needed to prove
    // that the line also names the original on its own.
    EXPECT_TRUE(anyLineContains(capture, {file.string() + "\"", aside.string()}));

    EXPECT_TRUE(opened.store->entries().empty());
    opened.store->setInt("currentGold_", 150);
    opened.store.reset();
    auto reopened = SqliteSettingsStore::open(file);
    ASSERT_TRUE(reopened.ok());
    EXPECT_FALSE(reopened.quarantinedTo.has_value());
    EXPECT_EQ(reopened.store->getInt("currentGold_"), 150);
    // Writing to the fresh store and opening it again must leave the file set aside as it was.
    EXPECT_EQ(test::readBytes(aside), damagedBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::ValuesIn(damageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

TEST(DamagedFileCompanions, WalAndShmTravelWithTheDamagedFile) {
    test::ScratchDir dir;
    const std::filesystem::path file = dir / "settings.db";
    test::writeBytes(file, std::string(4096, '\x01'));
    test::writeBytes(dir / "settings.db-wal", "stale wal frames");
    test::writeBytes(dir / "settings.db-shm", "stale shm");

    auto opened = SqliteSettingsStore::open(file);
    ASSERT_TRUE(opened.ok() && opened.quarantinedTo.has_value());
    // += appends the suffix straight to the file name, where / would add a folder level. SQLite
    // finds these companions by that exact name, so they must be renamed along with the main file.
    std::filesystem::path wal = *opened.quarantinedTo;
    wal += "-wal";
    std::filesystem::path shm = *opened.quarantinedTo;
    shm += "-shm";
    EXPECT_EQ(test::readBytes(wal), "stale wal frames");
    // The shared-memory index is rebuilt by SQLite from the WAL, so only its presence matters.
    EXPECT_TRUE(std::filesystem::exists(shm));
    opened.store->setInt("currentGold_", 150);
    // The fresh database starts at the old path, so a stale WAL left there could be mixed up with
    // its own.
    EXPECT_EQ(test::integrityCheck(file), "ok");
}

TEST(DamagedFileCompanions, DamagedTwiceInOneSecondKeepsBothCopies) {
    test::ScratchDir dir;
    const std::filesystem::path file = dir / "settings.db";
    std::vector<std::filesystem::path> aside;
    // Both rounds normally fall within the same second, so the time stamp alone would give both
    // copies the same name; the second must get another one instead of replacing the first.
    for (const char* bytes : {"first damaged copy", "second damaged copy"}) {
        test::writeBytes(file, std::string(bytes) + std::string(4096, '!'));
        auto opened = SqliteSettingsStore::open(file);
        ASSERT_TRUE(opened.ok() && opened.quarantinedTo.has_value());
        opened.store.reset();
        // Clears the fresh store and its companions so that the next round starts from the damaged
        // bytes alone. Removing a file that does not exist is not an error here.
        std::filesystem::remove(file);
        std::filesystem::remove(dir / "settings.db-wal");
        std::filesystem::remove(dir / "settings.db-shm");
        aside.push_back(*opened.quarantinedTo);
    }
    ASSERT_NE(aside[0], aside[1]);
    EXPECT_EQ(test::readBytes(aside[0]).rfind("first damaged copy", 0), 0u);
    EXPECT_EQ(test::readBytes(aside[1]).rfind("second damaged copy", 0), 0u);
}

TEST(SettingsOpeningFallback, UnusableLocationFailsClearlyAndFallsBackToMemory) {
    test::ScratchDir dir;
    // A regular file in place of the folder makes the open fail whatever the user's permissions
    // are, even for root.
    test::writeBytes(dir / "notAFolder", "a file where the data folder should be");
    const std::filesystem::path file = dir / "notAFolder" / "settings.db";

    log::LogCapture capture;
    auto opened = SqliteSettingsStore::open(file);
    EXPECT_FALSE(opened.ok());
    EXPECT_FALSE(opened.quarantinedTo.has_value());
    EXPECT_FALSE(opened.message.empty());
    EXPECT_TRUE(anyLineContains(capture, {file.string()}));

    // open() only reports the failure, while openSettingsStore() turns it into a working memory
    // store marked as not persistent.
    SettingsOpening fallback = openSettingsStore(file);
    ASSERT_NE(fallback.store, nullptr);
    EXPECT_FALSE(fallback.persistent);
    EXPECT_FALSE(fallback.message.empty());
    fallback.store->setInt("currentGold_", 150);
    EXPECT_EQ(fallback.store->getInt("currentGold_"), 150);
    EXPECT_EQ(test::readBytes(dir / "notAFolder"), "a file where the data folder should be");
}

TEST(SettingsOpeningFallback, HealthyFileOpensPersistentWithNoMessage) {
    test::ScratchDir dir;
    SettingsOpening opening = openSettingsStore(dir / "settings.db");
    EXPECT_TRUE(opening.persistent);
    EXPECT_TRUE(opening.message.empty());
    EXPECT_FALSE(opening.quarantinedTo.has_value());
}

TEST(SettingsOpeningFallback, ASecondCopyOfTheGameRunsInMemoryAtOnceAndSaysSoUntilTheFirstCloses) {
    test::ScratchDir dir;
    const std::filesystem::path file = dir / "settings.db";
    // Held in an optional so that the first copy can be closed in the middle of the test by
    // reset().
    std::optional<SettingsOpening> first = openSettingsStore(file);
    ASSERT_TRUE(first->persistent);
    first->store->setInt("currentGold_", 150);

    const auto begun = std::chrono::steady_clock::now();
    SettingsOpening second = openSettingsStore(file);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 1s) << "no waiting on the other copy";
    EXPECT_FALSE(second.persistent);
    EXPECT_NE(second.message.find("Another copy of the game"), std::string::npos) << second.message;
    // The second copy accepts the write in its own memory, so the first must still read 150, as
    // must the third, which opens the file later.
    second.store->setInt("currentGold_", 9999);
    EXPECT_EQ(first->store->getInt("currentGold_"), 150) << "the second copy never writes the file";

    first.reset();
    SettingsOpening third = openSettingsStore(file);
    EXPECT_TRUE(third.persistent) << "the lock goes with the copy that held it";
    EXPECT_EQ(third.store->getInt("currentGold_"), 150);
}

TEST(SettingsOpeningFallback, AFileHeldByAnotherProgramCostsOneShortWaitAndTellsThePlayerOnce) {
    test::ScratchDir dir;
    const std::filesystem::path file = dir / "settings.db";
    SettingsOpening opening = openSettingsStore(file);
    ASSERT_TRUE(opening.persistent);
    ASSERT_NE(opening.disk, nullptr);
    std::vector<std::string> told;
    opening.disk->setTroubleListener([&told](const std::string& message) { told.push_back(message); });
    // What keeps out a second copy of the game does not stop a plain SQLite connection, so this
    // one can open the file and take the write lock.
    test::RawSqlite tool(file);
    ASSERT_EQ(tool.exec("BEGIN IMMEDIATE"), "");
    log::LogCapture capture;
    const auto begun = std::chrono::steady_clock::now();
    // 30 frames with two writes each make 60 failures. At 0.1 s apiece they would take 6 s, so the
    // limit of 1 s below fails if each write waits.
    for (int frame = 0; frame < 30; ++frame) {
        opening.store->setInt("currentCam_", frame);
        opening.store->transaction([&] { opening.store->setInt("currentGold_", frame); });
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 1s) << "one wait of 0.1 s, not one per write";
    EXPECT_FALSE(opening.store->hasKey("currentGold_")) << "a failed write is not pretended";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("another program"), std::string::npos) << told[0];

    ASSERT_EQ(tool.exec("ROLLBACK"), "");
    // A write that succeeds makes the listener ready to report again, which is why the next
    // blocked write brings the count to two.
    opening.store->setInt("currentGold_", 60);
    EXPECT_EQ(test::RawSqlite(file).scalar("SELECT value FROM settings WHERE key = 'currentGold_'"), "60");
    ASSERT_EQ(tool.exec("BEGIN IMMEDIATE"), "");
    opening.store->setInt("currentGold_", 70);
    EXPECT_EQ(told.size(), 2u) << "told again after writes had come through";
    ASSERT_EQ(tool.exec("ROLLBACK"), "");
}

} // namespace
} // namespace wb
