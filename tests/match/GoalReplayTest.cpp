// Goal replays in the real match scene, headless: what the ring keeps, what the playback draws, how a
// replay ends, and that the match beneath stands still through it and goes on as it would have.
#include "match/GoalReplay.h"

#include "app/MatchStart.h"
#include "match/MainScript.h"
#include "match/MatchHud.h"
#include "persistence/Keys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudio.h"
#include "platform/input/InputSystem.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "players/KickKeys.h"
#include "support/MatchSceneFixture.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace wb::testing {
namespace {

/// The ball's body after every physics step, beside the goal flag of that step (added after the replay's
/// recorder, so it sees each step as the recorder does).
struct BallLog : SceneSystem {
    struct Step {
        Vec3 position;
        Quat rotation;
        // Lets a test walk back from the end of the log to the last step before the goal.
        bool goalShowing;
    };
    const Rigidbody3D* ball = nullptr;
    const MainScript* m = nullptr;
    std::vector<Step> steps;
    // Logs nothing until both pointers are set, so clearing either one is enough to stop it while
    // a scene is being replaced.
    void fixedStep(Scene&, double) override {
        if (ball && m) steps.push_back({ball->position(), ball->rotation(), m->goalWidgetEnable});
    }
};

// A test calls start() and then untilReplay(). SetUp adds the systems once, while start() may run
// several times in a test, each time with a newly loaded match, so the systems and their state
// carry over from one match to the next.
class GoalReplayTest : public MatchSceneFixture {
protected:
    void SetUp() override {
        audio = &scene.addSystem<AudioSystem>(std::make_unique<NullAudio>());
        input = &scene.addSystem<InputSystem>(KickKeys::defaults());
        switchReplaysOn(scene.settings());
    }
    void start(std::function<void(Scene&)> inBuilder = {}) {
        // Cleared before the load, since a physics step in between would otherwise read destroyed
        // objects.
        if (log) log->ball = nullptr, log->m = nullptr; // the last scene's objects go with the load
        loadMatchScene(std::move(inBuilder));
        replay = GoalReplay::of(scene);
        ASSERT_NE(replay, nullptr);
        // Added after the first load, which puts it behind the replay's recorder; later starts
        // reuse it and keep that order.
        log = scene.system<BallLog>();
        if (!log) log = &scene.addSystem<BallLog>();
        log->steps.clear();
        driver.frames(10);
        m = object(MainScript::kObjectName).getComponent<MainScript>();
        ASSERT_TRUE(m->replayMode);
        log->m = m;
        log->ball = object("SoccerBall").getComponent<Rigidbody3D>();
        startLikeTheMenu(*m, MatchMode::CpuVsCpu);
    }
    /// Plays on until the first replay shows.
    void untilReplay() {
        // 7200 frames, two minutes at 60 frames a second.
        for (int i = 0; i < 60 * 120 && !replay->playing(); ++i)
            driver.frames(1);
        ASSERT_TRUE(replay->playing()) << "no replay within two minutes";
    }
    // The position in recorded() is also the index of that object's pose in every ring frame. If
    // the ball is missing the test is marked failed and goes on with index 0.
    std::size_t ballIndex() {
        const auto& r = replay->recorded();
        const Transform* ball = &object("SoccerBall").transform();
        for (std::size_t i = 0; i < r.size(); ++i)
            if (r[i] == ball) return i;
        ADD_FAILURE() << "the ball is not recorded";
        return 0;
    }
    /// What the game stands at: game time, physics steps, every body's pose.
    struct Still {
        double time;
        long steps;
        std::vector<std::pair<Vec3, Quat>> bodies;
        // Compares exactly, without tolerance, so the smallest movement or a single body more or
        // less counts as a difference.
        bool operator==(const Still&) const = default;
    };
    Still still() {
        Still s{scene.time().time(), scene.system<PhysicsWorld3D>()->stepCount(), {}};
        for (const auto& o : scene.objects())
            if (auto* b = o->getComponent<Rigidbody3D>(); b && b->isLive())
                s.bodies.emplace_back(b->position(), b->rotation());
        return s;
    }

