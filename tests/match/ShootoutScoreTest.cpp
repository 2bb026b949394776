// The count of a shoot-out: whose kick is next, when it is decided (early too) and who won.
#include "match/ShootoutScore.h"

#include <gtest/gtest.h>
#include <string>

using namespace wb;
using Side = ShootoutScore::Side;

// Ten scored kicks make 5-5. Kick numbers run from 0 here, so even ones are Blue's, and after ten
// kicks the turn is Blue's again.
TEST(ShootoutScore, BlueKicksFirstTheSidesAlternateAndFiveGoalsEachGoOnToSuddenDeath) {
    ShootoutScore s;
    for (int kick = 0; kick < 2 * ShootoutScore::kRoundKicks; ++kick) {
        EXPECT_EQ(s.nextTaker(), kick % 2 == 0 ? Side::Blue : Side::Red) << "kick " << kick + 1;
        s.record(true);
    }
    EXPECT_FALSE(s.decided()) << "5-5 is no decision";
    EXPECT_TRUE(s.suddenDeath());
    EXPECT_EQ(s.nextTaker(), Side::Blue);
}

TEST(ShootoutScore, EachSequenceOfKicksIsDecidedAtItsLastKickAndNotBefore) {
    // Kicks in order, Blue first: 'x' scored, 'o' missed.
    struct Case {
        const char* what;
        // Even positions are Blue's kicks and odd ones Red's. In "xxoxoxo" Blue has x, o, o, o and
        // Red x, x, x: 1-3 with one Blue kick left, which could only make it 2-3.
        std::string kicks;
        Side winner;
        int blue, red;
    } cases[] = {
        {"Blue 3-0 after three each: Red's two left cannot catch up", "xoxoxo", Side::Blue, 3, 0},
        {"Red 3-1 and Blue's fourth missed: decided before Red's fourth", "xxoxoxo", Side::Red, 1, 3},
        {"Blue 5-4: Red's fifth missed", "xxxxxxxxxo", Side::Blue, 5, 4},
        {"Red 5-4: Blue's fifth missed, Red's fifth scored", "xxxxxxxxox", Side::Red, 4, 5},
        {"level after five, Blue scores and Red misses the first pair of sudden death", "xxxxxxxxxxxo",
         Side::Blue, 6, 5},
        {"level after five, Blue misses and Red scores", "xxxxxxxxxxox", Side::Red, 5, 6},
        {"sudden death goes on while a pair is level", "ooooooooooxxooox", Side::Red, 1, 2},
        {"a Blue goal in sudden death waits for Red's answer", "ooooooooooxo", Side::Blue, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShootoutScore s;
        for (std::size_t i = 0; i < c.kicks.size(); ++i) {
            // Asked before every kick, the last included, so a decision that comes too early fails
            // here and one that comes too late fails after the loop.
            EXPECT_FALSE(s.decided()) << "decided before kick " << i + 1;
            s.record(c.kicks[i] == 'x');
        }
        EXPECT_TRUE(s.decided());
        EXPECT_EQ(s.winner(), c.winner);
        EXPECT_EQ(s.goals(Side::Blue), c.blue);
        EXPECT_EQ(s.goals(Side::Red), c.red);
        // One more scored kick must leave the total as it was, whichever side it would have gone
        // to.
        s.record(true);
        EXPECT_EQ(s.goals(Side::Blue) + s.goals(Side::Red), c.blue + c.red) << "nothing counts once decided";
    }
}
