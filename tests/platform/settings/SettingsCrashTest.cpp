// The store under real processes: a writer killed with SIGKILL at an arbitrary moment, and two copies of the
// game writing to one file at once. The children are fork()ed from the test binary and only ever leave
// through _exit, so they never run the test framework's own teardown.

#include "platform/log/Log.h"
#include "platform/settings/RawSqlite.h"
#include "platform/settings/ScratchDir.h"
#include "platform/settings/SqliteSettingsStore.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace wb {
namespace {

constexpr int batchSize = 10;

std::string singleKey(int round, int seq) {
    return "r" + std::to_string(round) + "-key" + std::to_string(seq);
}
std::string textKey(int round, int seq) {
    return "r" + std::to_string(round) + "-text" + std::to_string(seq);
}
std::string batchKey(int round, int seq, int k) {
    return "r" + std::to_string(round) + "-batch" + std::to_string(seq) + "-" + std::to_string(k);
}
int valueFor(int seq) {
    return seq * 7 + 3;
}
bool isBatch(int seq) {
    return seq % 25 == 0;
}

/// Writes until killed; reports a sequence number on the pipe only after its write call returned.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int round, int reportFd) {
    auto opened = SqliteSettingsStore::open(file);
    if (!opened.ok()) _exit(2);
    SqliteSettingsStore& store = *opened.store;
    for (std::int32_t seq = 0; seq < 1000000; ++seq) {
        if (isBatch(seq)) {
            store.transaction([&] {
                for (int k = 0; k < batchSize; ++k)
                    store.setInt(batchKey(round, seq, k), valueFor(seq) + k);
            });
        } else {
            store.setInt(singleKey(round, seq), valueFor(seq));
            if (seq % 3 == 0) store.setString(textKey(round, seq), "text " + std::to_string(seq));
        }
        if (write(reportFd, &seq, sizeof seq) != static_cast<ssize_t>(sizeof seq)) _exit(3);
    }
    _exit(0);
}

/// Reads sequence numbers until `wanted` have arrived (or the pipe closes); polls, never sleeps.
void readReports(int fd, std::vector<std::int32_t>& into, std::size_t wanted) {
    while (into.size() < wanted) {
        pollfd waitFor{fd, POLLIN, 0};
        const int ready = poll(&waitFor, 1, 60000);
        ASSERT_GT(ready, 0) << "the writer stopped reporting";
        std::int32_t seq = 0;
        const ssize_t got = read(fd, &seq, sizeof seq);
        if (got == 0) return;
        ASSERT_EQ(got, static_cast<ssize_t>(sizeof seq));
        into.push_back(seq);
    }
}

TEST(SettingsCrash, EveryReportedWriteSurvivesSigkillMidRun) {
    test::ScratchDir dir;
    const std::filesystem::path file = dir / "settings.db";
    // Kill at different depths so the kill lands in different places of the write path.
    const int killAfter[] = {150, 333, 520};
    std::vector<std::vector<std::int32_t>> reported(std::size(killAfter));

    for (int round = 0; round < static_cast<int>(std::size(killAfter)); ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(file, round, fds[1]);
        }
        close(fds[1]);
        readReports(fds[0], reported[round], static_cast<std::size_t>(killAfter[round]));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own before it was killed";
        // Writes that completed between the last read and the kill are still in the pipe.
        readReports(fds[0], reported[round], SIZE_MAX);
        close(fds[0]);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());

        ASSERT_EQ(test::integrityCheck(file), "ok") << "after kill " << round;
    }

    auto opened = SqliteSettingsStore::open(file);
    ASSERT_TRUE(opened.ok()) << opened.message;
    ASSERT_FALSE(opened.quarantinedTo.has_value());
    const SqliteSettingsStore& store = *opened.store;
    for (int round = 0; round < static_cast<int>(std::size(killAfter)); ++round) {
        for (std::int32_t seq : reported[round]) {
            if (isBatch(seq)) {
                for (int k = 0; k < batchSize; ++k) {
                    ASSERT_EQ(store.getInt(batchKey(round, seq, k)), valueFor(seq) + k)
                        << batchKey(round, seq, k);
                }
                continue;
            }
            ASSERT_EQ(store.getInt(singleKey(round, seq)), valueFor(seq)) << singleKey(round, seq);
            if (seq % 3 == 0) {
                ASSERT_EQ(store.getString(textKey(round, seq)), "text " + std::to_string(seq));
            }
        }
    }
    // A batch cut by the kill is all there or not there at all.
    std::map<std::string, int> keysPerBatch;
    for (const SettingsStore::Entry& entry : store.entries()) {
        const auto dash = entry.key.rfind('-');
        if (entry.key.find("-batch") != std::string::npos) ++keysPerBatch[entry.key.substr(0, dash)];
    }
    for (const auto& [batch, count] : keysPerBatch)
        EXPECT_EQ(count, batchSize) << batch;
}

/// One copy of the game: writes its own keys, some in batches, and one key both copies fight over.
[[noreturn]] void writeAsOneCopy(const std::filesystem::path& file, const std::string& name) {
    log::LogCapture capture;
    auto opened = SqliteSettingsStore::open(file);
    if (!opened.ok()) _exit(2);
    SqliteSettingsStore& store = *opened.store;
    for (int i = 0; i < 150; ++i) {
        if (i % 30 == 0) {
            store.transaction([&] {
                for (int k = 0; k < 20; ++k)
                    store.setInt(name + "-batch" + std::to_string(i) + "-" + std::to_string(k), k);
            });
        }
        store.setInt(name + "-" + std::to_string(i), i);
        store.setString("lastWriter", name);
    }
    _exit(capture.lines().empty() ? 0 : 4);
}

TEST(SettingsCrash, TwoCopiesWritingAtOnceLoseNothing) {
    test::ScratchDir dir;
    const std::filesystem::path file = dir / "settings.db";
    const std::vector<std::string> names{"blue", "red"};
    std::vector<pid_t> children;
    for (const std::string& name : names) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeAsOneCopy(file, name);
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a copy failed to open, or logged a failed write";
    }

    ASSERT_EQ(test::integrityCheck(file), "ok");
    auto opened = SqliteSettingsStore::open(file);
    ASSERT_TRUE(opened.ok() && !opened.quarantinedTo.has_value());
    for (const std::string& name : names) {
        for (int i = 0; i < 150; ++i)
            ASSERT_EQ(opened.store->getInt(name + "-" + std::to_string(i)), i);
        for (int i = 0; i < 150; i += 30) {
            for (int k = 0; k < 20; ++k) {
                ASSERT_EQ(opened.store->getInt(name + "-batch" + std::to_string(i) + "-" + std::to_string(k)),
                          k);
            }
        }
    }
    const std::string last = opened.store->getString("lastWriter");
    EXPECT_TRUE(last == "blue" || last == "red") << last;
}

} // namespace
} // namespace wb
