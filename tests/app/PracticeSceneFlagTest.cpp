// The practice pitch from the command line: --scene practice2d, its clashes, a headless run of it with keys
// pressed by name, and those key presses reaching the figures.
#include "app/CommandLine.h"
#include "app/PressPlayer.h"
#include "content/Practice2dScene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/time/HeadlessDriver.h"
#include "players/PlayerController.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace wb;

// Checks the --scene option at three depths: the argument lists the parser accepts and refuses,
// the built game run as a child process, and a scene loaded in the test itself. The child can be
// judged only by its output and exit status, so the last test presses the kick key in-process and
// reads the leg's hinge motor, whose speed changes sign between held and released.
TEST(SceneFlag, NamesTheFlatPracticePitchAndNothingElse) {
    const CommandLine cl = CommandLine::parse({"--headless", "--scene", "practice2d", "--frames", "60"});
    ASSERT_EQ(cl.error, "");
    EXPECT_EQ(cl.scene, "practice2d");
    EXPECT_EQ(CommandLine::parse({"--scene=practice2d", "--screenshot", "/tmp/x.png", "--frames", "2"}).error,
              "");
    // Without the flag the scene stays unset rather than taking a default name.
    EXPECT_FALSE(CommandLine::parse({}).scene);

    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--scene"}, "--scene needs a scene name: practice2d"},
        {{"--scene", "match"}, "--scene: \"match\" is not a scene of the game (practice2d)"},
        {{"--scene", "practice2d", "--headless", "--mode", "cpu-vs-cpu"},
         "--scene and --mode do not go together"},
        {{"--scene", "practice2d", "--store-dump"}, "--scene and --store-dump do not go together"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLine::parse(c.args).error, c.error) << c.args.back();
}

TEST(SceneFlag, TheGameRunsThePracticePitchHeadlessForItsFrames) {
    // popen captures standard output alone, so 2>&1 folds the error stream in for the search
    // below. At 60 frames a second the 90 frames last 1.5 s, past the last press at 1.2 s.
    const std::string cmd = std::string(WB_GAME_BINARY) +
                            " --headless --scene practice2d --frames 90 --data-dir /tmp/wb_practice_flag_test"
                            " --press 0.5:SpaceKey:down,1.0:SpaceKey:up,1.2:RightArrowKey 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p))
        out.append(buf.data(), n);
    const int st = pclose(p);
    // WEXITSTATUS has a meaning only after a normal exit, so an end by a signal stops the test
    // here.
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0) << out;
    EXPECT_EQ(out.find("no active button"), std::string::npos) << out; // the keys were taken by name
}

TEST(SceneFlag, AKeyPressedByNameReachesTheKicker) {
    Scene scene;
    scene.addSystem<InputSystem>();
    scene.load(content::practice2dSceneBuilder());
    HeadlessDriver driver(scene);
    driver.frames(60);
    auto* leg = scene.find("RightLeg")->getComponent<HingeJoint2D>();
    ASSERT_FLOAT_EQ(leg->motor().motorSpeed, -1100); // Red's leg at rest
    EXPECT_TRUE(PressPlayer::pressKey(scene, {0, "SpaceKey", PressScript::Action::Down}));
    // The press takes effect on the motor by the end of the next frame, so one is run before each
    // reading.
    driver.frames(1);
    EXPECT_FLOAT_EQ(leg->motor().motorSpeed, 1100);
    EXPECT_TRUE(PressPlayer::pressKey(scene, {0, "SpaceKey", PressScript::Action::Up}));
    driver.frames(1);
    EXPECT_FLOAT_EQ(leg->motor().motorSpeed, -1100);
    // pressKey refuses a button's name just as it refuses an unknown key.
    EXPECT_FALSE(PressPlayer::pressKey(scene, {0, "NoSuchKey", PressScript::Action::Click}));
    EXPECT_FALSE(PressPlayer::pressKey(scene, {0, "onePlayerButton", PressScript::Action::Click}));
}