    AudioSystem* audio = nullptr;
    InputSystem* input = nullptr;
    GoalReplay* replay = nullptr;
    BallLog* log = nullptr;
    MainScript* m = nullptr;
};

TEST_F(GoalReplayTest, TheRingKeepsExactlyTheLastSixSecondsOfALongMatch) {
    start(silenceGoalTriggers); // nothing scores: one kick-off, then play for a long time
    ASSERT_TRUE(driver.advanceGameTime(20));
    // After 20 s some 1000 steps have passed and the 300-frame ring is long full, so its size from
    // here on must not change.
    const std::size_t bytes = replay->ring().bytes();
    ASSERT_TRUE(driver.advanceGameTime(100));
    const PoseRing& ring = replay->ring();
    ASSERT_EQ(ring.size(), 300u); // 6 s at 50 steps a second
    EXPECT_GT(ring.pushed(), 5000u);
    EXPECT_EQ(ring.bytes(), bytes) << "recording took no room of its own";
    const std::size_t ball = ballIndex();
    ASSERT_GE(log->steps.size(), ring.size());
    // The log covers the whole match and the ring only its end, so they are lined up from the
    // back: with 6000 logged steps, ring frame 0 is step 5700.
    const std::size_t first = log->steps.size() - ring.size();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        EXPECT_EQ(ring.frame(i)[ball].position, log->steps[first + i].position) << "frame " << i;
        EXPECT_EQ(ring.frame(i)[ball].rotation, log->steps[first + i].rotation) << "frame " << i;
    }
}

TEST_F(GoalReplayTest, PlaybackDrawsTheRecordedPosesWhileTheMatchStandsStill) {
    start();
    untilReplay();
    // The replay ends at the last step before the goal showed, 4 s of steps back.
    std::size_t lastBeforeGoal = log->steps.size();
    // The log runs on while the goal's banner shows, but the ring's newest frame is the last step
    // before it. Dropping the flagged steps brings the two back in line.
    while (lastBeforeGoal > 0 && log->steps[lastBeforeGoal - 1].goalShowing)
        --lastBeforeGoal;
    ASSERT_GT(lastBeforeGoal, 200u);
    ASSERT_EQ(replay->playbackFrames(), 200u);
    const std::size_t firstShown = lastBeforeGoal - 200;
    const Transform& ballObject = object("SoccerBall").transform();
    const std::size_t ball = ballIndex();
    const Still before = still();
    int kicksRecorded = 0;
    for (std::size_t i = 0; i < 200; ++i)
        kicksRecorded += (replay->ring().marks(replay->ring().size() - 200 + i) & GoalReplay::kKickMark) != 0;
    // Game time stands still during a replay, so every sound it plays carries this one time, which
    // tells its kicks from those of the match. The record is read at each call, so this has to be
    // called after the playback loop.
    const auto kicksHeard = [&] {
        const auto& played = *audio->record();
        return std::count_if(played.begin(), played.end(), [&](const PlayedSound& p) {
            return p.gameTime == before.time && p.clipName() == "kick";
        });
    };

    int exactFrames = 0;
    while (replay->playing()) {
        driver.frames(1);
        // The frame just run may have ended the replay, and then there is no drawn matrix left to
        // check.
        if (!replay->playing()) break;
        const double at = replay->playbackFrame();
        const Mat4* drawn = replay->drawnWorld(ballObject);
        ASSERT_NE(drawn, nullptr);
        EXPECT_NE(replay->drawnCamera(), nullptr);
        // At half speed a frame moves playback by 50 × 0.5 / 60, about 0.417 recorded steps, so
        // most frames fall between two steps and have no single pose to compare with. Twelve
        // frames make exactly 5 steps, which gives about 39 comparable frames in the whole replay.
        if (at != std::floor(at)) continue;
        ++exactFrames;
        const BallLog::Step& recorded = log->steps[firstShown + static_cast<std::size_t>(at)];
        EXPECT_EQ(Vec3((*drawn)[3]), recorded.position) << "playback frame " << at;
        const PoseRing::Pose& p =
            replay->ring().frame(replay->ring().size() - 200 + static_cast<std::size_t>(at))[ball];
        // Compared exactly, so the playback has to build its matrix in this same order: scale
        // first, then rotation, then translation.
        EXPECT_EQ(*drawn, glm::translate(Mat4(1), p.position) * glm::mat4_cast(p.rotation) *
                              glm::scale(Mat4(1), p.scale));
    }
    EXPECT_GT(exactFrames, 30); // every 12th frame of 1/60 s lands on a step
    EXPECT_GT(kicksRecorded, 0);
    EXPECT_EQ(kicksHeard(), kicksRecorded) << "each recorded kick sounds again";
    EXPECT_TRUE(before == still()) << "no game time, no step and no body moved during the replay";
    // 200 frames have 199 gaps between them: 3.98 s of play, shown over 7.96 s. The tolerance is a
    // little more than one frame.
    EXPECT_NEAR(replay->secondsShown(), 199 / 50.0 / 0.5, 0.02); // at half speed
    EXPECT_EQ(replay->drawnWorld(ballObject), nullptr);
    EXPECT_EQ(scene.findIncludingInactive(GoalReplay::kMarkName), nullptr);
    driver.frames(1);
    EXPECT_GT(scene.time().time(), before.time) << "play goes on at the next frame";
}

