// What the match runner's probe reads off a scene: how far a figure leans, which frames it stands, and
// which bodies leave the world. Small scenes of a few objects, no match.
#include "app/MatchProbe.h"

#include "app/BallTouches.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/time/HeadlessDriver.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace wb;

namespace {

// The axis must have unit length, or the result is not a pure rotation; glm takes the angle in
// radians.
Quat turned(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

} // namespace

TEST(MatchProbe, LeanIsTheAngleOfTheUpAxisFromTheVerticalWhicheverWayItFalls) {
    // Quat takes w first, so (1, 0, 0, 0) is no turn at all. In the last case the right-hand
    // factor acts first: the up axis tips by 50 degrees, and the 70 degree turn about the vertical
    // then swings it round without changing that angle.
    struct Case {
        const char* what;
        Quat rotation;
        float lean;
    } cases[] = {
        {"standing", Quat(1, 0, 0, 0), 0},
        {"forward along the pitch", turned(30, {1, 0, 0}), 30},
        {"backward", turned(-44, {1, 0, 0}), 44},
        {"sideways", turned(90, {0, 0, 1}), 90},
        {"turned about the vertical only", turned(120, {0, 1, 0}), 0},
        {"upside down", turned(180, {1, 0, 0}), 180},
        {"turned and leaning", turned(70, {0, 1, 0}) * turned(50, {1, 0, 0}), 50},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MatchProbe::leanDegrees(c.rotation), c.lean, 0.01f) << c.what;
}

TEST(MatchProbe, TheWorldBoxHoldsThePitchAndNothingNonFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The cases close in on each limit from both sides: 3.5 in x, 14.5 in z, and -1 to 12.5 in y.
    // A NaN compares false with every limit, so a plain "beyond the limit" test would take it for
    // inside; it has to count as outside.
    struct Case {
        Vec3 p;
        bool outside;
    } cases[] = {
        {{0, 0.2f, 0}, false},       {{3.5f, 12.5f, -14.5f}, false},
        {{-3.5f, -1, 14.5f}, false}, {{0, 0, 14.6f}, true},
        {{0, 0, -14.6f}, true},      {{3.6f, 1, 0}, true},
        {{-3.6f, 1, 0}, true},       {{0, -1.1f, 0}, true},
        {{0, 12.6f, 0}, true},       {{nan, 1, 0}, true},
        {{0, inf, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchProbe::isOutsideWorld(c.p), c.outside) << c.p.x << ", " << c.p.y << ", " << c.p.z;
}

namespace {

/// The four figures as bare objects, turned by hand, and a probe watching them.
struct MatchProbeFigures : ::testing::Test {
    // Members are built in the order they are declared, so the scene has to come first: the probe
    // and the driver both refer to it.
    Scene scene;
    std::array<GameObject*, 4> figures{};
    MatchProbe& probe = scene.addSystem<MatchProbe>();
    HeadlessDriver driver{scene};
    MatchProbeFigures() {
        // Taking the names from kFigures gives an object the same index here as in the result's
        // per-figure arrays.
        for (std::size_t i = 0; i < figures.size(); ++i)
            figures[i] = &scene.create(MatchResult::kFigures[i]);
    }
};

} // namespace

TEST_F(MatchProbeFigures, CountsTheFramesEachFigureStandsUpright) {
    driver.frames(5); // before begin: not counted
    probe.begin(scene);

    // Of the 40 frames counted, figures 1 and 3 stand only for these first 10, which gives 10 / 40
    // = 0.25. Figure 2 at 44 degrees stays under the 45 degree limit and keeps its full fraction.
    driver.frames(10);
    figures[1]->transform().setRotation(turned(60, {1, 0, 0}));  // fallen forward
    figures[2]->transform().setRotation(turned(-44, {1, 0, 0})); // leaning, but still standing
    figures[3]->transform().setRotation(turned(46, {0, 0, 1}));  // just past the limit, sideways
    driver.frames(30);

    const MatchResult r = probe.result();
    EXPECT_EQ(r.frames, 40);
    EXPECT_DOUBLE_EQ(r.uprightFraction[0], 1.0);
    EXPECT_DOUBLE_EQ(r.uprightFraction[1], 0.25);
    EXPECT_DOUBLE_EQ(r.uprightFraction[2], 1.0);
    EXPECT_DOUBLE_EQ(r.uprightFraction[3], 0.25);
    EXPECT_NEAR(r.length, 40 * HeadlessDriver::kFrameSeconds, 1e-9);
}

// Times count from begin, and a turn made between frames shows in the next one. The first fall is
// set after frame 10, so it runs from frame 11 to frame 41, where the figure stands again: 30
// frames, half a second. The second is set after frame 50 and starts at frame 51; the run stops at
// frame 62, so its length is 11 frames although 12 were driven.
TEST_F(MatchProbeFigures, TimesEachFallFromLeaningPast45DegreesUntilTheFigureStandsAgain) {
    probe.begin(scene);

    driver.frames(10);
    figures[0]->transform().setRotation(turned(50, {1, 0, 0}));
    driver.frames(30); // half a second down
    figures[0]->transform().setRotation(turned(20, {1, 0, 0}));
    driver.frames(10);
    figures[0]->transform().setRotation(turned(-80, {1, 0, 0})); // the other way, until the end
    figures[3]->transform().setRotation(turned(44, {1, 0, 0}));  // leaning, never fallen
    driver.frames(12);

    const MatchResult r = probe.result();
    // This has to stop the test on failure, because the lines below index both falls.
    ASSERT_EQ(r.falls[0].size(), 2u);
    EXPECT_NEAR(r.falls[0][0].time, 11 * HeadlessDriver::kFrameSeconds, 1e-9)
        << "the first frame it shows fallen";
    EXPECT_NEAR(r.falls[0][0].length, 0.5, 1e-9);
    EXPECT_NEAR(r.falls[0][1].time, 51 * HeadlessDriver::kFrameSeconds, 1e-9);
    EXPECT_NEAR(r.falls[0][1].length, 11 * HeadlessDriver::kFrameSeconds, 1e-9)
        << "a fall still lasting counts from its first frame down to the last frame";
    EXPECT_TRUE(r.falls[1].empty());
    EXPECT_TRUE(r.falls[3].empty());
}

// A figure's own prefix, such as BluePlayer1, is cut from the object's name. When nothing remains
// the part is the torso, and a name without the prefix stays whole, as does that of an object that
// belongs to no figure (-1).
TEST(MatchProbe, TheBallHearsWhichFigureAndPartTouchedItAndNothingElse) {
    struct Case {
        const char* tag;
        const char* object;
        int figure;
        const char* part;
    } cases[] = {
        {"player1_1", "BluePlayer1LowerLeg_Right_jnt", 0, "LowerLeg_Right_jnt"},
        {"player1_2", "BluePlayer2", 1, "torso"},
        {"player2_1", "Head_jnt", 2, "Head_jnt"},
        {"player2_2", "RedPlayer2Spine_jnt", 3, "Spine_jnt"},
        {"Ground", "Ground", -1, "Ground"},
        {"kaleDirekUst", "crossbar", -1, "crossbar"},
    };
    for (const Case& c : cases) {
        // The index found from the tag is passed on, so a wrong figure can also show up as a wrong
        // part name.
        const int figure = BallTouches::figureOfTag(c.tag);
        EXPECT_EQ(figure, c.figure) << c.tag;
        EXPECT_EQ(BallTouches::partName(c.object, figure), c.part) << c.object;
    }
}

TEST(MatchProbe, CountsEachTimeABodyLeavesTheWorldAndForgetsDestroyedBodies) {
    Scene scene;
    scene.addSystem<PhysicsWorld3D>();
    GameObject& stray = scene.create("stray");
    Rigidbody3D& body = stray.addComponent<Rigidbody3D>();
    // With gravity on, the bodies would sink towards the box's lower limit by themselves; without
    // it only the moves below can take one out.
    body.setUseGravity(false);
    GameObject& doomed = scene.create("doomed");
    doomed.addComponent<Rigidbody3D>().setUseGravity(false);
    MatchProbe& probe = scene.addSystem<MatchProbe>();
    HeadlessDriver driver(scene);
    driver.frames(1);
    probe.begin(scene);

    driver.frames(10);
    EXPECT_EQ(probe.result().bodiesOutside, 0);
    body.setPosition({0, 1, 20}); // through the goal end
    driver.frames(10);
    EXPECT_EQ(probe.result().bodiesOutside, 1) << "one excursion, however many steps it lasts";
    // Coming back inside ends the excursion, so the next exit counts as a new one; the frames
    // driven here let the probe see the body inside.
    body.setPosition({0, 1, 0});
    driver.frames(3);
    body.setPosition({0, -5, 0}); // through the floor
    driver.frames(3);
    EXPECT_EQ(probe.result().bodiesOutside, 2);
    // The two excursions are the only faults in this scene, so the total equals their count.
    EXPECT_EQ(probe.result().faults(), 2);

    // The body is destroyed while inside the box, so its removal must not raise the count either.
    scene.destroy(doomed);
    driver.frames(10); // the probe must not read the destroyed body again
    EXPECT_EQ(probe.result().bodiesOutside, 2);
}
