// The random source: closed float ranges, half-open int ranges, seeds that repeat.
#include "platform/random/Random.h"

#include <gtest/gtest.h>

using namespace wb;

TEST(Random, RangesAndSeedsRepeat) {
    Random a(42), b(42), c(43);
    bool sawMax = false, sawDifferent = false;
    for (int i = 0; i < 20000; ++i) {
        const int n = a.range(0, 3);
        EXPECT_EQ(n, b.range(0, 3));
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3) << "the upper end of an int range never comes";
        const float f = a.range(-2.5f, 2.5f);
        EXPECT_EQ(f, b.range(-2.5f, 2.5f));
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 2.5f);
        sawMax |= n == 2;
        // The product with zero adds nothing, but it makes b draw whenever a does, so the two
        // same-seeded sources stay in step for the next pass's equality checks.
        sawDifferent |= c.range(0, 1000) != a.range(0, 1000) + (b.range(0, 1000) * 0);
    }
    EXPECT_TRUE(sawMax);
    EXPECT_TRUE(sawDifferent);
    // With equal ends the half-open range holds no value, and the expected result is the lower
    // end.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(1.0f, 1.0f), 1.0f);
}
