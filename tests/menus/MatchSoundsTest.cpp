// The authored match scene with sound: the whistles, the goal's roar and the final whistle are heard when
// the match calls for them, and the scorer's stand cheers while its goal shows.
#include "content/MatchScene.h"
#include "match/MainScript.h"
#include "match/goalScript.h"
#include "menus/crowdControl.h"
#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "platform/audio/AudioEmitter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "support/MatchSceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace wb;

namespace {

class MatchSounds : public wb::testing::MatchSceneFixture {
protected:
    AudioSystem& audio = scene.addSystem<AudioSystem>();
    MainScript* m = nullptr;
    crowdControl* crowd = nullptr;

    void SetUp() override {
        // Goals come only from the test: the live ball must not score by itself.
        loadMatchScene([](Scene& s) { wb::testing::silenceGoalTriggers(s); });
        m = scene.find("MainObj")->getComponent<MainScript>();
        crowd = scene.find("PluginDeposu")->getComponent<crowdControl>();
        driver.frames(10);
    }

    /// Game times at which the clip was started, in order.
    std::vector<double> heardAt(const std::string& clip) const {
        std::vector<double> at;
        for (const PlayedSound& p : *audio.record())
            if (p.clipName() == clip) at.push_back(p.gameTime);
        return at;
    }
    void blueScores() {
        GameObject& probe = scene.create("probe");
        probe.tag = "redGoalTrigger";
        scene.find("SoccerBall")->getComponent<goalScript>()->onTriggerEnter(probe);
    }
    void gameSeconds(double t) { ASSERT_TRUE(driver.advanceGameTime(t)); }
};

TEST_F(MatchSounds, TheSceneGivesBothSoundPlayersAnEmitterAndTheirClips) {
    for (const char* tag : {effectController::kTag, effectControllerBall::kTag}) {
        GameObject* o = scene.findWithTag(tag);
        ASSERT_NE(o, nullptr) << tag;
        auto* emitter = o->getComponent<AudioEmitter>();
        ASSERT_NE(emitter, nullptr) << tag;
        EXPECT_TRUE(emitter->enabled()) << "effects are on in a fresh install";
    }
    auto* fx = scene.findWithTag(effectController::kTag)->getComponent<effectController>();
    EXPECT_NE(fx->hakemDudukKisa, nullptr);
    EXPECT_EQ(fx->m, m) << "the sound players know the match controller";
    EXPECT_EQ(scene.findWithTag(effectControllerBall::kTag)->getComponent<effectControllerBall>()->m, m);
    EXPECT_NE(crowd->crowd1, nullptr);
    EXPECT_NE(crowd->crowd2_1, nullptr);
}

TEST_F(MatchSounds, KickOffGoalAndFinalWhistleAreHeardWhenTheMatchCallsForThem) {
    m->_1player = true;
    m->cpuMode = true;
    const double kickOff = scene.time().time();
    m->newRound();
    ASSERT_EQ(heardAt("whistleShort").size(), 1u);
    EXPECT_DOUBLE_EQ(heardAt("whistleShort")[0], kickOff);

    gameSeconds(6);
    const double goal = scene.time().time();
    blueScores();
    ASSERT_EQ(heardAt("goalCheer").size(), 1u);
    EXPECT_DOUBLE_EQ(heardAt("goalCheer")[0], goal);
    EXPECT_TRUE(heardAt("whistleLong").empty());
    EXPECT_FLOAT_EQ(crowd->blueCrowdSpeed, MainScript::kCrowdCheer) << "Blue's stand cheers";
    EXPECT_FLOAT_EQ(crowd->redCrowdSpeed, MainScript::kCrowdCalm);

    // While the goal shows, Blue's stand bobs several times faster than Red's.
    const long blueBefore = crowd->cyclesStarted(crowdControl::Side::Blue);
    const long redBefore = crowd->cyclesStarted(crowdControl::Side::Red);
    gameSeconds(3.4);
    EXPECT_GE(crowd->cyclesStarted(crowdControl::Side::Blue) - blueBefore, 9);
    EXPECT_LE(crowd->cyclesStarted(crowdControl::Side::Red) - redBefore, 3);
    gameSeconds(0.5); // the goal sequence is over: calm again, kick-off whistle for Red
    EXPECT_FLOAT_EQ(crowd->blueCrowdSpeed, MainScript::kCrowdCalm);
    EXPECT_EQ(heardAt("whistleShort").size(), 2u);

    m->blueTeamScore = 2;
    gameSeconds(6);
    const double decider = scene.time().time();
    blueScores();
    EXPECT_EQ(heardAt("whistleLong"), (std::vector<double>{decider, decider}))
        << "the final whistle, twice over";
    EXPECT_EQ(heardAt("goalCheer").size(), 2u);
}

} // namespace
