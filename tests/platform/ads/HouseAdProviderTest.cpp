// The house video on a bare scene, driven headless: it counts its 15 s down in the corner, offers its skip
// button after 5 s, ends Completed at the end and Skipped on a skip (the button under a pointer, or the back
// key once the button shows), fails when it cannot show, and holds the screen while it plays: the game
// beneath gets no time, no frames, no sound and no input until the video has gone, even over a reload.
#include "platform/ads/HouseAdProvider.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudio.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Label.h"
#include "platform/ui/WidgetFactory.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace wb {
namespace {

/// Hears every answer as a line: "loaded rewardedVideo", "complete rewardedVideo completed", …
struct HeardAnswers : AdInitListener, AdLoadListener, AdShowListener {
    // One list takes the init, load and show answers alike, in the order they arrive, so comparing
    // the whole vector also checks the order between the three kinds.
    std::vector<std::string> heard;
    void onInitializationComplete() override { heard.push_back("initialised"); }
    // The free-text message is left unnamed and dropped here and in the other failure handlers;
    // tests compare only the placement and the error code.
    void onInitializationFailed(AdError e, const std::string&) override {
        heard.push_back("init failed " + std::string(toString(e)));
    }
    void onAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
    void onAdFailedToLoad(const std::string& p, AdError e, const std::string&) override {
        heard.push_back("load failed " + p + " " + std::string(toString(e)));
    }
    void onShowStart(const std::string& p) override { heard.push_back("start " + p); }
    void onShowClick(const std::string& p) override { heard.push_back("click " + p); }
    void onShowFailure(const std::string& p, AdError e, const std::string&) override {
        heard.push_back("show failed " + p + " " + std::string(toString(e)));
    }
    void onShowComplete(const std::string& p, AdCompletion c) override {
        heard.push_back("complete " + p + " " + std::string(toString(c)));
    }
    // The empty check comes first because back() on an empty vector is undefined, so "nothing
    // heard yet" reads as false.
    bool last(const std::string& line) const { return !heard.empty() && heard.back() == line; }
};

/// A game under the video: counts its frames and steps, runs a sequence and a tween on game time.
struct Game : Component {
    int updates = 0, fixedUpdates = 0;
    bool waited = false;
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedUpdates; }
    // Waits on game time, not real time: a suspended scene must hold it half way. The standstill
    // test spends 0.5 s of the second before the video and the rest after it.
    Sequence waitASecond() {
        co_await seconds(1);
        waited = true;
    }
};

// Builds a scene with silent sound, input, the ad provider and a small game, and brings the
// provider to the point where rewardedVideo is loaded. The raw pointers are borrowed from objects
// created in the scene, which is declared ahead of the driver because the driver is built on it.
class HouseVideo : public ::testing::Test {
public:
    void SetUp() override {
        audio = &scene.addSystem<AudioSystem>(std::make_unique<NullAudio>());
        InputBindings keys;
        keys.set("kick", {{Key::K}, {}});
        input = &scene.addSystem<InputSystem>(keys);
        house = &scene.addSystem<HouseAdProvider>(scene, HouseAdProvider::Promotion{"OUR GAME", "Play it!"});
        game = &scene.create("game").addComponent<Game>();
        // Placed at the point where the video later puts its skip button, so a tap that leaked
        // through the video would show up in gameClicks.
        gameButton = &ui::makeButton(scene, "kick", nullptr, {500, -300, 0}, {300, 200});
        // The same name as the binding set above, so key K presses this button without a pointer.
        gameButton->shortcut = "kick";
        gameButton->onClick.add([this] { ++gameClicks; });
        driver.frames(1);
        house->initialize("house-test", false, answers);
        house->load("rewardedVideo", answers);
        // Initialising and loading only queue their answers; this frame hands them out. Clearing
        // the list afterwards lets each test see nothing but the answers to its own shows.
        driver.frames(1);
        answers->heard.clear();
    }
    /// The mouse down and up at a canvas point.
    void tap(Vec2 at) {
        // Press and release go in before a single frame, so a whole click is handled in that one
        // frame.
        input->inject(InputEvent::mouseDown(at));
        input->inject(InputEvent::mouseUp(at));
        driver.frames(1);
    }
    GameObject* video() const { return scene.findIncludingInactive(HouseAdProvider::kVideoName); }
    // Null is what the tests read as "no skip on offer", so check canSkip() or the elapsed time
    // before using the result as an object.
    GameObject* skipButton() const { return scene.find(HouseAdProvider::kSkipButtonName); }
    std::string corner() const {
        // A missing countdown gives an empty text, so a comparison with a number fails as an
        // ordinary expectation instead of following a null pointer.
        GameObject* o = scene.findIncludingInactive(HouseAdProvider::kCountdownName);
        return o ? o->getComponent<ui::Label>()->text() : "";
    }

