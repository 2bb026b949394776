// The World Cup panel as a player sees it, drawn by the built game under Xvfb against the real service on
// loopback and read back from its PNG: the menu's WORLD CUP, Argentina chosen in the chooser and joined,
// then its flag, the opponent's flag and today's match on the panel. Where the widgets stand comes from the
// same scene built headless. Skipped where xvfb-run is missing.
#include "app/ScreenshotRun.h"
#include "online/LoopbackService.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widget.h"
#include "tournaments/WorldCupScene.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace wb;
using namespace wb::testing;

namespace {

bool isSkyBlue(const Color& c) { // Argentina's bands
    return c.b > 0.75f && c.r > 0.3f && c.r < 0.65f && c.g > c.r;
}
bool isUiGreen(const Color& c) {
    return c.g > c.r + 0.25f && c.g > c.b + 0.15f;
}

} // namespace

TEST(WorldCupScreenshot, AJoinedCountryShowsItsFlagItsOpponentAndTodaysMatch) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    LoopbackService service;
    service.advance(3600); // 01:00 on the league's first day: every match of today is still to come
    const std::string presses = "1.0:closeDailyButton,1.5:worldCupButton,2.2:ARG,2.8:joinToCupButton";
    int status = -1;
    const Picture pic = screenshot(
        "--service " + loopbackOrigin(service.port()) + " --frames 300 --press " + presses, status);
    ASSERT_EQ(status, 0) << pic.log;
    ASSERT_EQ(pic.width, kShotWidth);
    EXPECT_EQ(pic.log.find("not registered"), std::string::npos) << "every flag drawn is painted";
    EXPECT_NE(pic.log.find("u r in bro"), std::string::npos) << pic.log;

    MemorySettingsStore store; // the panel's widgets stand where the authored layout puts them
    WorldCupScene layout(store, "http://127.0.0.1:1");
    auto rectOf = [&](const char* name) {
        return layout.scene().findIncludingInactive(name)->getComponent<ui::Widget>()->worldRect();
    };
    const ui::Rect own = rectOf("currentCountryFlag");
    const ui::Rect top = rectAround({own.center().x, own.top() - own.height / 6}, {own.width * 0.8f, 8});
    EXPECT_GT(shareIn(pic, top, isSkyBlue), 0.8f) << "Argentina's flag on the left of the match";
    const ui::Rect middle = rectAround(own.center(), {own.width * 0.25f, 4});
    EXPECT_LT(shareIn(pic, middle, isSkyBlue), 0.2f) << "its white band across the middle";
    EXPECT_LT(shareIn(pic, rectOf("opponentCountryFlag"), isBackdrop), 0.1f) << "the opponent's flag";
    for (const char* name : {"currentCountryName", "opponentCountryName", "currentMatchTimeonMenu"}) {
        const ui::Rect r = rectOf(name);
        EXPECT_GT(shareIn(pic, rectAround(r.center(), {60, 16}), isWhiteText), 0.1f) << name;
    }
    // Today's match in the status line, two lines of white text.
    EXPECT_GT(shareIn(pic, rectAround(rectOf("yourStatusBar").center(), {160, 40}), isWhiteText), 0.1f);
    // JOIN has gone dim, LEAVE is lit.
    EXPECT_LT(shareIn(pic, rectOf("joinToCupButton"), isUiGreen), 0.05f);
    EXPECT_GT(shareIn(pic, rectOf("leaveToCupButton"), isUiRed), 0.4f);
}