TEST_F(GoalReplayTest, WhileItShowsTheFansBobOnItsClockAndTheHudsButtonsAreLeftOutButNotTheScore) {
    start();
    untilReplay();
    const GameObject& hud = object(MatchHud::kObjectName);
    const GameObject* back = hud.child(MatchHud::kBackButtonName);
    const GameObject* camera = hud.child(MatchHud::kCameraButtonName);
    const GameObject* score = hud.child("blueScoreBox");
    ASSERT_TRUE(back && camera && score);
    const Transform& fans = object("fans1").transform(); // Blue's front rows
    const Vec3 place = fans.localPosition();
    // Start values that the first drawn height replaces on both sides.
    float low = INFINITY, high = -INFINITY;
    while (replay->playing()) {
        ASSERT_TRUE(replay->hidesUi(*back));
        ASSERT_TRUE(replay->hidesUi(*camera));
        ASSERT_FALSE(replay->hidesUi(*score));
        const Mat4* drawn = replay->drawnWorld(fans);
        ASSERT_NE(drawn, nullptr);
        low = std::min(low, (*drawn)[3].y);
        high = std::max(high, (*drawn)[3].y);
        driver.frames(1);
    }
    // The limit lies below the full 0.12 because the heights are sampled once a frame and may miss
    // the very top and bottom.
    EXPECT_GT(high - low, 0.1f) << "the rows rise and fall by 0.12 m";
    EXPECT_EQ(fans.localPosition(), place) << "drawn only: the scene's fans stood still";
    EXPECT_FALSE(replay->hidesUi(*back));
    EXPECT_EQ(replay->drawnWorld(fans), nullptr);
}

