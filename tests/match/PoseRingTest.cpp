/*
 * Pushes seven frames of two poses into a ring with room for three and checks that the last three
 * come back oldest first, with the byte count taken after reserve unchanged by pushing or
 * clearing.
 */
#include "match/PoseRing.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

TEST(PoseRing, KeepsTheLastFramesInOrderInTheRoomItTookOnce) {
    PoseRing ring;
    ring.reserve(2, 3);
    const std::size_t bytes = ring.bytes();
    for (int i = 0; i < 7; ++i) {
        PoseRing::Pose* p = ring.push(static_cast<std::uint32_t>(i));
        p[0].position = Vec3(static_cast<float>(i), 0, 0);
        p[1].scale = Vec3(static_cast<float>(i));
    }
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_EQ(ring.pushed(), 7u);
    for (std::size_t i = 0; i < 3; ++i) {
        const float step = static_cast<float>(4 + i); // frames 4, 5, 6, the oldest first
        EXPECT_EQ(ring.marks(i), 4 + i);
        EXPECT_EQ(ring.frame(i)[0].position.x, step);
        EXPECT_EQ(ring.frame(i)[1].scale, Vec3(step));
    }
    EXPECT_EQ(ring.bytes(), bytes);

    ring.clear();
    EXPECT_EQ(ring.size(), 0u);
    // After clear the next frame is frame 0 again, whatever was held before.
    ring.push(9)[0].position = Vec3(9);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring.frame(0)[0].position, Vec3(9));
    EXPECT_EQ(ring.bytes(), bytes);
}

} // namespace
