// Power-ups on the real scene: the generator and its draws, what each effect changes and for how long, how
// effects of one group cut each other short, and the resets. Time moves with the HeadlessDriver; no match
// runs unless a test starts one, so nothing scores and no reset comes in between.
#include "powerups/powerUps_.h"

#include "content/MatchScene.h"
#include "match/MainScript.h"
#include "match/goalScript.h"
#include "menus/effectController.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "players/PlayerController2.h"
#include "powerups/powerUps_Taken.h"
#include "support/MatchSceneFixture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace wb;

namespace {

using wb::testing::HeardEffects;

// The test framework builds a new fixture for each test, so the scene, its effects and the
// pointers below never carry over from one test to the next.
class PowerUps : public wb::testing::MatchSceneFixture {
protected:
    void SetUp() override {
        loadMatchScene([this](Scene& s) {
            // counts the two pops instead of playing them
            pops = &wb::testing::swapTagged<HeardEffects>(s, effectController::kTag, "HeardPops");
            wb::testing::silenceGoalTriggers(s); // only the tests score
        });
        // Looks among inactive objects too, so the lookup doesn't depend on whether the scene has
        // switched the object on yet.
        ball = scene.findIncludingInactive("SoccerBall");
        u = ball->getComponent<powerUps_>();
        m = scene.findIncludingInactive("MainObj")->getComponent<MainScript>();
        // Lets the first frames of the scene pass, so that start-up work isn't mistaken for the
        // result of a test's own calls.
        driver.frames(10);
    }

    // A failed assertion here leaves only this helper: the test is marked as failed but carries on
    // with its next line.
    void gameSeconds(double t) { ASSERT_TRUE(driver.advanceGameTime(t)); }
    float head(const char* name) { return player(name).physicsParts_[1]->transform().localScale().x; }
    float jump(const char* name) { return player(name).ziplama_factor; }
    // A freeze shows as the torso's body turning kinematic, so that flag is read instead of
    // watching for movement.
    bool frozen(const char* name) { return player(name).r->isKinematic(); }
    float goalScale(const char* name) { return scene.findIncludingInactive(name)->transform().localScale().x; }
    float ballScale() { return ball->transform().localScale().x; }

    /// A pickup of that kind where the generator would put one, live on the pitch.
    GameObject& place(const char* kind, const Vec3& at = {0.2f, 4, 3}) {
        GameObject* t = u->templateNamed(kind);
        EXPECT_NE(t, nullptr) << kind;
        GameObject& copy = scene.instantiate(*t, at, quatFromEuler({0, 0, 90}));
        // The name must be exactly the kind, because the pickup's name decides which effect it
        // gives. The copy is then switched on explicitly, whatever the template's own state.
        copy.name = kind;
        copy.setActive(true);
        // Entered by hand as a generated pickup would be; without this, deleteCurrentPowerUps()
        // and the checks on the list would not know about it.
        u->currentPowerUpList.push_back(&copy);
        return copy;
    }
    // Compares addresses and never reads through the pointer, so it may be asked about an object
    // already destroyed. Ask soon after the removal, since a later object could be given the same
    // address.
    bool alive(const GameObject* o) {
        for (const auto& p : scene.objects())
            if (p.get() == o) return true;
        return false;
    }
    // Counts only objects whose own active flag is set, so a switched-off template of the same
    // name adds nothing. Each match adds 1 through the bool.
    int liveCopies(const char* name) {
        int n = 0;
        for (const auto& p : scene.objects())
            n += p->name == name && p->activeSelf();
        return n;
    }

