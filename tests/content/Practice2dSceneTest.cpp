// The flat practice pitch as a player meets it: built headless, both figures stand on their ground sensors
// and the ball drops onto the pitch; a kick sends it to the puncher, whose punch sends it back over the
// kicker into the left zone and onto the left pad, which throws it back up. And the main menu's PRACTICE
// button opens it; the back key returns to the menu.
#include "content/Practice2dScene.h"

#include "content/LoadingScene.h"
#include "match/MainScript.h"
#include "match/MatchKeys.h"
#include "match/areaEffector.h"
#include "match/shooterShoot.h"
#include "platform/input/InputSystem.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Button.h"
#include "players/PlayerController.h"
#include "players/PlayerScript.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace wb;

namespace {

struct Practice {
    Scene scene;
    InputSystem& input = scene.addSystem<InputSystem>();
    HeadlessDriver driver{scene};

    Practice() { scene.load(content::practice2dSceneBuilder()); }
    template <class T> T& at(const char* name) { return *scene.find(name)->getComponent<T>(); }
    float lean(const char* name) {
        return std::abs(std::remainder(at<Rigidbody2D>(name).rotation(), 360.0f));
    }
    /// Frame f of the run: key events queued for it first.
    void key(bool down, Key k) { input.inject(down ? InputEvent::keyDown(k) : InputEvent::keyUp(k)); }
};

} // namespace

TEST(Practice2dScene, BothFiguresStandOnTheirSensorsAndTheBallDropsOntoThePitch) {
    Practice p;
    float lowest = 10;
    float worstLean = 0;
    for (int f = 0; f < 180; ++f) {
        p.driver.frames(1);
        lowest = std::min(lowest, p.at<Rigidbody2D>("Top").position().y);
        if (f > 30) worstLean = std::max({worstLean, p.lean("RedPlayer1"), p.lean("PunchPlayer")});
    }
    EXPECT_NEAR(lowest, content::Practice2dLayout{}.ballRadius, 0.05f); // landed on the turf
    EXPECT_LT(worstLean, 15);
    const auto& kicker = p.at<PlayerController>("RedPlayer1");
    EXPECT_TRUE(kicker.leftOnGround || kicker.rightOnGround);
    EXPECT_TRUE(p.at<PlayerScript>("PunchPlayer").onGraound);
    EXPECT_TRUE(p.at<shooterShoot>("shooterLeft").canShoot);
    EXPECT_TRUE(p.at<shooterShoot>("shooterRight").canShoot);
}

TEST(Practice2dScene, AKickAndAPunchSendTheBallIntoTheLeftZoneAndOntoItsPadWhichThrowsItBack) {
    Practice p;
    auto& ball = p.at<Rigidbody2D>("Top");
    auto& pad = p.at<shooterShoot>("shooterLeft");
    auto& zone = p.at<areaEffector>(areaEffector::kLeftName);
    int thrownAt = -1;
    float highestAfter = 0, worstLean = 0;
    for (int f = 0; f < 420; ++f) {
        if (f == 84) p.key(true, Key::Space); // 1.4 s: the ball has bounced up to the kicker's knee
        if (f == 105) p.key(true, Key::Right);
        if (f == 110) p.key(false, Key::Space);
        if (f == 120) p.key(false, Key::Right);
        p.driver.frames(1);
        if (thrownAt < 0 && !pad.canShoot) {
            thrownAt = f;
            EXPECT_TRUE(zone.leftFirstHit_inNewRound) << "the ball passed the zone on its way";
            EXPECT_LT(ball.position().x, -6);
        }
        if (thrownAt >= 0) highestAfter = std::max(highestAfter, ball.position().y);
        worstLean = std::max({worstLean, p.lean("RedPlayer1"), p.lean("PunchPlayer")});
    }
    ASSERT_GE(thrownAt, 0) << "the left pad threw the ball";
    EXPECT_GT(highestAfter, 3);       // thrown up…
    EXPECT_GT(ball.position().x, -4); // … and back into the pitch
    EXPECT_TRUE(pad.canShoot);        // re-armed
    EXPECT_LT(worstLean, 40);         // nobody fell over
}

TEST(Practice2dScene, ThePracticeButtonOpensItAndTheBackKeyReturnsToTheMenu) {
    Scene scene;
    scene.load(content::loadingSceneBuilder());
    HeadlessDriver driver(scene);
    for (int f = 0; f < 120 && !scene.find(MainScript::kObjectName); ++f)
        driver.frames(1);
    ASSERT_NE(scene.find(MainScript::kObjectName), nullptr);
    driver.frames(3);

    GameObject* button = scene.find("practiceButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->getComponent<ui::Button>()->click());
    EXPECT_TRUE(button->getComponent<ui::Button>()->click()); // a second click loads nothing more
    driver.frames(2);
    ASSERT_NE(scene.find("Top"), nullptr);
    EXPECT_EQ(scene.find(MainScript::kObjectName), nullptr);
    driver.frames(30);

    MatchKeys::of(scene)->press(MatchKeys::Key::Back);
    for (int f = 0; f < 60 && !scene.find(MainScript::kObjectName); ++f)
        driver.frames(1);
    ASSERT_NE(scene.find(MainScript::kObjectName), nullptr) << "back in the match scene, its menu up";
    EXPECT_EQ(scene.find("Top"), nullptr);
    EXPECT_NE(scene.find("MainMenuButtonsPanel"), nullptr);
}

TEST(Practice2dLayout, TheAuthoredFileIsReadAndABadValueNamesItsFile) {
    std::string error;
    const auto l = content::Practice2dLayout::parse(R"({"ballMass": {"value": 2, "why": "heavier"},
                                                       "ballStart": {"value": [1, 5]}})",
                                                    error);
    ASSERT_TRUE(l) << error;
    EXPECT_EQ(l->ballMass, 2);
    EXPECT_EQ(l->ballStart, Vec2(1, 5));
    EXPECT_EQ(l->padX, content::Practice2dLayout{}.padX); // left out: the default
    EXPECT_FALSE(content::Practice2dLayout::parse(R"({"padX": {"value": "far"}})", error));
    EXPECT_NE(error.find("practice2d.json"), std::string::npos) << error;
    EXPECT_FALSE(content::Practice2dLayout::parse("{", error));

    // The shipped file says what the built-in values say, so a damaged install plays the same pitch.
    const content::Practice2dLayout shipped = content::Practice2dLayout::load(), builtIn;
    EXPECT_EQ(shipped.halfWidth, builtIn.halfWidth);
    EXPECT_EQ(shipped.ballStart, builtIn.ballStart);
    EXPECT_EQ(shipped.ballMass, builtIn.ballMass);
    EXPECT_EQ(shipped.kickerJump, builtIn.kickerJump);
    EXPECT_EQ(shipped.zoneX, builtIn.zoneX);
}
