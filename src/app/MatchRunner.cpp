#include "app/MatchRunner.h"

#include "app/MatchProbe.h"
#include "app/MatchStart.h"
#include "content/MatchScene.h"
#include "match/GoalReplay.h"
#include "match/MainScript.h"
#include "match/PenaltyShootout.h"
#include "persistence/Keys.h"
#include "platform/ads/InstantAdProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/time/HeadlessDriver.h"
#include "players/PlayerButtonControls.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace wb {

namespace {

// The one-button kick buttons a human side presses (the names a touch on them calls).
constexpr const char* kOnePlayerBlueButton = "oneplayer_onebuttonmodeKick";
constexpr const char* kTwoPlayersBlueButton = "twoplayersBlue_onebuttonmodeKick";
constexpr const char* kTwoPlayersRedButton = "twoplayersRed_onebuttonmodeKick";
constexpr const char* kPenaltyButton = "penaltyKickButton";

std::uint64_t splitMix64(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

/// A human side's finger on its one button, following the script.
struct HumanFinger {
    const char* button;
    bool down = false;

    void follow(PlayerButtonControls& controls, bool wantDown) {
        if (wantDown == down) return;
        wantDown ? controls.press(button) : controls.release(button);
        down = wantDown;
    }
};

std::vector<KickRecord> shootoutKicks(const MainScript& m) {
    std::vector<KickRecord> out;
    if (!m.penaltyShootout) return out;
    for (const PenaltyShootout::Kick& k : m.penaltyShootout->kicks()) {
        using End = PenaltyShootout::KickEnd;
        out.push_back({k.time, k.taker == ShootoutScore::Side::Blue ? TeamSide::Blue : TeamSide::Red,
                       k.end == End::Goal  ? "goal"
                       : k.end == End::Out ? "out"
                                           : "stopped"});
    }
    return out;
}

} // namespace

MatchRunner::MatchRunner(MatchRunOptions options, std::shared_ptr<const content::SceneAssets> assets)
    : options_(std::move(options)), assets_(std::move(assets)) {}

std::uint64_t MatchRunner::matchSeed(std::uint64_t runSeed, int index) {
    return splitMix64(splitMix64(runSeed) ^ static_cast<std::uint64_t>(index));
}

MatchResult MatchRunner::playMatch(int index) const {
    // Declared before the scene, which writes to it until it is gone.
    MemorySettingsStore store;
    // The toggles a first launch would find, plus the run's endless and power-up choices. One-button
    // control: the human presses a side's one button.
    keys::set(store, keys::twoButtonsToggleStatus, 1);
    keys::set(store, keys::endlessToggleStatus, options_.endless ? 1 : 0);
    keys::set(store, keys::powerUpStatus, options_.powerUps ? 0 : 1); // stored inverted: 0 is on
    keys::set(store, keys::adsShowd, -1);                             // no promotion panel over the match
    if (options_.replays) switchReplaysOn(store);

    Scene scene;
    scene.setSettings(&store);
    // Nothing here waits on a video: the device shows none.
    scene.addSystem<InstantAdProvider>(InstantAdProvider::Result::Unsupported);
    const std::uint64_t seed = matchSeed(options_.seed, index);
    scene.random().setSeed(seed);
    scene.load(content::matchSceneBuilder(assets_));
    // After the load, so that it follows the physics world that the scene's build added.
    MatchProbe& probe = scene.addSystem<MatchProbe>();
    HeadlessDriver(scene).frames(kMenuFrames);

    GameObject* mainObj = scene.findIncludingInactive(MainScript::kObjectName);
    MainScript* m = mainObj ? mainObj->getComponent<MainScript>() : nullptr;
    GameObject* panel = scene.findIncludingInactive(PlayerButtonControls::kObjectName);
    PlayerButtonControls* controls = panel ? panel->getComponent<PlayerButtonControls>() : nullptr;
    if (!m || !controls) throw std::runtime_error("the match scene has no match controller or kick buttons");

    startLikeTheMenu(*m, options_.mode);
    probe.begin(scene);

    std::vector<HumanFinger> fingers;
    if (options_.mode == MatchMode::OnePlayer) fingers.push_back({kOnePlayerBlueButton});
    if (options_.mode == MatchMode::TwoPlayers) fingers = {{kTwoPlayersBlueButton}, {kTwoPlayersRedButton}};
    if (options_.mode == MatchMode::Penalty) fingers.push_back({kPenaltyButton});

    const double start = scene.time().time();
    const double limit = options_.maxMinutes * 60;
    for (long frame = 0; !m->gameEndFlag && scene.time().time() - start < limit; ++frame) {
        const bool down = options_.human.isDown(static_cast<double>(frame) * HeadlessDriver::kFrameSeconds);
        for (HumanFinger& f : fingers)
            f.follow(*controls, down);
        scene.frame(HeadlessDriver::kFrameSeconds);
    }

    MatchResult r = probe.result();
    r.index = index;
    r.seed = seed;
    r.finished = m->gameEndFlag;
    r.winner = r.blueScore >= r.redScore ? TeamSide::Blue : TeamSide::Red;
    if (options_.mode == MatchMode::Penalty) r.kicks = shootoutKicks(*m);
    if (const GoalReplay* replay = GoalReplay::of(scene)) {
        r.replays = replay->replaysShown();
        r.replaySeconds = replay->secondsShown();
    }
    return r;
}

std::vector<MatchResult> MatchRunner::run(const std::function<void(const MatchResult&)>& onResult) const {
    const int n = std::max(0, options_.matches);
    std::vector<MatchResult> results(static_cast<std::size_t>(n));
    const int threads = std::clamp(options_.jobs, 1, std::max(1, n));
    if (threads == 1) {
        for (int i = 0; i < n; ++i) {
            results[static_cast<std::size_t>(i)] = playMatch(i);
            if (onResult) onResult(results[static_cast<std::size_t>(i)]);
        }
        return results;
    }

    // Each match owns its scene, physics world, random source, clock and store; the assets are shared
    // read-only. What remains process-wide: Bullet's contact-combine callbacks, which the first world sets
    // once for all, and the log, whose sinks the program leaves alone while matches run (no file is opened
    // or capture made meanwhile; stderr takes whole lines).
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<bool> done(static_cast<std::size_t>(n), false);
    std::exception_ptr failure;
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int i = next++; i < n; i = next++) {
            MatchResult r;
            std::exception_ptr error;
            try {
                r = playMatch(i);
            } catch (...) {
                error = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex);
                results[static_cast<std::size_t>(i)] = std::move(r);
                done[static_cast<std::size_t>(i)] = true;
                if (error && !failure) failure = error;
            }
            ready.notify_all();
        }
    };
    std::vector<std::jthread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    for (int i = 0; i < n; ++i) {
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return done[static_cast<std::size_t>(i)] || failure; });
        if (failure) break;
        const MatchResult r = results[static_cast<std::size_t>(i)];
        lock.unlock();
        if (onResult) onResult(r);
    }
    if (failure) next = n; // no new matches; the running ones finish
    pool.clear();          // joins
    if (failure) std::rethrow_exception(failure);
    return results;
}

} // namespace wb
