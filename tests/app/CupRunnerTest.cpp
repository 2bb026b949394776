// The headless cup runner on the real scene: whole cups played through the real buttons, each paying its
// tier's fee and the reward of the path it took, the same seed playing the same cups.
#include "app/CupRunner.h"

#include "content/LoadedAssets.h"
#include "content/MatchScene.h"
#include "tournaments/CupTournaments.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

std::shared_ptr<const content::SceneAssets> assets() {
    return test::loadedAssets();
}

/// What the end-of-match button of the cup's path pays.
int rewardOf(const CupResult& r) {
    const CupTournaments::Tier& t = CupTournaments::tiers()[static_cast<std::size_t>(r.tier - 1)];
    if (!*r.semiFinal) return t.afterSemiLost;
    return *r.final ? t.afterFinalWon : t.afterFinalLost;
}

TEST(CupRunner, EveryTierPlaysWholeCupsThatPayTheirFeeAndThePathsReward) {
    for (int tier = 1; tier <= 3; ++tier) {
        SCOPED_TRACE(tier);
        MatchRunOptions o;
        o.cupTier = tier;
        o.matches = 1;
        o.seed = 11;
        o.maxMinutes = 2; // a Blue that never presses loses its semi-final in about a game minute
        const CupRunner runner(o, assets());
        const std::vector<CupResult> cups = runner.run();
        ASSERT_EQ(cups.size(), 1u);
        for (const CupResult& r : cups) {
            if (!r.finished) continue; // a match past the limit: nothing claimed
            ASSERT_TRUE(r.semiFinal);
            EXPECT_EQ(r.reward, rewardOf(r));
            EXPECT_EQ(r.goldAfter, r.goldBefore - CupTournaments::tiers()[tier - 1].fee + r.reward);
            EXPECT_FALSE(r.country.empty());
        }
        if (tier == 1) {
            EXPECT_EQ(CupRunner::text(runner.playCup(0)), CupRunner::text(cups[0]))
                << "the same seed, the same cup";
        }
    }
}

} // namespace