TEST_F(GoalReplayTest, AKickButtonTheBackKeyOrATapSkipsItAtAnyMoment) {
    struct Case {
        const char* what;
        // 0 sends the event before another frame runs; 0.98 of a 7.96 s replay leaves about 0.16
        // s, some nine frames.
        double atShare; // of the replay's length
        std::vector<InputEvent> events;
    };
    const std::vector<Case> cases = {
        {"back key at once", 0, {InputEvent::keyDown(Key::Escape)}},
        {"Blue's kick key midway", 0.5, {InputEvent::keyDown(Key::A)}},
        {"Red striker's key near the end", 0.98, {InputEvent::keyDown(Key::O)}},
        {"a tap midway", 0.5, {InputEvent::touchDown(7, {100, 50})}},
        {"a click", 0.25, {InputEvent::mouseDown({0, 0})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        untilReplay();
        const double length = replay->length();
        // Taken beforehand so that the checks hold whatever the earlier cases left in these
        // counters.
        const int shownBefore = replay->replaysShown();
        const double secondsBefore = replay->secondsShown();
        while (replay->elapsed() < c.atShare * length)
            driver.frames(1);
        ASSERT_TRUE(replay->playing());
        const double skippedAt = replay->elapsed();
        const Still before = still();
        for (const InputEvent& e : c.events)
            input->inject(e);
        // The injected event takes effect in this frame, which adds nothing to the time shown: the
        // total grows by exactly the time elapsed before it.
        driver.frames(1);
        EXPECT_FALSE(replay->playing());
        EXPECT_EQ(replay->replaysShown(), shownBefore);
        EXPECT_NEAR(replay->secondsShown() - secondsBefore, skippedAt, 1e-9);
        EXPECT_TRUE(before == still());
        EXPECT_FALSE(m->stoppedFlag) << "the skip's back key paused nothing";
        driver.frames(1);
        EXPECT_FALSE(scene.isSuspended());
        EXPECT_GT(scene.time().time(), before.time);
        // The input system outlives the reload in start(), so a key left down would still be held
        // in the next case. All the keys are let go, whichever one this case pressed.
        input->inject(InputEvent::keyUp(Key::Escape));
        input->inject(InputEvent::keyUp(Key::A));
        input->inject(InputEvent::keyUp(Key::O));
        input->inject(InputEvent::touchUp(7, {100, 50}));
        input->inject(InputEvent::mouseUp({0, 0}));
        driver.frames(1);
    }
}

TEST_F(GoalReplayTest, AKeyHeldFromBeforeTheReplayDoesNotSkipIt) {
    start();
    for (int i = 0; i < 60 * 120 && !m->goalWidgetEnable; ++i)
        driver.frames(1);
    // Pressed after the goal but before the replay, so the press itself is over when playback
    // begins. Only a new press may skip, not a key that is still down.
    input->inject(InputEvent::keyDown(Key::L)); // Red's one button, held through the goal's banner
    untilReplay();
    driver.frames(30);
    EXPECT_TRUE(replay->playing());
}

TEST_F(GoalReplayTest, TheWindowLosingItsFocusMidReplayHoldsTheSoundButNotTheReplay) {
    start();
    untilReplay();
    // A reference to the live record, so played.size() further down includes sounds added since.
    const std::vector<PlayedSound>& played = *audio->record();
    ASSERT_FALSE(played.empty());
    // The frame in which the replay began: the cheer has to start in that very frame, not
    // somewhere near it.
    const long now = scene.time().frameCount();
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [&](const PlayedSound& p) {
        return p.frame == now && p.clipName() == "goalCheer";
    })) << "the crowd cheers on over the replay";
    EXPECT_FALSE(audio->paused()) << "a replay keeps the game's sound";
    driver.frames(60);
    ASSERT_TRUE(replay->playing());

    // What the window does as it loses the focus: held keys let go, the sound holds.
    input->inject(InputEvent::focusLost());
    audio->pauseAll();
    const std::size_t playedBefore = played.size();
    const Still before = still();
    while (replay->playing())
        driver.frames(1);
    EXPECT_NEAR(replay->secondsShown(), replay->length(), 0.02) << "it ran to its end, unskipped";
    EXPECT_EQ(played.size(), playedBefore) << "nothing sounds while the window is in the background";
    EXPECT_TRUE(before == still());
    driver.frames(1);
    EXPECT_FALSE(scene.isSuspended());
    EXPECT_TRUE(audio->paused()) << "the end of the replay does not bring the sound back behind the window";
    audio->resumeAll();
    EXPECT_FALSE(audio->paused());
}

