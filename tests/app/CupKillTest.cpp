// The real program killed with SIGKILL at seeded random moments while a --press script claims a cup
// reward: the saved game holds a tier-1 cup whose semi-final was lost, the script opens its fixture from
// the cup button and taps the reward button when the final's winner reaches the top. After every kill the
// file passes SQLite's full integrity check, its gold is the start plus the cup rewards less the fees, and
// the keys tell one story: the tournament still runs with nothing claimed, or it is over, every key back,
// with its reward counted once.
#include "app/GameProcess.h"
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

// The fixture opens at 0.9 s; the reward button shows 7 s later and pays 25 for a lost semi-final.
constexpr const char* kScript = "0.3:closeDailyButton,0.6:tournamentButton,0.9:cup1,8.0:getRewardButton";
constexpr int kFrames = 560; // past the claim and the fixture's close a second later
// A run to be killed goes on in the menu long after the claim, so that it is still running when its kill
// comes even when the machine has become faster than during the timed run (on a busy machine it often
// has: most of a run is its start, and menu frames cost little, so a few times the frames is not enough).
constexpr int kKilledRunFrames = 20 * kFrames;
constexpr int kChains = 4;
constexpr int kKillsPerChain = 6;
constexpr int kStartGold = 150; // a first launch's
constexpr int kFee = 100;
constexpr int kReward = 25;

bool runToEnd(const std::filesystem::path& dir, int frames, const std::string& script) {
    const pid_t pid = test::startGame(dir, frames, script);
    int status = 0;
    return pid >= 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// A cup paid for (the fee with its keys, in one transaction) and its semi-final lost, unless one runs.
void enterLostSemiFinal(const std::filesystem::path& file) {
    auto opened = SqliteSettingsStore::open(file);
    ASSERT_TRUE(opened.ok()) << opened.message;
    SettingsStore& s = *opened.store;
    if (keys::get(s, keys::isInTournament) == 1) return;
    s.transaction([&] {
        keys::set(s, keys::currentGold, keys::get(s, keys::currentGold) - kFee);
        keys::set(s, keys::cupFeesPaid, keys::get(s, keys::cupFeesPaid) + kFee);
        keys::set(s, keys::adsShowd, -1);
        keys::set(s, keys::isInTournament, 1);
        keys::set(s, keys::whichTournament, 1);
        keys::set(s, keys::countrySelected, 1);
        keys::set(s, keys::currentCountry, std::string("TUR"));
        keys::set(s, keys::currentCountryId, 45);
        keys::set(s, keys::oppCountryId1, 3);
        keys::set(s, keys::oppCountryId2, 4);
        keys::set(s, keys::oppCountryId3, 5);
        keys::set(s, keys::tournamentMatchStatus, 1);
        keys::set(s, keys::tournamentFirstMatchStatus, 0);
    });
}

/// Empty when the saved game is sound and its gold and keys agree; else what is wrong.
std::string check(const std::filesystem::path& file, int claimedBefore) {
    const std::string integrity = test::integrityCheck(file);
    if (integrity != "ok") return "integrity check: " + integrity;
    auto opened = SqliteSettingsStore::open(file);
    if (!opened.ok() || opened.quarantinedTo) return "the store would not open cleanly: " + opened.message;
    const SettingsStore& s = *opened.store;
    const int claimed = keys::get(s, keys::cupGoldClaimed);
    const long expected = kStartGold + claimed - keys::get(s, keys::cupFeesPaid);
    if (keys::get(s, keys::currentGold) != expected)
        return "gold " + std::to_string(keys::get(s, keys::currentGold)) + ", the keys say " +
               std::to_string(expected);
    if (keys::get(s, keys::isInTournament) == 1) {
        if (claimed != claimedBefore) return "paid while the tournament still runs";
        if (keys::get(s, keys::whichTournament) != 1 || keys::get(s, keys::tournamentMatchStatus) != 1)
            return "a running tournament lost its keys";
        return {};
    }
    if (claimed != claimedBefore + kReward) return "ended without its reward, or paid twice";
    for (const keys::IntKey& k : {keys::whichTournament, keys::countrySelected, keys::currentCountryId,
                                  keys::oppCountryId1, keys::tournamentMatchStatus, keys::sagAltKazanan})
        if (keys::get(s, k) != 0) return std::string("ended with ") + k.name.data() + " left";
    if (!keys::get(s, keys::currentCountry).empty()) return "ended with its country left";
    return {};
}

int claimedIn(const std::filesystem::path& file) {
    auto opened = SqliteSettingsStore::open(file);
    return opened.ok() ? keys::get(*opened.store, keys::cupGoldClaimed) : -1;
}

test::KillChain runChain(const std::filesystem::path& dir, unsigned seed) {
    test::KillChain result;
    const std::filesystem::path file = dir / "settings.db";
    std::filesystem::create_directories(dir);
    // A first launch makes the saved game; then one whole claim shows how long a run takes here.
    if (!runToEnd(dir, 30, "")) {
        result.faults.push_back("the first launch failed");
        return result;
    }
    enterLostSemiFinal(file);
    using Clock = std::chrono::steady_clock;
    const auto begun = Clock::now();
    int before = claimedIn(file);
    if (!runToEnd(dir, kFrames, kScript)) result.faults.push_back("the unkilled run failed");
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begun);
    if (std::string fault = check(file, before); !fault.empty())
        result.faults.push_back("whole run: " + fault);
    if (claimedIn(file) != before + kReward) result.faults.push_back("the unkilled run claimed nothing");
    std::mt19937 pick(seed);
    for (int k = 0; k < kKillsPerChain; ++k) {
        enterLostSemiFinal(file);
        before = claimedIn(file);
        // The claim comes about nine tenths into the run: kill around it.
        const auto delay = std::chrono::microseconds(
            std::uniform_int_distribution<long>(whole.count() * 6 / 10, whole.count())(pick));
        const pid_t pid = test::startGame(dir, kKilledRunFrames, kScript);
        if (pid < 0) {
            result.faults.push_back("could not start the game");
            return result;
        }
        if (test::killAfter(pid, delay)) ++result.killed;
        if (std::string fault = check(file, before); !fault.empty())
            result.faults.push_back("kill " + std::to_string(k) + " after " + std::to_string(delay.count()) +
                                    " us: " + fault);
    }
    return result;
}

TEST(CupKillTest, KillsDuringACupClaimNeverLoseOrDoubleTheRewardNorSplitItFromTheTournamentsEnd) {
    test::ScratchDir dir;
    const int killed = test::runKillChains(kChains, [&](int c) {
        return runChain(dir / ("game" + std::to_string(c)), 1400u + static_cast<unsigned>(c));
    });
    // Only a run many times as fast as the timed one ends before its kill: nearly all land.
    EXPECT_GE(killed, kChains * kKillsPerChain * 3 / 4);
    std::cout << "[ cup kill test ] " << killed << " of " << kChains * kKillsPerChain
              << " kills landed while the game ran\n";
}

} // namespace
} // namespace wb
