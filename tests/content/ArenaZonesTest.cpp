// The arena's goals and out zones on the real scene: where a ball goes in decides what the match hears.
#include "support/MatchSceneFixture.h"
#include "match/MainScript.h"
#include "match/ballStart.h"

using namespace wb;
using wb::testing::MatchSceneFixture;

namespace {

/// Records which of the four sequences the ball's triggers start.
class RecordingMainScript : public MainScript {
public:
    std::vector<std::string> started;
    Sequence blueGoal_InFunction() override { return note("blueGoal_InFunction"); }
    Sequence redGoal_InFunction() override { return note("redGoal_InFunction"); }
    Sequence redAut_InFunction() override { return note("redAut_InFunction"); }
    Sequence blueAut_InFunction() override { return note("blueAut_InFunction"); }

private:
    Sequence note(std::string name) {
        started.push_back(std::move(name));
        co_return;
    }
};

class ArenaZones : public MatchSceneFixture {
protected:
    RecordingMainScript* main = nullptr;

    void SetUp() override {
        MatchSceneFixture::SetUp();
        // Before the first frame, when the ball and the figures look for "MainObj": a recording controller
        // takes the name, with the real one's scene values.
        GameObject& real = object("MainObj");
        real.name = "MainObj (real)";
        auto* m = real.getComponent<MainScript>();
        main = &scene.create("MainObj").addComponent<RecordingMainScript>();
        main->hitSmokeObj = m->hitSmokeObj;
        main->_Top = m->_Top;
        driver.frames(2);
        // The scene opens on the menu, where nothing scores; a match start lets the ball score.
        object("SoccerBall").getComponent<ballStart>()->goalEnable = true;
    }

    /// Puts the ball at `from` with the given velocity and plays on until something is
    /// started or `seconds` pass.
    void shoot(const Vec3& from, const Vec3& velocity, double seconds = 4) {
        auto* ball = object("SoccerBall").getComponent<Rigidbody3D>();
        ball->setPosition(from);
        ball->setVelocity(velocity);
        for (int f = 0; f < seconds * 60 && main->started.empty(); ++f)
            driver.frames(1);
    }
};

} // namespace

TEST_F(ArenaZones, AShotIntoEitherGoalStartsTheScorersGoal) {
    struct Case {
        Vec3 from, velocity;
        const char* started;
    };
    const Case cases[] = {
        // From just behind the keeper, who stands 7.36 from the middle.
        {{0, 1.0f, 8.4f}, {0, 0.5f, 8}, "blueGoal_InFunction"},  // into Red's goal: Blue scores
        {{0, 1.0f, -8.4f}, {0, 0.5f, -8}, "redGoal_InFunction"}, // into Blue's goal: Red scores
    };
    for (const Case& c : cases) {
        main->started.clear();
        main->canGoal = true;
        driver.advance(0.1);
        shoot(c.from, c.velocity);
        ASSERT_EQ(main->started, std::vector<std::string>{c.started});
        EXPECT_FALSE(main->canGoal) << "the goal window closes with the goal";
        EXPECT_TRUE(std::abs(object("SoccerBall").transform().position().z) > 9.74f);
    }
}

TEST_F(ArenaZones, ABallOverTheBarOrOffTheNetIsOutToTheSideDefendingThatGoal) {
    struct Case {
        Vec3 from, velocity;
        const char* started;
    };
    const Case cases[] = {
        {{0, 3.5f, 7.0f}, {0, 2, 9}, "redAut_InFunction"},    // over Red's bar: Red kicks off
        {{0, 3.5f, -7.0f}, {0, 2, -9}, "blueAut_InFunction"}, // over Blue's bar: Blue kicks off
        {{0, 3.0f, 10.3f}, {0, 0, 0}, "redAut_InFunction"},   // dropped onto Red's net, rolls off behind
    };
    for (const Case& c : cases) {
        main->started.clear();
        main->canAutTrig = true;
        main->canGoal = true;
        driver.advance(0.1);
        shoot(c.from, c.velocity, 8);
        ASSERT_EQ(main->started, std::vector<std::string>{c.started}) << c.from.z;
        EXPECT_FALSE(main->canAutTrig) << "the out window closes with the out";
        EXPECT_TRUE(main->canGoal);
    }
}

TEST_F(ArenaZones, TheBallCannotLeaveTheWorld) {
    // Hard shots in every direction: the walls, the ceiling and the out zones keep it inside.
    const Vec3 shots[] = {{0, 12, 12}, {0, 12, -12}, {0, 12, 0}, {0, -5, 12}, {0, 3, 4}};
    main->canAutTrig = false; // nothing is started, so the ball keeps flying about
    for (const Vec3& v : shots) {
        shoot({0, 2, 0}, v, 6);
        const Vec3 p = object("SoccerBall").transform().position();
        EXPECT_LT(std::abs(p.z), 14.0f);
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, 12.0f);
    }
    EXPECT_EQ(physicsFaults(), 0);
}

TEST_F(ArenaZones, AStrikersKickOnAnOpponentRaisesSmokeWhereTheyTouch) {
    // Red's striker stands just ahead of Blue's, within reach of its swinging right foot.
    object("RedPlayer2").transform().setPosition({0, 0.36f, -2.35f});
    driver.advance(1);
    player("BluePlayer2").KickHold();
    bool smoke = false;
    for (int f = 0; f < 30 && !smoke; ++f) {
        driver.frames(1);
        for (const auto& o : scene.objects())
            smoke |= o->name == "HitSmoke" && o->activeSelf() && !o->isDestroyed();
    }
    EXPECT_TRUE(smoke) << "a puff where the foot met the opponent";
    EXPECT_FALSE(main->kickFlagEnable) << "kicks close everywhere for a moment";
    EXPECT_FALSE(player("RedPlayer2").kickSoundEnableFlag);
}

TEST_F(ArenaZones, ABallPutBesideThePlaneOfPlayIsBroughtBackOntoIt) {
    // The kick-off holds the ball up a little to the side; wherever it lands, the figures can reach it.
    auto* ball = object("SoccerBall").getComponent<Rigidbody3D>();
    ball->setPosition({0.574f, 5.85f, -1.5f});
    driver.advance(2);
    EXPECT_EQ(object("SoccerBall").transform().position().x, 0.0f);
    EXPECT_LT(object("SoccerBall").transform().position().y, 5.8f) << "and it fell and bounced as usual";
}
