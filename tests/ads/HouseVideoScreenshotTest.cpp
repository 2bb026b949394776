// The house video as a player sees it, drawn by the built game under Xvfb: the menu's "+" next to the gold
// opens the watch-a-video question, its WATCH button starts the video, and seven seconds in the screen is
// the video's alone: a green pitch stripe across it under the game's name, the yellow AD mark and the
// seconds left in the top corners, the blue skip button in the bottom right, nothing of the menu. Skipped
// where xvfb-run is missing.
#include "app/ScreenshotRun.h"

#include <gtest/gtest.h>
#include <string>

using namespace wb;
using namespace wb::testing;

namespace {

bool isGrass(const Color& c) {
    return c.g > c.r + 0.2f && c.g > c.b + 0.15f;
}
bool isTagYellow(const Color& c) {
    return c.r > 0.8f && c.g > 0.6f && c.b < 0.35f;
}

TEST(HouseVideoScreenshot, SevenSecondsInTheVideoCoversTheScreenWithItsPitchNameMarksAndSkipButton) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // A first launch: the player closes the daily calendar, taps "+" and chooses to watch at 2 s.
    int status = -1;
    const Picture pic = screenshot(
        "--frames 540 --press 1.0:closeDailyButton,1.5:goldPlusButton,2.0:watchAdsYesButton", status);
    ASSERT_EQ(status, 0) << pic.log;
    ASSERT_EQ(pic.width, kShotWidth);
    EXPECT_EQ(pic.log.find("not registered"), std::string::npos) << "every sprite drawn is painted";

    EXPECT_GT(shareIn(pic, rectAround({0, -120}, {1200, 150}), isGrass), 0.8f) << "the pitch stripe";
    const float title = shareIn(pic, rectAround({0, 235}, {640, 70}), isWhiteText);
    EXPECT_GT(title, 0.15f) << "the game's name";
    EXPECT_LT(title, 0.75f) << "letters, not a white block";
    EXPECT_GT(shareIn(pic, rectAround({-575, 318}, {70, 36}), isTagYellow), 0.5f) << "the AD mark";
    const ui::Rect corner = rectAround({575, 310}, {70, 70});
    EXPECT_GT(shareIn(pic, corner, isBackdrop), 0.4f) << "the seconds left, white on dark";
    EXPECT_GT(shareIn(pic, corner, isWhiteText), 0.03f);
    const ui::Rect skip = rectAround({500, -300}, {220, 60});
    EXPECT_GT(shareIn(pic, skip, isUiBlue), 0.45f) << "the skip button shows after 5 s";
    EXPECT_GT(shareIn(pic, rectAround({500, -300}, {120, 30}), isWhiteText), 0.08f) << "its word";
    // The menu's mode buttons are under the video.
    EXPECT_LT(shareIn(pic, rectAround({0, 15}, {360, 80}), isUiBlue), 0.05f);
}

} // namespace
