// Two service processes on one database, as they run behind one address: what one writes the other sees,
// and requests that race each other through both count once.
#include "service/GameDevice.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace wb::service::test {
namespace {

using nlohmann::json;

constexpr int kRacers = 8;
constexpr std::int64_t kSeasonSeconds = 30 * 86400;

// Runs every call at once, half through each process; returns the answers in call order.
std::vector<json> race(const std::vector<std::function<json()>>& calls) {
    // Sized before any thread starts, so each thread writes only its own element and needs no
    // lock; growing the vector during the race would move elements under the other threads.
    std::vector<json> answers(calls.size());
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // i is captured by value because the loop goes on changing it; everything else is captured
        // by reference and outlives the threads, which are joined before the return.
        threads.emplace_back([&, i] {
            ++ready;
            // A starting gate: each thread counts itself in, then spins until the count reaches
            // the number of calls. With 8 calls none is sent until the eighth thread is running,
            // so starting threads one by one does not spread the requests out.
            while (ready.load() < static_cast<int>(calls.size()))
                std::this_thread::yield();
            answers[i] = calls[i]();
        });
    }
    for (auto& thread : threads)
        thread.join();
    return answers;
}

// "ok" is matched on status 1, any other outcome on the answer's code. An answer without the field
// falls back to 0 or an empty code and so does not match.
int count(const std::vector<json>& answers, const std::string& outcome) {
    int n = 0;
    for (const auto& answer : answers)
        n += (outcome == "ok" ? answer.value("status", 0) == 1 : answer.value("code", "") == outcome) ? 1 : 0;
    return n;
}

class SideBySide : public OnEachBackend {};
INSTANTIATE_WB_BACKENDS(SideBySide);

TEST_P(SideBySide, aResultSentManyTimesAtOnceCountsOnce) {
    ServiceProcess first(kGenerousLimits);
    ServiceProcess second(first, ServiceProcess::SideBySide{});
    GameDevice viaFirst(first, "123456");
    ASSERT_EQ(viaFirst.registerAs("Wobbler")["status"], 1);
    GameDevice viaSecond(second, "123456");
    // The second device takes over the first one's user id and hash, so both send as the same
    // player, each through its own process.
    viaSecond.claimUserId(viaFirst.userId());
    viaSecond.useHash(viaFirst.hash());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string opponent = viaFirst.startMatch();
        first.advance(30);
        std::vector<std::function<json()>> calls;
        for (int i = 0; i < kRacers; ++i) {
            // Even calls go through the first process and odd ones through the second, four each.
            const GameDevice& device = i % 2 == 0 ? viaFirst : viaSecond;
            calls.emplace_back([&device, opponent] { return device.gameData(opponent, "3,1"); });
        }
        const auto answers = race(calls);
        EXPECT_EQ(count(answers, "ok"), 1);
        EXPECT_EQ(count(answers, "no_match"), kRacers - 1);
        const json info = viaSecond.getMyInfo();
        // Each win is worth 25 points: 1025 after the first round, 1075 after the third. A result
        // counted twice would already show 1050 in the first round.
        EXPECT_EQ(info["score"], 1000 + 25 * (round + 1));
        EXPECT_EQ(info["win"], round + 1);
    }
}

TEST_P(SideBySide, oneNicknameRacedByManyDevicesGoesToOne) {
    ServiceProcess first(kGenerousLimits);
    ServiceProcess second(first, ServiceProcess::SideBySide{});
    std::vector<GameDevice> devices;
    for (int i = 0; i < kRacers; ++i) {
        devices.emplace_back(i % 2 == 0 ? first : second, std::to_string(200000 + i));
        ASSERT_EQ(devices.back().openGame()["status"], 1);
    }
    std::vector<std::function<json()>> calls;
    // The calls keep references into devices, so they are built only once the vector is full;
    // adding a device later could move the others.
    for (const auto& device : devices)
        calls.emplace_back([&device] { return device.saveName("Wobbler"); });
    const auto answers = race(calls);
    EXPECT_EQ(count(answers, "ok"), 1);
    EXPECT_EQ(count(answers, "name_taken"), kRacers - 1);
    EXPECT_EQ(first.queryDatabase("SELECT COUNT(*) FROM users WHERE name_key = 'wobbler'"), "1");
    // and new players side by side still draw board order numbers of their own
    std::vector<std::function<json()>> names;
    for (int i = 0; i < kRacers; ++i)
        names.emplace_back(
            [&devices, i] { return devices[static_cast<std::size_t>(i)].saveName("P" + std::to_string(i)); });
    EXPECT_EQ(count(race(names), "ok"), kRacers);
    // The difference is 0 only when no number repeats: 8 players with one shared number would give
    // 7 - 8 = -1.
    EXPECT_EQ(first.queryDatabase("SELECT COUNT(DISTINCT seq) - COUNT(*) FROM users"), "0");
}

TEST_P(SideBySide, aSeasonEndsOnceWhenBothProcessesSeeItEnd) {
    ServiceProcess first(kGenerousLimits);
    ServiceProcess second(first, ServiceProcess::SideBySide{});
    std::vector<GameDevice> players;
    for (int i = 0; i < kRacers; ++i) {
        players.emplace_back(i % 2 == 0 ? first : second, std::to_string(300000 + i));
        ASSERT_EQ(players.back().registerAs("Player" + std::to_string(i))["status"], 1);
    }
    // One win lifts the first player to 1025, so that the season's final score can be told apart
    // from the starting 1000.
    const std::string opponent = players[0].startMatch();
    first.advance(30);
    ASSERT_EQ(players[0].gameData(opponent, "3,0")["status"], 1);

    first.advance(kSeasonSeconds);
    std::vector<std::function<json()>> calls;
    for (const auto& player : players)
        calls.emplace_back([&player] { return player.getMyInfo(); });
    const auto answers = race(calls);
    EXPECT_EQ(count(answers, "ok"), kRacers);
    // The first player is back at 1000 too, so the season's end was applied before any answer was
    // made.
    for (const auto& answer : answers)
        EXPECT_EQ(answer["score"], 1000) << answer;
    // One row for the season that ended and one for its successor; ending it twice must not add a
    // third.
    EXPECT_EQ(first.queryDatabase("SELECT COUNT(*) FROM seasons"), "2");
    EXPECT_EQ(first.queryDatabase("SELECT COUNT(*) - COUNT(DISTINCT user_id) FROM season_results"), "0");
    EXPECT_EQ(first.queryDatabase("SELECT score FROM season_results WHERE season = 1 AND name = 'Player0'"),
              "1025");
    EXPECT_EQ(players[1].getSeasonInfo()["season"], "2");
}

} // namespace
} // namespace wb::service::test
