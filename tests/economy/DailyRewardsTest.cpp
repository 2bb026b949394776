// The daily reward calendar on the real scene, its device clock fixed: a fresh install offers day 1 and
// opens the calendar, a claim pays that day through the menu's presentation and starts the countdown, the
// next day comes 24 to 48 hours after a claim, a longer gap or a finished week starts again at day 1, a
// clock set back counts too, the countdown runs the check when it reaches zero, and an unreadable stored
// time counts as never claimed.
#include "economy/DailyRewards.h"

#include "economy/Customization.h"
#include "economy/DailyRewardUI.h"
#include "economy/DailyRewardsInterface.h"
#include "economy/GoldFixture.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

#include <string>
#include <vector>

using namespace wb;

namespace {

constexpr double kHour = 3600;

class Calendar : public wb::testing::GoldFixture {
protected:
    // Fetched through its object on each call, so no test holds a panel reference from before a
    // reload.
    DailyRewardsInterface& panel() {
        return *object("dailyRewPanelCanvas").getComponent<DailyRewardsInterface>();
    }
    // Walks the group's direct children in order and skips those without the component, so index i
    // stands for day i + 1. Call it again after a claim instead of keeping the pointers, because
    // the claim rebuilds the tiles.
    std::vector<DailyRewardUI*> tiles() {
        std::vector<DailyRewardUI*> out;
        for (Transform* t : object("dailyRewardsGroup").transform().children())
            if (auto* d = t->gameObject().getComponent<DailyRewardUI>()) out.push_back(d);
        return out;
    }
    /// The last claim was of `day`, `ago` seconds before the calendar's clock.
    void claimedAgo(int day, double ago) {
        // Only the store is written here. The calendar takes no notice until a test calls
        // CheckRewards, which has to follow this call.
        keys::set(scene.settings(), keys::lastReward, day);
        // The stamp is counted from the calendar's own clock, which runs on with the frames, so
        // the gap is exactly `ago`. A negative value puts the claim ahead of the clock: -30 h
        // stores a time 30 h later than now.
        keys::set(scene.settings(), keys::lastRewardTime, calendar->timer.plusSeconds(-ago).toRoundTrip());
        // Cleared so that a flag found set afterwards can only come from the check under test.
        m->dailyRewardOpenFlag = false;
    }
    std::string label(const char* name) { return object(name).getComponent<ui::Label>()->text(); }
};

class FreshInstall : public Calendar {
protected:
    // SetUp calls this before the scene loads. Writing nothing keeps out the base's returning
    // player, whose claim an hour ago would leave no reward to offer.
    void prepareStore(SettingsStore&) override {}
};

TEST_F(FreshInstall, OffersDayOneOpensTheCalendarAndAClaimPaysItThroughTheMenu) {
    const int start = Customization::kPlayerStartGold;
    EXPECT_EQ(balance(), start) << "a first launch on a player's machine";
    EXPECT_TRUE(m->canClaimGold);
    EXPECT_EQ(calendar->availableReward, 1);
    EXPECT_TRUE(m->dailyRewardOpenFlag);
    // Time for the panel to finish appearing, since its alpha is expected to have reached 1.
    gameSeconds(0.4);
    EXPECT_TRUE(object("dailyRewPanel").activeSelf());
    EXPECT_FLOAT_EQ(alphaOf(&object("dailyRewPanel")), 1);
    const std::vector<int> week = calendar->rewards;
    // Asserted, as the loop below indexes the tiles by the size of the week and must not run past
    // them.
    ASSERT_EQ(week.size(), 7u) << "the authored week";
    ASSERT_EQ(tiles().size(), week.size());
    for (std::size_t i = 0; i < week.size(); ++i) {
        EXPECT_EQ(tiles()[i]->txtDay->text(), "Day " + std::to_string(i + 1));
        EXPECT_EQ(tiles()[i]->txtReward->text(), std::to_string(week[i]));
        EXPECT_EQ(tiles()[i]->isAvailable, i == 0);
        EXPECT_FALSE(tiles()[i]->isClaimed);
    }
    EXPECT_TRUE(object("btnClaim").activeSelf());
    EXPECT_FALSE(object("txtTimeDue").activeSelf());

    log::LogCapture log;
    panel().OnClaimClick();
    EXPECT_TRUE(log.contains("Reward [" + std::to_string(week[0]) + "] Claimed!"));
    EXPECT_EQ(keys::get(scene.settings(), keys::lastReward), 1);
    // No frame has run since the claim, so the stored stamp must equal the clock to the last
    // digit.
    EXPECT_EQ(keys::get(scene.settings(), keys::lastRewardTime), calendar->timer.toRoundTrip());
    EXPECT_EQ(calendar->availableReward, 0) << "the claim's own check finds nothing more today";
    EXPECT_EQ(label("panelRewardText"), "You got " + std::to_string(week[0]) + " coins!");
    EXPECT_EQ(label("dailyrewLabelAmounthtext1"),
              "YOU GOT [FFff00]" + std::to_string(week[0]) + " [-]COINS!!!");
    // The tiles are counted a frame after the claim. Seven again means the old ones were replaced;
    // had the update only added to them there would be more.
    driver.frames(1);
    ASSERT_EQ(tiles().size(), week.size()) << "rebuilt, not added to";
    EXPECT_TRUE(tiles()[0]->isClaimed);
    EXPECT_EQ(tiles()[0]->imgBackground->color, tiles()[0]->claimedColor);
    EXPECT_FALSE(object("btnClaim").activeSelf());
    EXPECT_EQ(label("txtTimeDue"), "REtURN IN [ffff00]24:00:00[-] tO CLAIM YOUR REWARD.");

    // Just past the 0.25 s at which the award starts, so the gold is checked while the
    // presentation is still running.
    gameSeconds(0.3);
    EXPECT_EQ(balance(), start + week[0]) << "the award starts 0.25 s into the presentation";
    // Long enough for the whole presentation to end, which would bring out a second payment as
    // well as the closing of the calendar.
    gameSeconds(3);
    EXPECT_EQ(balance(), start + week[0]) << "once";
    EXPECT_FALSE(m->dailyRewardOpenFlag) << "the award closes the calendar";
    EXPECT_FALSE(object("dailyRewPanel").activeSelf());
}

TEST_F(Calendar, TheNextDayComesADayAfterAClaimAndAMissedDayOrAFinishedWeekStartsAgain) {
    const int week = static_cast<int>(calendar->rewards.size());
    // The rows pin both ends of the window: a gap of exactly 24 h already gives the next day,
    // while exactly 48 h is already too long. A clock set back is judged by the size of the gap,
    // so -30 h acts like 30 h and gives day 4, while -10 h gives nothing yet. After a finished
    // week day 1 is available again, but the check does not raise the open flag.
    const struct Case {
        const char* what;
        int lastDay;
        double ago; // s before the clock; negative: the claim lies ahead, the clock was set back
        int available, lastReward;
        bool opens;
        // Null means that the log is not examined for this row, not that nothing may be logged.
        const char* logged;
    } cases[] = {
        {"23 h 59 min 1 s", 3, 24 * kHour - 59, 0, 3, false, nullptr},
        {"24 h", 3, 24 * kHour, 4, 3, true, "Player can claim prize 4"},
        {"47 h", 3, 47 * kHour, 4, 3, true, "Player can claim prize 4"},
        {"48 h", 3, 48 * kHour, 1, 0, true, "Prize reset "},
        {"a week later", 3, 7 * 24 * kHour, 1, 0, true, "Prize reset "},
        {"the clock set back 30 h", 3, -30 * kHour, 4, 3, true, "Player can claim prize 4"},
        {"the clock set back 10 h", 3, -10 * kHour, 0, 3, false, nullptr},
        {"the whole week taken, a day later", week, 25 * kHour, 1, 0, false, nullptr},
        {"past the end of a shortened week", week + 2, 25 * kHour, 1, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        claimedAgo(c.lastDay, c.ago);
        // A new capture for each row, so a message from an earlier row cannot satisfy this one.
        log::LogCapture log;
        calendar->CheckRewards();
        EXPECT_EQ(calendar->availableReward, c.available);
        EXPECT_EQ(calendar->lastReward, c.lastReward);
        EXPECT_EQ(m->dailyRewardOpenFlag, c.opens);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
}

TEST_F(Calendar, TheCountdownRunsOnFrameTimeAndChecksWhenItReachesZero) {
    // 86400 - 59 = 86341 s have passed since the claim, which leaves 59 s on the countdown.
    claimedAgo(2, 24 * kHour - 59);
    calendar->CheckRewards();
    // The claim went straight into the store, so the panel is told to redraw before its label is
    // read.
    panel().UpdateUI();
    driver.frames(1);
    EXPECT_EQ(label("txtTimeDue"), "REtURN IN [ffff00]00:00:59[-] tO CLAIM YOUR REWARD.");
    EXPECT_FALSE(object("btnClaim").activeSelf());
    // With the frame above this comes to a little over 58.5 s, still short of the 59 s needed.
    driver.advance(58.5);
    EXPECT_EQ(calendar->availableReward, 0);
    // Now just over 60 s in all, so the countdown has passed zero. The test makes no further call
    // to CheckRewards: day 3 has to come from the countdown itself.
    driver.advance(1.5);
    EXPECT_EQ(calendar->availableReward, 3) << "a minute of frames later the next day is due";
    EXPECT_TRUE(m->dailyRewardOpenFlag);
    EXPECT_TRUE(object("btnClaim").activeSelf());
    EXPECT_FALSE(object("txtTimeDue").activeSelf());
}

TEST_F(Calendar, OnlyTheAvailableDayCanBeClaimed) {
    claimedAgo(1, 25 * kHour);
    calendar->CheckRewards();
    ASSERT_EQ(calendar->availableReward, 2);
    std::vector<int> already;
    const int id = calendar->onPrizeAlreadyClaimed.subscribe([&](int day) { already.push_back(day); });
    log::LogCapture log;
    // A day still to come is refused with a log line alone; the event stays silent, which is why
    // `already` ends up holding just day 1.
    calendar->ClaimPrize(3);
    EXPECT_TRUE(log.contains("Cannot Claim this reward! Can only claim reward #2"));
    calendar->ClaimPrize(1);
    EXPECT_TRUE(log.contains("Reward already claimed. Try again tomorrow"));
    // The handler captures a local vector by reference and the calendar outlives this body, so it
    // must be removed before the vector goes.
    calendar->onPrizeAlreadyClaimed.unsubscribe(id);
    EXPECT_EQ(already, std::vector<int>{1});
    EXPECT_EQ(keys::get(scene.settings(), keys::lastReward), 1) << "nothing claimed";
    EXPECT_EQ(calendar->availableReward, 2);
    gameSeconds(3);
    EXPECT_EQ(balance(), Customization::kPlayerStartGold) << "only the first launch's gold";
}

TEST_F(Calendar, AnUnreadableStoredClaimTimeCountsAsNeverClaimed) {
    // Day first with slashes is not the stored round-trip form. The fixture's last reward of day 1
    // is still in the store, yet day 1 is offered and not day 2.
    keys::set(scene.settings(), keys::lastRewardTime, "23/12/2026 10:00");
    m->dailyRewardOpenFlag = false;
    log::LogCapture log;
    calendar->CheckRewards();
    EXPECT_EQ(calendar->availableReward, 1);
    EXPECT_TRUE(m->dailyRewardOpenFlag);
    bool warned = false;
    for (const std::string& line : log.lines())
        warned = warned || line.find("cannot be read") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(Calendar, ResetForgetsTheClaimsAndTheTestActionsMoveTheClock) {
    panel().OnResetClick();
    EXPECT_FALSE(scene.settings().hasKey(keys::lastReward.name));
    EXPECT_FALSE(scene.settings().hasKey(keys::lastRewardTime.name));
    EXPECT_EQ(calendar->availableReward, 1);

    // A claim at this very moment: one hour later nothing is due, and the further day makes the
    // gap 25 h, inside the window for day 2.
    claimedAgo(1, 0);
    const LocalDateTime before = calendar->timer;
    panel().OnAdvanceHourClick();
    EXPECT_EQ(calendar->timer.secondsSince(before), kHour);
    EXPECT_EQ(calendar->availableReward, 0);
    panel().OnAdvanceDayClick();
    EXPECT_EQ(calendar->availableReward, 2);
}

TEST_F(Calendar, OneCalendarLivesAcrossReloadsAndASecondCopyGoes) {
    EXPECT_EQ(&DailyRewards::instance(scene), calendar);
    GameObject& copy = scene.create("another calendar");
    copy.addComponent<DailyRewards>();
    // The second copy is gone by the next frame together with its whole object, not just the
    // component.
    driver.frames(1);
    EXPECT_EQ(scene.findIncludingInactive("another calendar"), nullptr);

    // The device clock is fixed and the calendar's has already run past it by the start-up frames,
    // so reading it again on reload would make the difference below negative.
    const LocalDateTime clock = calendar->timer;
    scene.requestReload();
    driver.frames(2);
    EXPECT_EQ(&DailyRewards::instance(scene), calendar);
    EXPECT_GE(calendar->timer.secondsSince(clock), 0) << "the clock is not read again";
}

TEST(LocalDateTime, TheStoredFormReadsBackExactlyAndAnythingElseIsRefused) {
    // Seven decimals are what the stored form holds, so this fraction survives the round trip
    // without rounding.
    const LocalDateTime t = LocalDateTime::fromCivil(2026, 12, 23, 10, 0, 59, 60).plusSeconds(0.1234567);
    EXPECT_EQ(t.toRoundTrip(), "2026-12-23T10:00:59.1234567+01:00");
    EXPECT_EQ(LocalDateTime::parseRoundTrip(t.toRoundTrip()), t);
    const auto utc = LocalDateTime::parseRoundTrip("2026-12-23T09:00:59.1234567Z");
    ASSERT_TRUE(utc);
    EXPECT_EQ(t.secondsSince(*utc), 0) << "the same instant in another zone";
    // A time read with Z is written with Z again, whereas the zero offset built below is written
    // as +00:00.
    EXPECT_EQ(utc->toRoundTrip(), "2026-12-23T09:00:59.1234567Z");
    // Two hours past 23:00 on 28 February of a leap year must land on the 29th, not on 1 March.
    EXPECT_EQ(LocalDateTime::fromCivil(2024, 2, 28, 23, 0, 0).plusSeconds(2 * kHour).toRoundTrip(),
              "2024-02-29T01:00:00.0000000+00:00");
    // After the empty and the wordy text, each string spoils one thing: month 13, 30 February, a
    // space for the T, hour 24, a cut-off zone offset, a decimal point without digits, and text
    // after the zone.
    for (const char* bad : {"", "yesterday", "2026-13-01T00:00:00", "2026-02-30T00:00:00",
                            "2026-12-23 10:00:00", "2026-12-23T24:00:00", "2026-12-23T10:00:00+1",
                            "2026-12-23T10:00:00.Z", "2026-12-23T10:00:00Zjunk"})
        EXPECT_FALSE(LocalDateTime::parseRoundTrip(bad)) << bad;
}

} // namespace
