// The shoot-out of the menu's PENALTY button on the real scene: the kicks' places, the one button driving
// Blue's taker or keeper, a kick ended by a goal, an out and a ball that stops, leaving mid-shoot-out and
// the gold of a won shoot-out paid once.
#include "match/PenaltyShootout.h"

#include "economy/GoldBalance.h"
#include "match/MenuFixture.h"
#include "match/ballStart.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/ui/Sprite.h"
#include "players/PlayerButtonControls.h"
#include "players/PlayerController2.h"

using namespace wb;
using Side = ShootoutScore::Side;
using End = PenaltyShootout::KickEnd;

namespace {

// Inside Red's goal (Blue scores), above Red's crossbar (out), inside Blue's goal.
const Vec3 kInRedGoal{0, 1, 10.4f};
const Vec3 kOverRedBar{0, 4, 10.4f};
const Vec3 kInBlueGoal{0, 1, -10.4f};

class Shootout : public wb::testing::MenuFixture {
protected:
    PenaltyShootout* p = nullptr;

    void SetUp() override {
        MenuFixture::SetUp();
        p = m->penaltyShootout;
        ASSERT_TRUE(p);
        menu->penaltyMode();
        ASSERT_TRUE(p->running());
    }
    void untilKickOpen() {
        for (int i = 0; i < 1200 && !p->kickOpen(); ++i)
            driver.frames(1);
        ASSERT_TRUE(p->kickOpen());
    }
    /// The ball put where it is, at rest, and a few steps for the triggers to see it.
    void ballTo(const Vec3& at) {
        Rigidbody3D* body = object("SoccerBall").getComponent<ballStart>()->body();
        body->setVelocity(Vec3(0));
        body->setPosition(at);
        driver.frames(3);
    }
    void button(bool down) {
        auto* c = PlayerButtonControls::in(scene);
        down ? c->press("penaltyKickButton") : c->release("penaltyKickButton");
    }
    bool shooting(const char* figure) {
        return object(figure).getComponent<PlayerController2>()->isShootingNow;
    }
    Vec3 at(const char* name) { return object(name).transform().position(); }
    Color mark(const char* name) { return object(name).getComponent<ui::Sprite>()->color; }
    int gold() { return GoldBalance(scene.settings()).read().value_or(-1); }
    /// Plays kicks to the end: Blue's go in, Red's go over the bar.
    void blueWinsEveryKick() {
        while (p->running() && !p->score().decided()) {
            untilKickOpen();
            ballTo(p->score().nextTaker() == Side::Blue ? kInRedGoal : Vec3{0, 4, -10.4f});
        }
    }
};

TEST_F(Shootout, EachKickPutsTheBallOnTheSpotTheTakerBehindItAndTheButtonDrivesBluesFigureInPlay) {
    untilKickOpen();
    EXPECT_EQ(p->score().nextTaker(), Side::Blue);
    EXPECT_NEAR(at("SoccerBall").z, 7.74f, 0.05f) << "the penalty spot before Red's goal";
    EXPECT_LT(at("BluePlayer2").z, at("SoccerBall").z) << "Blue's striker behind the ball";
    EXPECT_GT(at("RedPlayer1").z, 9.0f) << "Red's keeper on its line";
    EXPECT_GT(std::abs(at("BluePlayer1").z - at("SoccerBall").z), 5.0f) << "the others aside";

    button(true);
    EXPECT_TRUE(shooting("BluePlayer2")) << "Blue's taker kicks";
    EXPECT_FALSE(shooting("BluePlayer1"));
    button(false);
    EXPECT_FALSE(shooting("BluePlayer2"));

    ballTo(kInRedGoal);
    untilKickOpen();
    ASSERT_EQ(p->score().nextTaker(), Side::Red);
    EXPECT_NEAR(at("SoccerBall").z, -7.74f, 0.05f);
    EXPECT_LT(at("BluePlayer1").z, -9.0f) << "Blue's keeper on its line";
    button(true);
    EXPECT_TRUE(shooting("BluePlayer1")) << "on Red's kick the button drives Blue's keeper";
    EXPECT_FALSE(shooting("BluePlayer2"));
    button(false);
}

TEST_F(Shootout, AKickEndsByAGoalAnOutOrABallThatStops) {
    struct Case {
        const char* what;
        Vec3 ball; // where the ball goes; the spot itself leaves it untouched until the taker's time is up
        End end;
        int blueGoals;
        const char* banner; // the banner on show, or nullptr
    } cases[] = {
        {"into the keeper's goal", kInRedGoal, End::Goal, 1, "GoalPanel"},
        {"over the bar", kOverRedBar, End::Out, 0, "AutPanel"},
        {"into the taker's own goal, the length of the pitch", kInBlueGoal, End::Out, 0, nullptr},
        {"never kicked: it lies still past the taker's time", {0, 0.23f, 7.74f}, End::Stopped, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu->penaltyMode(); // a fresh shoot-out each time
        untilKickOpen();
        ballTo(c.ball);
        for (int i = 0; i < 600 && p->kicks().empty(); ++i)
            driver.frames(1);
        ASSERT_EQ(p->kicks().size(), 1u);
        EXPECT_EQ(p->kicks()[0].end, c.end);
        EXPECT_EQ(p->kicks()[0].taker, Side::Blue);
        EXPECT_EQ(m->blueTeamScore, c.blueGoals);
        EXPECT_EQ(mark("penaltyMarkBlue1").g > 0.5f, c.end == End::Goal)
            << "green for a goal, red for a miss";
        EXPECT_EQ(mark("penaltyMarkBlue2").a, 0.35f) << "the next kick still to come";
        if (c.banner) {
            EXPECT_TRUE(object(c.banner).activeSelf());
        }
        EXPECT_EQ(m->totalGoalCount, 0) << "no match goal sequence ran";
        EXPECT_FALSE(m->goalWidgetEnable);
    }
}

TEST_F(Shootout, LeavingMidShootOutStopsItAndNothingScoresAfterwards) {
    untilKickOpen();
    ballTo(kInRedGoal);
    ASSERT_EQ(m->blueTeamScore, 1);
    untilKickOpen();
    m->stopFunction(); // the back key's pause, then its MENU
    ASSERT_TRUE(m->stoppedFlag);
    m->returnMenuinGame();
    EXPECT_FALSE(p->running());
    EXPECT_FALSE(p->kickOpen());
    gameSeconds(20);
    EXPECT_EQ(p->kicks().size(), 1u) << "no kick after leaving";
    ballTo(kInRedGoal);
    gameSeconds(6);
    EXPECT_EQ(m->blueTeamScore + m->redTeamScore, 0) << "the menu scores nothing";
    EXPECT_FALSE(m->gameEndFlag);

    menu->penaltyMode();
    untilKickOpen();
    EXPECT_EQ(p->score().nextTaker(), Side::Blue) << "PENALTY again starts from the first kick";
    menu->turnToMainMenu(); // the layout's MENU button
    EXPECT_FALSE(p->running());
}

TEST_F(Shootout, AWonShootOutPaysOnceAtTheDecisionAndEndsOnTheWinPanelWithRematch) {
    const int before = gold();
    blueWinsEveryKick();
    ASSERT_TRUE(p->score().decided());
    EXPECT_EQ(p->kicks().size(), 6u) << "3-0 with three each: Red cannot catch up";
    EXPECT_EQ(gold(), before + 50) << "stored at the decision, before any panel";
    EXPECT_EQ(keys::get(scene.settings(), keys::onePlayerWinsPaid), 1);
    EXPECT_FALSE(m->gameEndFlag) << "the result shows first";
    gameSeconds(3);
    EXPECT_TRUE(m->gameEndFlag);
    EXPECT_TRUE(object("EndGamePanel").activeSelf());
    gameSeconds(10);
    EXPECT_EQ(gold(), before + 50) << "paid once";

    m->rematchButtonFunction_EndGame();
    EXPECT_TRUE(p->running());
    EXPECT_TRUE(p->kicks().empty()) << "a rematch is a new shoot-out";
    EXPECT_EQ(gold(), before + 50);
}

TEST_F(Shootout, ALostShootOutPaysNothing) {
    const int before = gold();
    while (p->running() && !p->score().decided()) {
        untilKickOpen();
        ballTo(p->score().nextTaker() == Side::Blue ? kOverRedBar : kInBlueGoal);
    }
    EXPECT_EQ(p->score().winner(), Side::Red);
    gameSeconds(4);
    EXPECT_TRUE(m->gameEndFlag);
    EXPECT_EQ(gold(), before);
}

} // namespace
