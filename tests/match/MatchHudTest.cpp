// The match's HUD (scoreboard, back and camera buttons) shows and takes touches only while a match is being
// played: over the menu its back button used to pause the menu's scene, after which no match could start.
#include "match/MatchHud.h"

#include "app/PressPlayer.h"
#include "app/PressScript.h"
#include "support/MatchSceneFixture.h"
#include "match/MainScript.h"
#include "match/ballStart.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

class MatchHudTest : public wb::testing::MatchSceneFixture {
protected:
    void SetUp() override {
        MatchSceneFixture::SetUp();
        m = object(MainScript::kObjectName).getComponent<MainScript>();
    }
    /// The presses of a script, played headless frame by frame for that many frames.
    void play(const std::string& presses, long frames) {
        std::string error;
        auto script = PressScript::parse(presses, error);
        ASSERT_TRUE(script) << error;
        PressPlayer player(*script);
        for (long f = 0; f < frames; ++f) {
            player.update(scene);
            driver.frames(1);
        }
    }
    bool hudShown() { return object(MatchHud::kObjectName).activeInHierarchy(); }
    /// Whether the back button would take a finger now.
    bool backButtonTakesTouches() {
        return object("backButton").getComponent<ui::Button>()->canClick() && scene.find("backButton");
    }

    MainScript* m = nullptr;
};

TEST_F(MatchHudTest, TheMenusBackArrowIsGoneSoAOnePlayerMatchStillStartsAfterATapWhereItWas) {
    // A first launch's calendar closed, a tap where the back arrow stood over the menu, then the one-player
    // path through the shop and the match settings.
    play("1.0:closeDailyButton,1.5:backButton,2.5:onePlayerButton,3.0:oneplayerStartButton,"
         "3.5:matchSettingsStartButton",
         420);
    EXPECT_FALSE(m->stoppedFlag) << "nothing paused the menu";
    EXPECT_FLOAT_EQ(scene.time().timeScale(), m->_timeScale);
    EXPECT_TRUE(m->_1player);
    EXPECT_FALSE(object("blueCustPanel").activeInHierarchy()) << "the shop has gone";
    EXPECT_FALSE(object("MatchSettingsPanel").activeInHierarchy());
    EXPECT_FALSE(object("InGamePanel").activeInHierarchy());
    EXPECT_TRUE(object("SoccerBall").getComponent<ballStart>()->goalEnable) << "the match is on";
    EXPECT_TRUE(hudShown());
}

TEST_F(MatchHudTest, TheHudShowsOnlyWhileAMatchIsPlayed) {
    driver.frames(2);
    EXPECT_FALSE(hudShown()) << "the menu";
    EXPECT_FALSE(backButtonTakesTouches());

    struct Mode {
        const char* name;
        bool MainScript::*flag;
        bool shown;
    };
    for (const Mode& mode :
         {Mode{"one player", &MainScript::_1player, true}, Mode{"two players", &MainScript::_2players, true},
          Mode{"computer match", &MainScript::_cpuvscpumode, true},
          Mode{"penalty", &MainScript::_penaltymode, false}}) {
        SCOPED_TRACE(mode.name);
        m->*mode.flag = true;
        driver.frames(1);
        EXPECT_EQ(hudShown(), mode.shown);
        EXPECT_EQ(backButtonTakesTouches(), mode.shown);
        // Leaving the match for the menu takes it away again.
        m->resetAllVariablesForQuit();
        driver.frames(1);
        EXPECT_FALSE(hudShown());
        EXPECT_FALSE(backButtonTakesTouches());
    }
}

} // namespace

namespace {

float alphaOf(GameObject& o) {
    return o.getComponent<ui::Widget>()->effectiveAlpha();
}

TEST_F(MatchHudTest, NothingOfThePlayStaysOverThePauseAndWinPanels) {
    GameObject& layout = object("onePlayer_oneButtonMode");
    driver.frames(10); // past the scene's start
    m->oneButtonMode = true;
    m->_1player = true;
    m->newRound();
    m->controlLayoutIn();
    driver.advance(0.5);
    ASSERT_GT(alphaOf(layout), 0.99f);

    // Paused, time stands still, yet the back arrow fades away on real time.
    m->stopFunction();
    ASSERT_EQ(scene.time().timeScale(), 0);
    driver.advance(0.5);
    EXPECT_LT(alphaOf(object("backButton")), 0.01f);
    EXPECT_LT(alphaOf(layout), 0.01f);
    m->contiuneFunction();
    driver.advance(0.5);
    EXPECT_GT(alphaOf(object("backButton")), 0.99f);

    // The win panel takes the kick button away; a rematch brings it back.
    m->blueWins_InFunction();
    driver.advance(1);
    EXPECT_LT(alphaOf(layout), 0.01f);
    EXPECT_LT(alphaOf(object("backButton")), 0.01f);
    m->rematchButtonFunction_EndGame();
    driver.advance(0.5);
    EXPECT_GT(alphaOf(layout), 0.99f);
}

} // namespace
