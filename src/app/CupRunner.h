#pragma once
// The headless cup runner: `wobbleball --headless --mode cup --tier N`. Plays whole cup tournaments of one
// tier without window or sound, each in a fresh scene on a saved game in memory seeded with enough gold
// (and the lower tiers won, so the tier is open), through the real buttons and panels as a player does:
// the cup screen, the tier's cup (paying its fee), a country's flag, the fixture's start button, the shop
// and the match settings, the semi-final, the final when it is reached, and the reward button the end of
// the last match shows. Reports per cup the path, the reward and the gold before and after.

#include "app/MatchRunOptions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wb {

namespace content {
struct SceneAssets;
}

struct CupResult {
    int index = 0;
    std::uint64_t seed = 0;
    int tier = 1;
    std::string country;           // the code the player picked
    std::optional<bool> semiFinal; // won; nothing when it was not finished in time
    std::optional<bool> final;     // won; nothing when not reached or not finished
    int reward = 0;                // gold the claim paid
    int goldBefore = 0;            // before the fee
    int goldAfter = 0;             // after the claim
    bool finished = false;         // the reward was claimed and the tournament is over
    int replays = 0;               // goal replays shown in its matches (--replays)
    double replaySeconds = 0;      // s of real time they showed for
};

class CupRunner {
public:
    static constexpr int kSeededGold = 5000; // enough for any tier's fee

    CupRunner(MatchRunOptions options, std::shared_ptr<const content::SceneAssets> assets);

    /// Plays cup `index` from the menu to the claimed reward (or the game-time limit of a match).
    CupResult playCup(int index) const;
    std::vector<CupResult> run() const;

    static std::string text(const CupResult& result);
    /// {"run": the options, "cups": [...]}, indented, ending in a newline.
    static std::string json(const MatchRunOptions& options, const std::vector<CupResult>& results);

private:
    MatchRunOptions options_;
    std::shared_ptr<const content::SceneAssets> assets_;
};

} // namespace wb