    Scene scene;
    HeadlessDriver driver{scene};
    AudioSystem* audio = nullptr;
    InputSystem* input = nullptr;
    HouseAdProvider* house = nullptr;
    Game* game = nullptr;
    ui::Button* gameButton = nullptr;
    int gameClicks = 0;
    std::shared_ptr<HeardAnswers> answers = std::make_shared<HeardAnswers>();
};

// The corner shows the seconds left, rounded up: at 5.1 s there are 9.9 left and it reads 10, at
// 14.9 s there is 0.1 left and it reads 1. The steps stop just short of and just past 5 s and 15
// s, so neither limit is tested on an exact frame.
TEST_F(HouseVideo, CountsDownOffersTheSkipAfterFiveSecondsAndCompletesAtFifteen) {
    house->show("rewardedVideo", answers);
    ASSERT_TRUE(house->isShowing());
    ASSERT_NE(video(), nullptr);
    EXPECT_EQ(corner(), "15");
    EXPECT_EQ(skipButton(), nullptr) << "no skip at the start";
    driver.advance(1.0);
    EXPECT_EQ(corner(), "14");
    driver.advance(3.9);
    EXPECT_FALSE(house->canSkip());
    EXPECT_EQ(skipButton(), nullptr) << "4.9 s in";
    driver.advance(0.2);
    EXPECT_TRUE(house->canSkip());
    EXPECT_NE(skipButton(), nullptr) << "5.1 s in";
    EXPECT_EQ(corner(), "10");
    // Even the "start" line is held back until the video ends; start and complete then arrive
    // together, in that order.
    EXPECT_TRUE(answers->heard.empty()) << "the game hears nothing while the video holds the screen";

    driver.advance(9.8);
    EXPECT_TRUE(house->isShowing()) << "14.9 s in";
    EXPECT_EQ(corner(), "1");
    driver.advance(0.2);
    EXPECT_FALSE(house->isShowing());
    driver.frames(1); // the first frame back hands the answers out
    EXPECT_EQ(answers->heard,
              (std::vector<std::string>{"start rewardedVideo", "complete rewardedVideo completed"}));
    EXPECT_EQ(video(), nullptr) << "the video's widgets are gone";
}

