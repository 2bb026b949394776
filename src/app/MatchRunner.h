#pragma once
// The headless match runner: plays whole matches of one mode without window or sound, each in a fresh scene
// (and so a fresh physics world) with its own random source and a settings store in memory, started the
// way the main menu starts that mode, and reports what happened in each (MatchResult). The player's saved
// game is never opened. The same options give the same results, on any number of threads.

#include "app/MatchResult.h"
#include "app/MatchRunOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace wb {

namespace content {
struct SceneAssets;
}

class MatchRunner {
public:
    /// Frames the menu shows before the match starts: past the controller's start-up (0.1 s), which reads
    /// the stored toggles the match set-up depends on.
    static constexpr int kMenuFrames = 10;

    MatchRunner(MatchRunOptions options, std::shared_ptr<const content::SceneAssets> assets);

    /// The seed of match `index` of a run seeded with `runSeed`: distinct, well-mixed seeds per match, so
    /// that match 3 of seed 7 is the same match whether it is played alone or in a run of fifty.
    static std::uint64_t matchSeed(std::uint64_t runSeed, int index);

    /// Plays match `index` from the first frame to its end or the game-time limit.
    MatchResult playMatch(int index) const;

    /// Plays every match on options.jobs threads. `onResult` (if given) hears each result in match order,
    /// on the calling thread, as soon as it and all before it are done. Returns the results in match order.
    std::vector<MatchResult> run(const std::function<void(const MatchResult&)>& onResult = {}) const;

    const MatchRunOptions& options() const { return options_; }

private:
    MatchRunOptions options_;
    std::shared_ptr<const content::SceneAssets> assets_;
};

} // namespace wb