TEST_F(GoalReplayTest, PickupsOnThePitchShowAgainAsLookAlikesThatGoWithTheReplay) {
    keys::set(scene.settings(), keys::powerUpStatus, 0);       // power-ups on (stored inverted)
    keys::set(scene.settings(), keys::endlessToggleStatus, 1); // goals enough to find one with a pickup
    start();
    bool seen = false;
    // Not every goal has a pickup lying on the pitch in its last seconds, so up to 12 goals are
    // tried.
    for (int goal = 0; goal < 12 && !seen; ++goal) {
        untilReplay();
        const PoseRing& ring = replay->ring();
        // Where playback begins in the ring: with 300 frames kept and 200 played, at frame 100.
        const std::size_t first = ring.size() - replay->playbackFrames();
        // Starts at the frame count, which means "none found", and becomes the first playback
        // frame with a pickup in slot 0.
        std::size_t with = replay->playbackFrames();
        for (std::size_t i = 0; i < replay->playbackFrames() && with == replay->playbackFrames(); ++i)
            if (GoalReplay::pickupKind(ring.marks(first + i), 0) >= 0) with = i;
        // True when no frame has a pickup, and also when only the last one has, which leaves no
        // later frame to catch it in.
        if (with + 1 >= replay->playbackFrames()) {
            replay->skip();
            driver.frames(1);
            continue;
        }
        while (replay->playing() && std::floor(replay->playbackFrame()) < static_cast<double>(with))
            driver.frames(1);
        // Read again instead of using the frame searched for, since playback may already stand
        // further on.
        const auto shown = static_cast<std::size_t>(std::floor(replay->playbackFrame()));
        if (GoalReplay::pickupKind(ring.marks(first + shown), 0) < 0) continue; // taken meanwhile
        GameObject* lookAlike = scene.find("replayPickup");
        ASSERT_NE(lookAlike, nullptr);
        // Pickup poses follow those of the recorded objects in each frame: with N objects at 0 to
        // N-1, the first pickup is at index N.
        EXPECT_EQ(lookAlike->transform().position(),
                  ring.frame(first + shown)[replay->recorded().size()].position);
        EXPECT_EQ(lookAlike->getComponent<Collider3D>(), nullptr) << "it only shows";
        while (replay->playing())
            driver.frames(1);
        // The look-alike is only expected to be gone one frame after the replay has ended.
        driver.frames(1);
        EXPECT_EQ(scene.findIncludingInactive("replayPickup"), nullptr);
        seen = true;
    }
    EXPECT_TRUE(seen) << "no replay had a pickup on the pitch";
}

TEST_F(GoalReplayTest, AfterASceneReloadTheNextMatchIsRecordedAfresh) {
    start();
    untilReplay();
    // This test reloads without start(), so it has to clear the log's pointers itself. They stay
    // null afterwards, and nothing more is logged.
    log->ball = nullptr; // it goes with the reload
    log->m = nullptr;
    scene.requestReload(); // waits for the scene to run again: a suspended frame reloads nothing
    while (replay->playing())
        driver.frames(1);
    driver.frames(10);
    // The list stays empty after the reload until a match is started, which happens two lines
    // below.
    EXPECT_TRUE(replay->recorded().empty()) << "the old scene's objects are forgotten";
    // The old script went with its scene, so it is looked up again. The replay is a system of the
    // scene and stays valid across the reload.
    m = object(MainScript::kObjectName).getComponent<MainScript>();
    startLikeTheMenu(*m, MatchMode::CpuVsCpu);
    untilReplay();
    EXPECT_EQ(replay->recorded()[ballIndex()], &object("SoccerBall").transform());
    EXPECT_NE(replay->drawnWorld(object("SoccerBall").transform()), nullptr);
}

TEST_F(GoalReplayTest, TheNextKickOffsWhistleWaitsForTheEndOfTheReplay) {
    start();
    const auto whistles = [&] {
        const auto& played = *audio->record();
        return std::count_if(played.begin(), played.end(),
                             [](const PlayedSound& p) { return p.clipName() == "whistleShort"; });
    };
    untilReplay();
    const auto before = whistles();
    // 100 frames are about 1.7 s, well inside a replay of nearly 8 s.
    driver.frames(100);
    EXPECT_EQ(whistles(), before) << "not over the replay";
    while (replay->playing())
        driver.frames(1);
    // No further frame is run here: the whistle has to sound by the frame that ends the replay,
    // and only once.
    EXPECT_EQ(whistles(), before + 1) << "as play goes on";
}

} // namespace
} // namespace wb::testing
