// A press script played on the real scene: a kick button's press swings its figures' legs through the
// kick handlers and its release brings them down, a UI button is clicked, and unknown names do nothing.
#include "app/PressPlayer.h"

#include "app/MatchRunner.h"
#include "app/MatchStart.h"
#include "support/MatchSceneFixture.h"
#include "economy/LocalDateTime.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetFactory.h"
#include "players/PlayerButtonControls.h"

using namespace wb;
using ArenaFixture = wb::testing::MatchSceneFixture;

TEST_F(ArenaFixture, APressScriptHoldsAndReleasesAKickButtonAndClicksAUiButton) {
    driver.frames(MatchRunner::kMenuFrames);
    startLikeTheMenu(*object("MainObj").getComponent<MainScript>(), MatchMode::TwoPlayers);
    driver.advanceGameTime(1.5); // past the kick-off's blink: the match is live
    std::string error;
    const double t = scene.time().realTime();
    auto script = PressScript::parse(std::to_string(t + 0.1) + ":twoplayersBlue_onebuttonmodeKick:down," +
                                         std::to_string(t + 0.4) + ":twoplayersBlue_onebuttonmodeKick:up," +
                                         std::to_string(t + 0.5) + ":nosuchButton," +
                                         std::to_string(t + 0.5) + ":pressMeButton",
                                     error);
    ASSERT_TRUE(script) << error;
    int clicks = 0;
    ui::makeButton(scene, "pressMeButton", nullptr, Vec3(0), {10, 10}).onClick.add([&clicks] { ++clicks; });

    PressPlayer presses(*script);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            presses.update(scene);
            driver.frames(1);
        }
    };
    frames(12); // 0.2 s: Blue's one button is down
    EXPECT_TRUE(player("BluePlayer1").isShootingNow);
    EXPECT_TRUE(player("BluePlayer2").isShootingNow);
    EXPECT_FALSE(player("RedPlayer2").isShootingNow);
    frames(15); // 0.45 s: released
    EXPECT_FALSE(player("BluePlayer1").isShootingNow);
    EXPECT_FALSE(player("BluePlayer2").isShootingNow);
    frames(6);
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(PressPlayer::press(scene, {0, "nosuchButton", PressScript::Action::Click}));
    EXPECT_TRUE(
        PressPlayer::press(scene, {0, "pressMeButton", PressScript::Action::Up})); // a release clicks nothing
    EXPECT_EQ(clicks, 1);
}

TEST_F(ArenaFixture, TheBackKeyPressedByNamePausesAMatchAndAReleaseDoesNothing) {
    // Not a first launch and today's reward taken: the daily calendar, which would take the first back key,
    // stays shut.
    keys::set(scene.settings(), keys::firstOpenForDailyRew, 1);
    keys::set(scene.settings(), keys::lastRewardTime, LocalDateTime::now().toRoundTrip());
    scene.requestReload();
    driver.frames(MatchRunner::kMenuFrames);
    startLikeTheMenu(*object("MainObj").getComponent<MainScript>(), MatchMode::TwoPlayers);
    driver.advanceGameTime(1.5);
    EXPECT_TRUE(PressPlayer::press(scene, {0, PressPlayer::kBackKey, PressScript::Action::Up}));
    driver.frames(2);
    EXPECT_FALSE(object("InGamePanel").activeSelf());
    ASSERT_TRUE(PressPlayer::press(scene, {0, PressPlayer::kBackKey, PressScript::Action::Down}));
    driver.frames(2); // a key handed in is seen by the next frame
    EXPECT_TRUE(object("InGamePanel").activeSelf());
    EXPECT_EQ(scene.time().timeScale(), 0) << "paused";
}
