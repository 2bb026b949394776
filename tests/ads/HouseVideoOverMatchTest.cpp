// The house video over a real two-player match, driven headless: while the between-match advertisement
// plays, nothing of the match moves (game time, the ball, the figures, the physics steps), its sound is
// paused and a kick key reaches no kick button; once the video has run to the end the match goes on from
// where it stood and the video pays its 120 gold.
#include "ads/adsManager.h"
#include "app/MatchStart.h"
#include "content/MatchScene.h"
#include "economy/LocalDateTime.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/ads/HouseAdProvider.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudio.h"
#include "platform/input/InputSystem.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/scene/GameObject.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Button.h"
#include "players/KickKeys.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace wb;

namespace {

TEST(HouseVideoOverAMatch, TheMatchStandsStillSilentAndDeafWhileTheVideoPlaysAndGoesOnAfterIt) {
    std::string error;
    auto assets = content::SceneAssets::load(error);
    ASSERT_TRUE(assets) << error;
    Scene scene;
    scene.random().setSeed(5);
    AudioSystem& audio = scene.addSystem<AudioSystem>(std::make_unique<NullAudio>());
    InputSystem& input = scene.addSystem<InputSystem>(KickKeys::defaults());
    HouseAdProvider& house =
        scene.addSystem<HouseAdProvider>(scene, HouseAdProvider::Promotion{"WOBBLEBALL", ""});
    SettingsStore& store = scene.settings();
    keys::set(store, keys::firstOpenForDailyRew, 1);
    keys::set(store, keys::lastReward, 1);
    keys::set(store, keys::lastRewardTime, LocalDateTime::now().toRoundTrip());
    keys::set(store, keys::firstLogin, 1); // a returning player: the first launch's gold is long spent
    keys::set(store, keys::currentGold, 100);
    scene.load(content::matchSceneBuilder(std::make_shared<content::SceneAssets>(std::move(*assets))));
    HeadlessDriver driver(scene);
    driver.frames(10);
    auto* m = scene.find(MainScript::kObjectName)->getComponent<MainScript>();
    startLikeTheMenu(*m, MatchMode::TwoPlayers);
    ASSERT_TRUE(driver.advanceGameTime(2.5));

    auto* blueKick = scene.find("twoplayersBlue_onebuttonmodeKick")->getComponent<ui::Button>();
    input.inject(InputEvent::keyDown(Key::A)); // Blue's one button, held as the video comes
    driver.frames(1);
    ASSERT_TRUE(blueKick->isHeld());

    scene.find(adsManager::kObjectName)->getComponent<adsManager>()->showIntAd();
    ASSERT_TRUE(house.isShowing());
    driver.frames(1);
    EXPECT_FALSE(blueKick->isHeld()) << "let go as the video takes the screen";
    input.inject(InputEvent::keyUp(Key::A));
    driver.frames(1);
    const PhysicsWorld3D& world = *scene.system<PhysicsWorld3D>();
    GameObject& ball = *scene.find("SoccerBall");
    GameObject& striker = *scene.find("BluePlayer2");
    const double gameTime = scene.time().time();
    const long steps = world.stepCount();
    const Vec3 ballAt = ball.transform().position(), strikerAt = striker.transform().position();

    input.inject(InputEvent::keyDown(Key::A));
    driver.advance(6);
    EXPECT_FALSE(blueKick->isHeld()) << "the key reaches no kick button under the video";
    input.inject(InputEvent::keyUp(Key::A));
    driver.advance(2);
    EXPECT_EQ(scene.time().time(), gameTime);
    EXPECT_EQ(world.stepCount(), steps);
    EXPECT_EQ(ball.transform().position(), ballAt);
    EXPECT_EQ(striker.transform().position(), strikerAt);
    EXPECT_TRUE(audio.paused());
    EXPECT_EQ(keys::get(store, keys::currentGold), 100);

    // The video runs its 15 s; the match goes on and the video pays.
    driver.advance(7.4);
    ASSERT_FALSE(house.isShowing());
    ASSERT_TRUE(driver.advanceGameTime(2.5));
    EXPECT_FALSE(audio.paused());
    EXPECT_GT(world.stepCount(), steps);
    EXPECT_EQ(keys::get(store, keys::currentGold), 220);
    input.inject(InputEvent::keyDown(Key::A));
    driver.frames(1);
    EXPECT_TRUE(blueKick->isHeld()) << "the key works the kick button again";
}

} // namespace