    // Its inst counter goes up with each spawn and its take counter with each pickup taken.
    HeardEffects* pops = nullptr;
    GameObject* ball = nullptr;
    powerUps_* u = nullptr;
    MainScript* m = nullptr;
};

TEST_F(PowerUps, TheGeneratorPutsAPickupOnThePitchEverySixToFifteenSecondsUntilStopped) {
    u->startpowerUpSpawn();
    const double start = scene.time().time();
    gameSeconds(5.9);
    EXPECT_TRUE(u->currentPowerUpList.empty()) << "not before 6 s";
    // The 16 s limit lies just past the longest wait, so a generator that never spawns fails the
    // next assertion instead of looping forever.
    while (u->currentPowerUpList.empty() && scene.time().time() - start < 16)
        driver.frames(1);
    ASSERT_EQ(u->currentPowerUpList.size(), 1u);
    // The extra 0.05 s allows for the frame in which the wait runs out.
    EXPECT_LE(scene.time().time() - start, 15.05);
    EXPECT_EQ(pops->inst, 1);

    const GameObject& pickup = *u->currentPowerUpList.front();
    EXPECT_NE(u->templateNamed(pickup.name), nullptr) << pickup.name << " is named after its kind";
    EXPECT_TRUE(pickup.activeSelf());
    const Vec3 at = pickup.transform().position();
    EXPECT_FLOAT_EQ(at.x, 0.2f);
    EXPECT_GE(at.y, 1);
    EXPECT_LE(at.y, 7);
    EXPECT_GE(at.z, -7);
    EXPECT_LE(at.z, 7);
    EXPECT_NEAR(pickup.transform().eulerAngles().z, 90, 0.01);
    EXPECT_EQ(u->SpawnLocation, at);

    // 15 s is the longest wait, so at least one more pickup must have come by now; with short
    // waits there can be two.
    gameSeconds(15); // the generator starts itself again
    EXPECT_GE(u->currentPowerUpList.size(), 2u);

    const GameObject* first = &pickup;
    // The name is copied and the address kept because the object is destroyed below, after which
    // the reference must not be read.
    const std::string kind = pickup.name;
    // Stopping empties the list and sets the last draws to -1 at once, but the pickup objects
    // leave the scene only with the next frame, hence the frame before alive() is asked.
    u->stoppowerUpSpawn();
    EXPECT_TRUE(u->currentPowerUpList.empty());
    EXPECT_EQ(u->randYellowLast, -1);
    EXPECT_EQ(u->randRedLast, -1);
    EXPECT_EQ(u->randGreenLast, -1);
    EXPECT_EQ(u->lastSpawnLocation, Vec3(0));
    driver.frames(1);
    EXPECT_FALSE(alive(first)) << "the live pickups are taken away";
    const int popsBefore = pops->inst;
    // Longer than the longest wait of 15 s, so a generator still running would have popped at
    // least once.
    gameSeconds(20);
    EXPECT_EQ(pops->inst, popsBefore) << "stopped";
    EXPECT_EQ(liveCopies(kind.c_str()), 0);
}

// Calls the spawn directly, without the timer. Each call draws a number for all three colours
// although one pickup appears, which is why every colour can be checked on every pass.
TEST_F(PowerUps, EverySpawnDrawsEachColourAgainstItsLastKindSoYellowAlternatesAndNoneRepeats) {
    const std::map<std::string, std::pair<int, int>> kinds = {
        // name: colour (2 green, 1 red, 0 yellow) and draw
        {"GREENpowerupPlayerJumpIncrease", {2, 0}}, {"GREENpowerupPlayerOppFreeze", {2, 1}},
        {"GREENpowerupHeadOwnIncrease", {2, 2}},    {"GREENpowerupHeadOppDecrease", {2, 3}},
        {"REDpowerupPlayerJumpDecrease", {1, 0}},   {"REDpowerupPlayerOwnFreeze", {1, 1}},
        {"REDpowerupHeadOppIncrease", {1, 2}},      {"REDpowerupHeadOwnDecrease", {1, 3}},
        {"YELLOWpowerupballBiggerObj", {0, 0}},     {"YELLOWpowerupballSmallerObj", {0, 1}},
    };
    std::map<std::string, int> seen;
    // -1 means no earlier draw. It differs from every real draw, so the red and green checks hold
    // on the first pass, while the yellow one has to be skipped.
    int yellow = -1, red = -1, green = -1;
    for (int i = 0; i < 300; ++i) {
        u->spawnPowerUp();
        ASSERT_EQ(u->currentPowerUpList.size(), 1u);
        const std::string name = u->currentPowerUpList.front()->name;
        ASSERT_TRUE(kinds.contains(name)) << name << ": the goal kinds are never drawn";
        const auto [colour, draw] = kinds.at(name);
        // Ties the pickup to its draw: a "GREENpowerupHeadOwnIncrease" must come with randGreen at
        // 2, whatever red and yellow drew.
        EXPECT_EQ(draw, colour == 2 ? u->randGreen : colour == 1 ? u->randRed : u->randYellow) << name;
        if (yellow != -1) {
            // Yellow has only the draws 0 and 1, so not repeating the last one means switching:
            // after 0 comes 1 - 0 = 1.
            EXPECT_EQ(u->randYellow, 1 - yellow) << "yellow alternates at every spawn";
        }
        EXPECT_NE(u->randRed, red);
        EXPECT_NE(u->randGreen, green);
        yellow = u->randYellow;
        red = u->randRed;
        green = u->randGreen;
        EXPECT_EQ(u->randYellowLast, yellow);
        ++seen[name];
        // Empties the list so that the size check of the next pass sees one pickup again; the
        // frame then lets the old object go.
        u->deleteCurrentPowerUps();
        driver.frames(1);
    }
    // Only names from the table get this far, so equal sizes mean that all ten kinds have
    // appeared.
    EXPECT_EQ(seen.size(), kinds.size()) << "every drawable kind comes";
    EXPECT_EQ(pops->inst, 300);

    u->stoppowerUpSpawn(); // a new match draws afresh: any kind may come first
    EXPECT_EQ(u->randYellowLast, -1);
}

TEST_F(PowerUps, EachEffectLastsItsTimeThenPutsBackTheNormalValue) {
    struct Case {
        const char* what;
        std::function<void()> start;
        std::function<float()> measure;
        float applied, normal;
        double wait;
    };
    // The ball and goal sizes are read from the component, so the table follows whatever sizes the
    // scene sets up.
    const float big = u->BallbigVector3.x, small = u->BallsmallVector3.x;
    const float goalBig = u->BasketbigVector3.x, goalSmall = u->BasketsmallVector3.x;
    // The argument of the player and goal effects is the side, 1 for Blue and 0 for Red. Rows hold
    // functions rather than values because each measure is taken several times as the effect runs.
    const Case cases[] = {
        {"bigger ball", [&] { u->ballBig(); }, [&] { return ballScale(); }, big, 1, 10},
        {"smaller ball", [&] { u->ballSmall(); }, [&] { return ballScale(); }, small, 1, 5},
        {"Blue's heads up", [&] { u->PlayerHeadIncrease(1); }, [&] { return head("BluePlayer2"); }, 2.5f, 1,
         10},
        {"Red's heads down", [&] { u->PlayerHeadDecrease(0); }, [&] { return head("RedPlayer1"); }, 0.5f, 1,
         10},
        {"Blue keeper jumps higher", [&] { u->PlayerJumpIncrease(1); }, [&] { return jump("BluePlayer1"); },
         11500, 8800, 7.5},
        {"Blue striker jumps higher", [&] { u->PlayerJumpIncrease(1); }, [&] { return jump("BluePlayer2"); },
         8800, 7600, 7.5},
        {"Red striker jumps lower", [&] { u->PlayerJumpDecrease(0); }, [&] { return jump("RedPlayer2"); },
         3800, 7600, 7.5},
        {"Red frozen", [&] { u->PlayerFreeze(0); }, [&] { return frozen("RedPlayer2") ? 1.0f : 0.0f; }, 1, 0,
         3},
        {"Blue's goal bigger", [&] { u->PlayerBasketIncrease(1); }, [&] { return goalScale("Kale_Blue"); },
         goalBig, 1, 5},
        {"Red's goal smaller", [&] { u->PlayerBasketDecrease(0); }, [&] { return goalScale("Kale_Red"); },
         goalSmall, 1, 7.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows run in the same scene, so this also shows that the row before left the value
        // normal.
        EXPECT_FLOAT_EQ(c.measure(), c.normal) << "before";
        c.start();
        EXPECT_FLOAT_EQ(c.measure(), c.applied);
        // Looks just before and just after the end: for an effect of 7.5 s, at 7.45 s and at 7.55
        // s. The 0.1 s between leaves room for a goal's short tween back.
        gameSeconds(c.wait - 0.05);
        EXPECT_FLOAT_EQ(c.measure(), c.applied) << "still on";
        gameSeconds(0.1);
        EXPECT_FLOAT_EQ(c.measure(), c.normal) << "over";
    }
    // The other player of each side is changed with the first.
    u->PlayerFreeze(1);
    // Freezing and head size belong to different groups, so both effects stay on together and can
    // be checked side by side.
    u->PlayerHeadIncrease(0);
    EXPECT_TRUE(frozen("BluePlayer1") && frozen("BluePlayer2"));
    EXPECT_FALSE(frozen("RedPlayer1") || frozen("RedPlayer2"));
    EXPECT_FLOAT_EQ(head("RedPlayer2"), 2.5f);
    EXPECT_FLOAT_EQ(head("BluePlayer1"), 1);
}

TEST_F(PowerUps, AJumpDecreaseDuringAJumpIncreaseHalvesTheRaisedForcesAndItsEndPutsTheNormalOnesBack) {
    u->PlayerJumpIncrease(1);
    gameSeconds(2);
    u->PlayerJumpDecrease(1);
    // The decrease halves the force in effect at that moment: 8800 / 2 for the striker and 11500 /
    // 2 for the keeper. Starting from the normal 7600 would have given 3800.
    EXPECT_FLOAT_EQ(jump("BluePlayer2"), 4400);
    EXPECT_FLOAT_EQ(jump("BluePlayer1"), 5750);
    // The decrease began at 2 s and ends at 9.5 s. This looks at 9.4 s, well past 7.5 s, where a
    // leftover end of the increase would already have put the normal forces back.
    gameSeconds(7.4); // past the end the increase would have had
    EXPECT_FLOAT_EQ(jump("BluePlayer2"), 4400);
    gameSeconds(0.2);
    EXPECT_FLOAT_EQ(jump("BluePlayer2"), 7600);
    EXPECT_FLOAT_EQ(jump("BluePlayer1"), 8800);
}

TEST_F(PowerUps, AnEffectOfOneGroupForTheOtherSideEndsTheRunningOneAtOnceInsteadOfLeavingItOn) {
    // A freeze of Blue while Red is frozen: Red moves again at once, Blue for its own 3 s.
    u->PlayerFreeze(0);
    gameSeconds(1);
    u->PlayerFreeze(1);
    EXPECT_FALSE(frozen("RedPlayer1") || frozen("RedPlayer2"));
    EXPECT_TRUE(frozen("BluePlayer1") && frozen("BluePlayer2"));
    // Blue was frozen at 1 s, so its freeze ends at 4 s; the looks come at 3.9 s and 4.1 s.
    gameSeconds(2.9);
    EXPECT_TRUE(frozen("BluePlayer2"));
    gameSeconds(0.2);
    EXPECT_FALSE(frozen("BluePlayer2"));
    EXPECT_FALSE(frozen("RedPlayer2"));

    // A second freeze of the same side runs its full 3 s from its own start.
    u->PlayerFreeze(0);
    gameSeconds(2);
    u->PlayerFreeze(0);
    // Now 4.9 s after the first freeze, whose own end would have come at 3 s. Red being still
    // frozen shows that the first timer no longer acts.
    gameSeconds(2.9);
    EXPECT_TRUE(frozen("RedPlayer2"));
    gameSeconds(0.2);
    EXPECT_FALSE(frozen("RedPlayer2"));

    // Heads, jumps and goals the same way.
    u->PlayerHeadIncrease(1);
    u->PlayerHeadDecrease(0);
    EXPECT_FLOAT_EQ(head("BluePlayer2"), 1);
    EXPECT_FLOAT_EQ(head("RedPlayer2"), 0.5f);
    // Here the sides differ, so nothing adds up: Red's keeper drops from the raised 11500 to its
    // normal 8800, and Blue's is halved from its own normal 8800 to 4400.
    u->PlayerJumpIncrease(0);
    u->PlayerJumpDecrease(1);
    EXPECT_FLOAT_EQ(jump("RedPlayer1"), 8800);
    EXPECT_FLOAT_EQ(jump("BluePlayer1"), 4400);
    u->PlayerBasketIncrease(1);
    u->PlayerBasketDecrease(0);
    driver.frames(2); // the spring back is a 0.005 s tween
    EXPECT_FLOAT_EQ(goalScale("Kale_Blue"), 1);
    EXPECT_FLOAT_EQ(goalScale("Kale_Red"), u->BasketsmallVector3.x);
}

/// Follows the order of the cancellations.
struct HeardResets : powerUps_ {
    // Each override notes its name and then calls the base version, so the real cancellation still
    // runs and only the order is added. This relies on fullReset() reaching the cancellations
    // through virtual calls.
    std::vector<std::string> order;
    void cancelBallMeasures() override {
        order.push_back("ball");
        powerUps_::cancelBallMeasures();
    }
    void cancelHeadMeasures() override {
        order.push_back("head");
        powerUps_::cancelHeadMeasures();
    }
    void cancelPlayerJumpEffect() override {
        order.push_back("jump");
        powerUps_::cancelPlayerJumpEffect();
    }
    void cancelPlayerFreeze() override {
        order.push_back("freeze");
        powerUps_::cancelPlayerFreeze();
    }
};

// The scene holds only the ball, so the cancellations must also get through when there are no
// players or match controller to put back.
TEST(PowerUpsReset, FullResetCancelsHeadsJumpsFreezeAndBallInThatOrderThenLogs) {
    Scene scene;
    GameObject& ball = scene.create("SoccerBall");
    auto& resets = ball.addComponent<HeardResets>();
    // Must exist before the reset, since it is the reset's own line that is looked for. That line
    // being the last shows it is written after anything the cancellations log.
    log::LogCapture log;
    resets.fullReset();
    EXPECT_EQ(resets.order, (std::vector<std::string>{"head", "jump", "freeze", "ball"}));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back(), "fullReset");
}

TEST_F(PowerUps, FullResetPutsEveryPlayerAndTheBallBackButLeavesTheGoals) {
    u->ballBig();
    u->PlayerHeadIncrease(1);
    u->PlayerHeadDecrease(0); // cuts Blue's short
    // Raises Blue's heads again after Red's effect ended the first raise, so an effect is really
    // running when the reset comes.
    u->PlayerHeadIncrease(1);
    u->PlayerJumpIncrease(1);
    // No effect produces the forces 1 and 2, so the reset passes only if it writes each player's
    // normal force outright, not by undoing a known change.
    player("RedPlayer2").ziplama_factor = 1; // whatever a stopped effect left
    player("RedPlayer1").ziplama_factor = 2;
    u->PlayerFreeze(0);
    // Freezes one Blue player directly while the running effect concerns Red, so the reset has to
    // release players that no effect is holding.
    player("BluePlayer1").freezePlayer();
    u->PlayerBasketIncrease(0);
    u->fullReset();
    for (const char* name : {"RedPlayer2", "RedPlayer1", "BluePlayer2", "BluePlayer1"}) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(head(name), 1);
        EXPECT_FALSE(frozen(name));
    }
    EXPECT_FLOAT_EQ(jump("RedPlayer2"), 7600);
    EXPECT_FLOAT_EQ(jump("BluePlayer2"), 7600);
    EXPECT_FLOAT_EQ(jump("RedPlayer1"), 8800);
    EXPECT_FLOAT_EQ(jump("BluePlayer1"), 8800);
    EXPECT_FLOAT_EQ(ballScale(), 1);
    EXPECT_FLOAT_EQ(goalScale("Kale_Red"), u->BasketbigVector3.x) << "goals keep their size";
    // The stopped effects no longer end: nothing changes when their time comes.
    player("BluePlayer2").ziplama_factor = 5000;
    // 11 s outlasts the longest effect, 10 s. The 5000 set just before is a marker: a jump effect
    // still waiting to end would overwrite it with 7600.
    gameSeconds(11);
    EXPECT_FLOAT_EQ(jump("BluePlayer2"), 5000);
    EXPECT_FLOAT_EQ(goalScale("Kale_Red"), 1) << "the goal's own sequence still ran";
}

