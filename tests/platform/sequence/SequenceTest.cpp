// Timed sequences, driven by the headless clock: waits in game time and real time, names, and ownership.
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"

#include <gtest/gtest.h>
#include <memory>

using namespace wb;

namespace {

// Carries one sequence for each kind of wait the tests need. The sequences leave their traces in
// the public fields, so a test can tell how far one got without looking into the scheduler.
class Host : public Component {
public:
    // The shape of most of the game's sequences: set a flag, wait, set it back.
    Sequence flagChanger(double wait) {
        // Cleared before the first wait, so a test can see that the start itself ran this part
        // without a frame passing.
        flag = false;
        co_await seconds(wait);
        flag = true;
        finishedAt = time().time();
    }
    Sequence realWait(double wait) {
        co_await realSeconds(wait);
        realDone = true;
    }
    Sequence counter() {
        // Never ends by itself: it counts one at the start and one per frame until something stops
        // it.
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
    // One step on each side of the wait, so a full child adds 2 and a parent that finishes reaches
    // 2 + 2 + 1 = 5.
    Sequence child(int* steps) {
        ++*steps;
        co_await seconds(0.5);
        ++*steps;
    }
    Sequence parent(int* steps) {
        co_await child(steps);
        co_await child(steps);
        ++*steps;
    }
    Sequence stopsItself() {
        ++ticks;
        // The name has to match the one it was started under. The body still runs on from here to
        // its next wait, and there it ends for good.
        stopSequence("self");
        co_await nextFrame();
        ++ticks; // never reached
    }
    Sequence endOfFrameWait(std::vector<std::string>* into) {
        co_await endOfFrame();
        into->push_back("endOfFrame");
    }
    void lateUpdate() override {
        // Stays null except in the test of the end of the frame, so the other tests note nothing
        // here.
        if (order) order->push_back("lateUpdate");
    }
    Sequence waitFor(const bool* condition) {
        // The closure holds a plain pointer, so the caller's variable must live as long as the
        // wait.
        co_await until([condition] { return *condition; });
        untilDone = true;
    }
    bool flag = true;
    double finishedAt = -1;
    bool realDone = false;
    bool untilDone = false;
    int ticks = 0;
    std::vector<std::string>* order = nullptr;
};

struct SequenceFixture : ::testing::Test {
    Scene scene;
    Host* host = nullptr;
    // Built from the scene, so it has to be declared after it.
    HeadlessDriver driver{scene};
    void SetUp() override {
        scene.load([&](Scene& s) { host = &s.create("MainObj").addComponent<Host>(); });
    }
};

} // namespace

TEST_F(SequenceFixture, ASequenceRunsAtOnceToItsFirstWaitThenResumesOnTime) {
    host->startSequence("goalFlagChanger", host->flagChanger(5));
    EXPECT_FALSE(host->flag) << "runs synchronously up to the wait";
    driver.advance(4.9);
    EXPECT_FALSE(host->flag);
    driver.advance(0.2);
    EXPECT_TRUE(host->flag);
    // A wait can end only on a frame, so the finish may lie up to one frame of 1/60 s past the
    // five seconds.
    EXPECT_NEAR(host->finishedAt, 5.0, 1.0 / 60 + 1e-9);
    EXPECT_FALSE(host->isSequenceRunning("goalFlagChanger"));
}

TEST_F(SequenceFixture, GameTimeWaitsStretchWithTheTimeScaleAndFreezeAtZero) {
    struct Case {
        float scale;
        double realToFinish; // real seconds after which a 3 s game-time wait is over (or < 0: never)
    };
    // At scale 0.75 three seconds of game time take 3 / 0.75 = 4 real seconds. The checks below
    // look 0.05 s before and after that moment.
    for (const Case c : {Case{1.0f, 3.0}, Case{0.75f, 4.0}, Case{0.0f, -1}}) {
        host->flag = true;
        scene.time().setTimeScale(c.scale);
        host->startSequence("wait", host->flagChanger(3));
        if (c.realToFinish < 0) {
            driver.advance(60);
            EXPECT_FALSE(host->flag) << "at time scale 0 a game-time wait never ends";
            // The frozen wait would otherwise stay in the scheduler under this name.
            host->stopSequence("wait");
            continue;
        }
        driver.advance(c.realToFinish - 0.05);
        EXPECT_FALSE(host->flag) << "scale " << c.scale;
        driver.advance(0.1);
        EXPECT_TRUE(host->flag) << "scale " << c.scale;
    }
}

TEST_F(SequenceFixture, RealTimeWaitsRunWhileTheGameIsPaused) {
    scene.time().setTimeScale(0);
    host->startSequence("countdown", host->realWait(1.0));
    driver.advance(0.95);
    EXPECT_FALSE(host->realDone);
    driver.advance(0.1);
    EXPECT_TRUE(host->realDone);
}

TEST_F(SequenceFixture, StartingANameAgainAddsAnInstanceAndStoppingEndsThemAll) {
    host->startSequence("tick", host->counter());
    host->startSequence("tick", host->counter());
    EXPECT_EQ(scene.sequences().runningCount(host, "tick"), 2);
    EXPECT_EQ(host->ticks, 2);
    driver.frames(3);
    // Two instances counted once each at their start, then three frames added two each: 2 + 6 = 8.
    EXPECT_EQ(host->ticks, 8);
    host->stopSequence("tick");
    EXPECT_FALSE(host->isSequenceRunning("tick"));
    driver.frames(3);
    EXPECT_EQ(host->ticks, 8);
}

TEST_F(SequenceFixture, ASequenceCanStopItselfAndNeverResumes) {
    host->startSequence("self", host->stopsItself());
    driver.frames(5);
    EXPECT_EQ(host->ticks, 1);
    // A sequence that stopped itself must also leave the scheduler, not just stay silent.
    EXPECT_EQ(scene.sequences().size(), 0u);
}

TEST_F(SequenceFixture, AwaitingASequenceRunsItInside) {
    int steps = 0;
    host->startSequence("outer", host->parent(&steps));
    EXPECT_EQ(steps, 1);
    driver.advance(0.55);
    // The count goes from 1 to 3 in a single resume: the first child takes its last step, and the
    // second starts at once without waiting for another frame.
    EXPECT_EQ(steps, 3) << "the first child finished and the second began";
    driver.advance(0.5);
    EXPECT_EQ(steps, 5);
    EXPECT_FALSE(host->isSequenceRunning("outer"));
    // Stopping the outer one mid-child destroys the child with it.
    steps = 0;
    host->startSequence("outer", host->parent(&steps));
    host->stopSequence("outer");
    driver.advance(2);
    // Only the child's first step was taken. Had the child outlived its parent, it would have
    // added its second step within these two seconds.
    EXPECT_EQ(steps, 1);
}

TEST_F(SequenceFixture, DeactivationAndDestructionStopSequencesButDisablingDoesNot) {
    host->startSequence("tick", host->counter());
    host->setEnabled(false);
    driver.frames(2);
    // One count at the start and one for each of the two frames.
    EXPECT_EQ(host->ticks, 3) << "a disabled component's sequences keep running";
    host->setEnabled(true);
    host->gameObject().setActive(false);
    driver.frames(2);
    EXPECT_EQ(host->ticks, 3);
    EXPECT_FALSE(host->startSequence("tick", host->counter())) << "nothing starts on an inactive object";
    host->gameObject().setActive(true);
    EXPECT_FALSE(host->isSequenceRunning("tick")) << "reactivation does not bring them back";

    host->startSequence("wait", host->flagChanger(1));
    scene.destroy(host->gameObject());
    // The destruction takes effect at the end of this frame, so host must not be used after it.
    driver.frames(1);
    EXPECT_EQ(scene.sequences().size(), 0u);
}

TEST_F(SequenceFixture, EndOfFrameComesAfterLateUpdateAndPredicatesAreCheckedEachFrame) {
    std::vector<std::string> order;
    host->order = &order;
    host->startSequence("eof", host->endOfFrameWait(&order));
    driver.frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"lateUpdate", "endOfFrame"}));

    bool ready = false;
    host->startSequence("web", host->waitFor(&ready));
    driver.frames(10);
    EXPECT_FALSE(host->untilDone);
    ready = true;
    driver.frames(1);
    EXPECT_TRUE(host->untilDone);
}

// A closure written inside a co_await is destroyed twice by GCC 12: until() takes only predicates that own
// nothing, so that a second destruction cannot release anything.
template <class F>
concept WaitableWith = requires(F f) {
    // Checks only whether the call compiles, so the refusal shows in the build and no predicate is
    // run.
    until(std::move(f));
};
// A plain pointer owns nothing and is accepted, while the shared_ptr below is refused. The null
// pointer is never followed, because decltype does not run the closure.
static_assert(WaitableWith<decltype([p = static_cast<const bool*>(nullptr)] { return *p; })>);
static_assert(!WaitableWith<decltype([p = std::shared_ptr<bool>()] { return *p; })>);
