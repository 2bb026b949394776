// The real program killed with SIGKILL at seeded random moments while a --press script claims the daily
// reward, watches videos and buys uniforms, each chain of runs on one saved game. After every kill the file
// passes SQLite's full integrity check and its gold is exactly the start plus what its keys say was earned
// (the claimed days, the paid videos, wins and cup rewards) less what they say was bought (the open
// uniforms at their prices in assets/tuning.json): no state a kill can leave loses or makes gold.
#include "app/GameProcess.h"
#include "content/AssetFile.h"
#include "content/Tuning.h"
#include "persistence/Keys.h"
#include "platform/settings/RawSqlite.h"
#include "platform/settings/ScratchDir.h"
#include "platform/settings/SqliteSettingsStore.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace wb {
namespace {

// Claim (when a day is due), four videos, two purchases: a dozen commits in about a tenth of a second.
constexpr const char* kScript =
    "1.0:btnClaim,"
    "4.0:goldPlusButton,4.3:watchAdsYesButton,4.8:goldPlusButton,5.1:watchAdsYesButton,"
    "5.6:goldPlusButton,5.9:watchAdsYesButton,6.4:goldPlusButton,6.7:watchAdsYesButton,"
    "7.2:onePlayerButton,7.7:bluepivotRightArrow,8.0:BUYCURRENTFORMbluepivot,"
    "8.3:bluepivotRightArrow,8.6:BUYCURRENTFORMbluepivot,9.0:shopBackButton";
constexpr int kChains = 4;        // saved games, each killed in its own thread
constexpr int kKillsPerChain = 6; // 24 kills in all
constexpr int kStartGold = 150;

constexpr int kFrames = 660;      // past the last purchase and the shop's close

pid_t startGame(const std::filesystem::path& dataDir, int frames = kFrames) {
    return test::startGame(dataDir, frames, kScript);
}

class Ledger {
public:
    explicit Ledger(const content::Tuning& tuning) : tuning_(tuning) {}

    /// Empty when the saved game is sound and its gold agrees with its keys; else what is wrong.
    std::string check(const std::filesystem::path& file) const {
        if (!std::filesystem::exists(file)) return {};
        const std::string integrity = test::integrityCheck(file);
        if (integrity != "ok") return "integrity check: " + integrity;
        auto opened = SqliteSettingsStore::open(file);
        if (!opened.ok() || opened.quarantinedTo)
            return "the store would not open cleanly: " + opened.message;
        const SettingsStore& s = *opened.store;
        if (!s.hasKey(keys::firstLogin.name))
            return s.hasKey(keys::currentGold.name) ? "gold stored before the first launch's mark" : "";
        long expected = kStartGold + 120L * keys::get(s, keys::rewardedVideosPaid) +
                        50L * keys::get(s, keys::onePlayerWinsPaid) + keys::get(s, keys::cupGoldClaimed) -
                        keys::get(s, keys::cupFeesPaid);
        for (int day = 1; day <= keys::get(s, keys::lastReward); ++day)
            expected += tuning_.dailyRewards.at(static_cast<std::size_t>(day - 1));
        for (int n = 1; n < keys::uniformCount; ++n) {
            const int lock = s.getInt(keys::formalarLockStatus(keys::Side::Blue, keys::Role::Pivot, n));
            for (auto [side, role] : {std::pair{keys::Side::Blue, keys::Role::Guard},
                                      std::pair{keys::Side::Red, keys::Role::Pivot},
                                      std::pair{keys::Side::Red, keys::Role::Guard}})
                if (s.getInt(keys::formalarLockStatus(side, role, n)) != lock)
                    return "uniform " + std::to_string(n) + " is open for some roles only";
            if (lock == 0) expected -= std::stol(tuning_.uniformPrices.at(static_cast<std::size_t>(n - 1)));
        }
        const int gold = keys::get(s, keys::currentGold);
        if (gold != expected)
            return "gold " + std::to_string(gold) + ", the keys say " + std::to_string(expected);
        return {};
    }

private:
    const content::Tuning& tuning_;
};

test::KillChain runChain(const std::filesystem::path& dataDir, unsigned seed, const Ledger& ledger) {
    test::KillChain result;
    std::mt19937 pick(seed);
    using Clock = std::chrono::steady_clock;
    // One whole run first: how long the script takes on this machine now, and a sound end.
    const auto begun = Clock::now();
    const pid_t first = startGame(dataDir);
    int status = 0;
    if (first < 0 || waitpid(first, &status, 0) != first || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.faults.push_back("the unkilled run failed");
        return result;
    }
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begun);
    if (std::string fault = ledger.check(dataDir / "settings.db"); !fault.empty())
        result.faults.push_back("after the whole run: " + fault);
    for (int k = 0; k < kKillsPerChain; ++k) {
        // Anywhere in the run, from the opening of the store to the last purchase.
        const auto delay = std::chrono::microseconds(
            std::uniform_int_distribution<long>(whole.count() / 20, whole.count() * 7 / 10)(pick));
        // Many more frames (menu frames after the script cost little): still running when the kill comes,
        // even if the machine became faster since the timed run.
        const pid_t pid = startGame(dataDir, 20 * kFrames);
        if (pid < 0) {
            result.faults.push_back("could not start the game");
            return result;
        }
        if (test::killAfter(pid, delay)) ++result.killed;
        if (std::string fault = ledger.check(dataDir / "settings.db"); !fault.empty())
            result.faults.push_back("kill " + std::to_string(k) + " after " + std::to_string(delay.count()) +
                                    " us: " + fault);
    }
    return result;
}

TEST(KillTest, TwentyFourSeededKillsWhileClaimingBuyingAndWatchingNeverLoseOrMakeGold) {
    std::string error;
    const std::string text = content::readAssetText("tuning.json", error);
    ASSERT_TRUE(error.empty()) << error;
    const std::optional<content::Tuning> tuning = content::parseTuning(text, error);
    ASSERT_TRUE(tuning) << error;
    const Ledger ledger(*tuning);

    test::ScratchDir dir;
    const int killed = test::runKillChains(kChains, [&](int c) {
        return runChain(dir / ("game" + std::to_string(c)), 1100u + static_cast<unsigned>(c), ledger);
    });
    // A kill that came after the run had ended checks a finished game instead; nearly all land mid-run.
    EXPECT_GE(killed, kChains * kKillsPerChain * 3 / 4);
    std::cout << "[ kill test ] " << killed << " of " << kChains * kKillsPerChain
              << " kills landed while the game ran\n";
}

} // namespace
} // namespace wb