TEST_F(PowerUps, ThePickupTakenGivesItsEffectToTheSideTheColourAndLastTouchName) {
    // Pickups are ignored while this flag is off. In the kinds below, "Own" means the side that
    // touched the ball last and "Opp" the other: after "blue", a green OppFreeze freezes Red and a
    // red OwnFreeze freezes Blue.
    m->powerUps = true;
    struct Case {
        const char* kind;
        const char* lastHit;
        std::function<bool()> happened;
    } cases[] = {
        {"GREENpowerupPlayerOppFreeze", "blue",
         [&] { return frozen("RedPlayer1") && frozen("RedPlayer2") && !frozen("BluePlayer2"); }},
        {"REDpowerupPlayerOwnFreeze", "blue", [&] { return frozen("BluePlayer1") && !frozen("RedPlayer2"); }},
        {"REDpowerupHeadOppIncrease", "red",
         [&] { return head("BluePlayer2") == 2.5f && head("RedPlayer2") == 1; }},
        {"GREENpowerupHeadOwnIncrease", "red", [&] { return head("RedPlayer1") == 2.5f; }},
        {"GREENpowerupHeadOppDecrease", "blue", [&] { return head("RedPlayer2") == 0.5f; }},
        {"REDpowerupHeadOwnDecrease", "blue", [&] { return head("BluePlayer1") == 0.5f; }},
        {"GREENpowerupPlayerJumpIncrease", "red", [&] { return jump("RedPlayer1") == 11500; }},
        {"REDpowerupPlayerJumpDecrease", "blue", [&] { return jump("BluePlayer2") == 3800; }},
        {"GREENpowerupBasketOppIncrease", "red", [&] { return goalScale("Kale_Blue") > 1.2f; }},
        {"GREENpowerupBasketOwnDecrease", "red", [&] { return goalScale("Kale_Red") < 0.9f; }},
        {"REDpowerupBasketOwnIncrease", "blue", [&] { return goalScale("Kale_Blue") > 1.2f; }},
        {"REDpowerupBasketOppDecrease", "blue", [&] { return goalScale("Kale_Red") < 0.9f; }},
        {"YELLOWpowerupballBiggerObj", "red", [&] { return ballScale() == u->BallbigVector3.x; }},
        // Nobody has touched the ball since the kick-off: the pickup goes and no side is changed …
        {"GREENpowerupPlayerOppFreeze", "",
         [&] { return !frozen("RedPlayer2") && !frozen("BluePlayer2") && jump("BluePlayer2") == 7600; }},
        {"REDpowerupHeadOppIncrease", "",
         [&] { return head("BluePlayer2") == 1 && head("RedPlayer2") == 1; }},
        // … but a yellow one still changes the ball.
        {"YELLOWpowerupballSmallerObj", "", [&] { return ballScale() == u->BallsmallVector3.x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " after " + (*c.lastHit ? c.lastHit : "nobody"));
        const int takes = pops->take;
        // Sparkles from earlier rows may still be in the scene, so the check is for one more than
        // before, not for exactly one.
        const int sparkles = liveCopies("takenObj");
        u->lastHit = c.lastHit;
        GameObject& pickup = place(c.kind);
        // The trigger is called by hand, with no need for the ball to fly there, so the effect can
        // be checked before any frame has passed.
        pickup.getComponent<powerUps_Taken>()->onTriggerEnter(*ball);
        EXPECT_TRUE(c.happened());
        EXPECT_EQ(pops->take, takes + 1);
        EXPECT_EQ(liveCopies("takenObj"), sparkles + 1) << "a sparkle where the ball is";
        EXPECT_TRUE(u->currentPowerUpList.empty());
        // The list is emptied at once, but the pickup object itself is gone only after a frame.
        driver.frames(1);
        EXPECT_FALSE(alive(&pickup)) << "taken";
        u->fullReset();
        // fullReset() leaves the goals alone, so the wait must outlast the longest goal effect,
        // 7.5 s, before the next row starts from normal sizes.
        gameSeconds(8); // the goals spring back
    }
}

TEST_F(PowerUps, APickupStaysWhenPowerUpsAreOffAFigureTouchesItOrItsColourMatchesNoKind) {
    u->lastHit = "blue";
    GameObject& pickup = place("GREENpowerupPlayerOppFreeze");
    // The flag hasn't been switched on in this test, so even the ball with a known last touch
    // takes nothing.
    pickup.getComponent<powerUps_Taken>()->onTriggerEnter(*ball);
    EXPECT_EQ(pops->take, 0) << "power-ups off";
    m->powerUps = true;
    pickup.getComponent<powerUps_Taken>()->onTriggerEnter(*scene.findIncludingInactive("BluePlayer2"));
    EXPECT_EQ(pops->take, 0) << "only the ball takes pickups";
    // thisPowerUp holds the colour and the object's name the kind; an effect needs both to agree.
    // With "red" against a green name no effect is chosen, and the pickup isn't removed either.
    pickup.getComponent<powerUps_Taken>()->thisPowerUp = "red"; // a red disc with a green kind's name
    pickup.getComponent<powerUps_Taken>()->onTriggerEnter(*ball);
    EXPECT_EQ(pops->take, 1) << "it pops and sparkles …";
    driver.frames(1);
    EXPECT_TRUE(alive(&pickup)) << "… but stays";
    EXPECT_FALSE(frozen("RedPlayer2"));
    ASSERT_EQ(u->currentPowerUpList.size(), 1u);

    // Removal through the list works for this pickup too, since the failed take left it listed.
    u->deleteCurrentPowerUps(); // after a goal
    driver.frames(1);
    EXPECT_FALSE(alive(&pickup));
}

TEST_F(PowerUps, TheBallFlyingThroughAPickupTakesItAndABiggerBallIsBiggerToThePhysicsToo) {
    m->powerUps = true;
    gameSeconds(1); // the ball at rest on the pitch
    // The ball rests on a pitch at height 0, so the height of its centre equals its radius.
    const float radius = ball->transform().position().y;
    place("YELLOWpowerupballBiggerObj", ball->transform().position() + Vec3(0.2f, 0, 0));
    // Unlike the tests above, this one leaves the overlap to the physics, which needs a few frames
    // to notice it and call the trigger.
    driver.frames(3);
    EXPECT_EQ(pops->take, 1);
    EXPECT_FLOAT_EQ(ballScale(), u->BallbigVector3.x);
    EXPECT_TRUE(u->currentPowerUpList.empty());
    // Long enough for the ball to settle on the pitch and well within the effect's 10 s. The
    // centre should then stand at the old radius times the scale, which happens only if the
    // collider grew as well.
    gameSeconds(1.5);
    EXPECT_NEAR(ball->transform().position().y, radius * u->BallbigVector3.x, 0.02f) << "it stands taller";
}

TEST_F(PowerUps, AMatchRunsTheGeneratorAcrossGoalsAndLeavingTheMatchStopsIt) {
    keys::set(scene.settings(), keys::powerUpStatus, 0); // on
    m->matchSettingsInitialize();
    ASSERT_TRUE(m->powerUps);
    m->_1player = m->cpuMode = true;
    m->newRound();
    EXPECT_TRUE(u->isSequenceRunning(powerUps_::kSpawn));
    gameSeconds(6);
    // Placed by hand so the check below doesn't depend on whether the generator has spawned
    // anything after 6 s.
    GameObject& pickup = place("REDpowerupHeadOwnDecrease");
    u->PlayerHeadIncrease(1);
    // The goal code needs only the tag of what the ball touched, so a bare object with that tag
    // scores a goal without a shot.
    GameObject& probe = scene.create("probe");
    probe.tag = "redGoalTrigger"; // Blue scores
    ball->getComponent<goalScript>()->onTriggerEnter(probe);
    // Blue's heads would stay large for 10 s, so finding them normal after less than 4 s means the
    // goal cancelled the effect and it didn't just run out.
    gameSeconds(3.8);
    EXPECT_EQ(m->blueTeamScore, 1);
    driver.frames(1);
    EXPECT_FALSE(alive(&pickup)) << "a goal takes the pickups away";
    EXPECT_FLOAT_EQ(head("BluePlayer2"), 1) << "and cancels the effects";
    EXPECT_TRUE(u->isSequenceRunning(powerUps_::kSpawn)) << "the generator goes on";

    // Leaving must stop the generator, which the goal above did not.
    m->returnMenuinGame();
    EXPECT_FALSE(u->isSequenceRunning(powerUps_::kSpawn));
}

} // namespace