TEST_F(HouseVideo, ASkipEndsItSkippedOnceTheButtonShows) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture and get the fixture as their
        // argument.
        void (*skip)(HouseVideo&);
    } cases[] = {
        {"a tap on the skip button",
         [](HouseVideo& f) {
             f.tap({500, -300});
         }},
        {"the back key",
         [](HouseVideo& f) {
             f.input->inject(InputEvent::keyDown(Key::Escape));
             f.input->inject(InputEvent::keyUp(Key::Escape));
             f.driver.frames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, and without this the first case's "skipped" line would
        // satisfy the second case. The second show also happens without another load, so a
        // placement stays loaded after it has been shown.
        answers->heard.clear();
        house->show("rewardedVideo", answers);
        // The first attempt comes at 3 s and must do nothing; the second comes just after 6 s,
        // past the 5 s limit, and must end the video.
        driver.advance(3);
        c.skip(*this);
        EXPECT_TRUE(house->isShowing()) << "not before the button shows";
        driver.advance(3);
        c.skip(*this);
        EXPECT_FALSE(house->isShowing());
        driver.frames(1);
        EXPECT_TRUE(answers->last("complete rewardedVideo skipped"));
        EXPECT_EQ(gameClicks, 0) << "the game's button under the skip button heard nothing";
    }
}

TEST_F(HouseVideo, FailsToShowWhenItCannot) {
    // Never initialised, and not added to the scene, so the driver's frames do not reach it.
    HouseAdProvider fresh(scene, {"OUR GAME", ""});
    fresh.show("rewardedVideo", answers);
    house->show("interstitial", answers);
    house->show("rewardedVideo", answers);
    house->show("rewardedVideo", answers);
    EXPECT_FALSE(fresh.isShowing());
    EXPECT_TRUE(house->isShowing()) << "the loaded placement shows";
    // Lowers the limit so that skip() is accepted at once, without playing five seconds first.
    house->skipAfterSeconds = 0;
    house->skip();
    driver.frames(1);
    fresh.input(scene); // a system not added to the scene hands out its answers when told
    // The fresh provider was asked first yet answers last, because its queue is emptied only by
    // the input call above. The others keep the order of their calls, with the refused second show
    // landing between the start and the end of the first.
    EXPECT_EQ(answers->heard, (std::vector<std::string>{
                                  "show failed interstitial not ready",
                                  "start rewardedVideo",
                                  "show failed rewardedVideo already showing",
                                  "complete rewardedVideo skipped",
                                  "show failed rewardedVideo not initialised",
                              }));
}

TEST_F(HouseVideo, TheGameBeneathStandsStillHearsNoSoundAndGetsNoInputWhileItPlays) {
    game->startSequence("waitASecond", game->waitASecond());
    float tweened = 0;
    scene.tweens().to([&] { return tweened; }, [&](float v) { tweened = v; }, 1, 2);
    driver.advance(0.5);
    house->show("rewardedVideo", answers);
    // The snapshots below are taken after one frame with the video up, so they are compared with
    // later values from inside the same suspension.
    driver.frames(1);
    const double gameTime = scene.time().time(), fixedTime = scene.time().fixedTime();
    const double realTime = scene.time().realTime();
    const int updates = game->updates, steps = game->fixedUpdates;
    const float tweenedAt = tweened;
    ASSERT_TRUE(scene.isSuspended());

    // A key bound to the game's button and a tap where it lies under the video.
    input->inject(InputEvent::keyDown(Key::K));
    driver.frames(1);
    input->inject(InputEvent::keyUp(Key::K));
    // The release of K is handled in this tap's frame, so key and tap together cost two frames.
    tap({500, -300});
    driver.advance(3);
    EXPECT_EQ(scene.time().time(), gameTime);
    EXPECT_EQ(scene.time().fixedTime(), fixedTime);
    EXPECT_EQ(scene.time().deltaTime(), 0.0f) << "nothing drawn moves on by itself either";
    // The three seconds plus the two single frames for the key and the tap, at 60 frames a second:
    // about 3.033 s.
    EXPECT_NEAR(scene.time().realTime(), realTime + 3 + 2.0 / 60, 1e-6) << "real time goes on";
    EXPECT_EQ(game->updates, updates);
    EXPECT_EQ(game->fixedUpdates, steps);
    EXPECT_FALSE(game->waited) << "its sequence waits";
    EXPECT_EQ(tweenedAt, tweened) << "its tween waits";
    EXPECT_EQ(gameClicks, 0);
    EXPECT_FALSE(gameButton->isHeld());
    EXPECT_TRUE(audio->paused());
    const float samples[] = {0.1f, -0.1f};
    PlayedSound thud;
    thud.clip = AudioClip::fromSamples("thud", samples);
    EXPECT_FALSE(audio->play(thud)) << "no sound starts";
    // Focus and video hold the sound for separate reasons, and giving back one must not release
    // the other.
    audio->pauseAll(); // the window loses its focus and gets it back
    audio->resumeAll();
    EXPECT_TRUE(audio->paused()) << "the video still holds the sound";

    // Back to the game: its time, frames, sequence and sound run on from where they stood.
    driver.advance(12.5);
    // The video had played three frames and 3 s, about 3.05 s, so another 12.5 s carries it past
    // 15 s and leaves roughly half a second for the game.
    EXPECT_FALSE(scene.isSuspended());
    EXPECT_FALSE(audio->paused());
    EXPECT_TRUE(audio->play(thud));
    EXPECT_GT(scene.time().time(), gameTime);
    EXPECT_GT(game->updates, updates);
    driver.advance(0.6);
    EXPECT_TRUE(game->waited);
    input->inject(InputEvent::keyDown(Key::K));
    input->inject(InputEvent::keyUp(Key::K));
    driver.frames(1);
    EXPECT_EQ(gameClicks, 1) << "its key works its button again";
}

TEST_F(HouseVideo, PlaysOnOverAReloadOnTopOfTheNewScreen) {
    house->show("rewardedVideo", answers);
    scene.load([](Scene& s) { ui::makeButton(s, "menuButton", nullptr, {500, -300, 0}, {400, 300}); });
    driver.advance(6);
    ASSERT_NE(video(), nullptr) << "kept over the reload";
    // Asks which button would take a press at this point, before pressing it. Both buttons cover
    // the point and the menu's was created later, so creation order alone must not decide who is
    // on top.
    EXPECT_EQ(ui::pressTarget(ui::hitTest(scene, {500, -300})), skipButton()->getComponent<ui::Button>())
        << "the video's skip button, not the new screen's button made after it";
    tap({500, -300});
    // The tap's own frame ends the video; the answers need the frame after it.
    driver.frames(1);
    EXPECT_TRUE(answers->last("complete rewardedVideo skipped"));
}

} // namespace
} // namespace wb
