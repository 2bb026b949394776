// The daily calendar as a player sees it once a day is claimed: the days, the two "YOU GOT" lines, the claim
// message with its X, the countdown and CLOSE each stand on their own, none over another. Laid out headless
// with the real font's measures.
#include "support/MatchSceneFixture.h"
#include "platform/render/UiTextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace wb;

namespace {

bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

using CalendarLayout = wb::testing::MatchSceneFixture;

TEST_F(CalendarLayout, AClaimedCalendarGivesEachTextAPlaceOfItsOwn) {
    // A first launch opens the calendar; day 1 claimed; its presentation over and the calendar back.
    driver.frames(30);
    ASSERT_TRUE(object("btnClaim").getComponent<ui::Button>()->click());
    driver.advance(1.9);
    struct Piece {
        std::string name;
        ui::Rect rect;
    };
    std::vector<Piece> shown;
    shown.reserve(16);
    for (const char* name : {"dailyRewardsTitle", "dailyrewLabelAmounthtext1", "dailyrewLabelAmounthtext2",
                             "panelRewardText", "txtTimeDue"}) {
        const auto* l = object(name).getComponent<ui::Label>();
        SCOPED_TRACE(name);
        ASSERT_TRUE(l->isVisible());
        ASSERT_FALSE(l->plainText().empty());
        shown.push_back({std::string(name), UiTextLayout::labelTextRect(*l)});
    }
    EXPECT_EQ(object("dailyrewLabelAmounthtext1").getComponent<ui::Label>()->plainText(),
              "YOU GOT 25 COINS!!!");
    EXPECT_EQ(object("panelRewardText").getComponent<ui::Label>()->plainText(), "You got 25 coins!");
    for (const char* name : {"panelRewardCloseButton", "closeDailyButton"})
        shown.push_back({std::string(name), object(name).getComponent<ui::Widget>()->worldRect()});
    int day = 0;
    for (const Transform* t : object("dailyRewardsGroup").transform().children())
        if (t->gameObject().activeSelf())
            shown.push_back(
                {"day " + std::to_string(++day), t->gameObject().getComponent<ui::Widget>()->worldRect()});
    EXPECT_EQ(day, 7);
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(overlap(shown[i].rect, shown[j].rect)) << shown[i].name << " and " << shown[j].name;
}

} // namespace