namespace {

TEST_F(PowerUps, ComputerSidesPlayingWithPowerUpsTakePickupsAndThePhysicsHoldsThroughTheirEffects) {
    // Opened before play starts, so the pickup's log line is caught whenever it comes.
    log::LogCapture log;
    keys::set(scene.settings(), keys::powerUpStatus, 0);
    m->matchSettingsInitialize();
    m->_cpuvscpumode = m->cpuMode = true;
    // A seed on which the ball finds a pickup within the 150 s: with the figures paired with no trigger
    // and the static objects' bounds left out of the step it does on seeds 9, 12, 18, 19 and 20 of 1 to
    // 20 (with the figures' trigger pairs alone on 1, 4, 5, 8 and 12 of 1 to 16; before both, on 2).
    scene.random().setSeed(12);
    // Comes after the seed is set, so every random draw of the round follows from it and the run
    // repeats.
    m->newRound();
    gameSeconds(150); // nothing scores here: the pickups pile up until the ball finds them
    // One take is enough: the log line shows that the ball met a pickup through the physics, with
    // no trigger called by hand.
    EXPECT_GE(log.count("Ball triggered to powerup."), 1);
    // Checked after the whole run, so a fault at any moment of the 150 s is counted, including
    // those under changed sizes, forces or freezes.
    EXPECT_EQ(scene.system<PhysicsWorld3D>()->faultCount(), 0);
    for (const char* name : {"RedPlayer2", "RedPlayer1", "BluePlayer2", "BluePlayer1"}) {
        const Vec3 at = scene.findIncludingInactive(name)->transform().position();
        // A raised jump can carry a figure over a goal into the out zone behind it, but not through the
        // end walls.
        EXPECT_LT(std::abs(at.z), 14) << name << " is still inside the arena";
        // Bounds the height as well, so a figure thrown upwards by a raised jump or a bad contact
        // is noticed even when its z is still in range.
        EXPECT_LT(at.y, 4) << name;
    }
}

} // namespace
