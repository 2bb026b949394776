#pragma once
// A bare match for the computer players: the match controller, the kick buttons with a journal of every
// side press the computer makes, the brains on "PluginDeposu", four bodiless figures on their kick-off
// marks and a ball that the test places by hand. Time moves with the headless driver.

#include "ai/Player_AI.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "players/PlayerButtonControls.h"
#include "players/PlayerController2.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace wb::test {

/// One call of a side one-button handler: "Blue hold", "Red release", … at a game time.
struct SidePress {
    double t;
    std::string what;
};

class RecordingButtonControls : public PlayerButtonControls {
public:
    std::vector<SidePress> journal;
    void twoplayersBlue_onebuttonmodeKickHold() override {
        note("Blue hold");
        PlayerButtonControls::twoplayersBlue_onebuttonmodeKickHold();
    }
    void twoplayersBlue_onebuttonmodeKickRelease() override {
        note("Blue release");
        PlayerButtonControls::twoplayersBlue_onebuttonmodeKickRelease();
    }
    void twoplayersRed_onebuttonmodeKickHold() override {
        note("Red hold");
        PlayerButtonControls::twoplayersRed_onebuttonmodeKickHold();
    }
    void twoplayersRed_onebuttonmodeKickRelease() override {
        note("Red release");
        PlayerButtonControls::twoplayersRed_onebuttonmodeKickRelease();
    }

    std::vector<double> times(const std::string& what, double from = 0, double to = 1e9) const {
        std::vector<double> out;
        for (const SidePress& p : journal)
            if (p.what == what && p.t >= from && p.t < to) out.push_back(p.t);
        return out;
    }
    int count(const std::string& what, double from = 0, double to = 1e9) const {
        return static_cast<int>(times(what, from, to).size());
    }

private:
    void note(const char* what) { journal.push_back({time().time(), what}); }
};

/// The bare match; AiFixture is a test that holds one, and a test may build more (other seeds).
class AiMatch {
public:
    static constexpr double kFrame = HeadlessDriver::kFrameSeconds;
    /// A ball this high is near nobody; one on the ground is near every player (only x and y count).
    static constexpr Vec3 kBallFar{0, 12, 0};
    static constexpr Vec3 kBallNear{0, 0.5f, 9};

    explicit AiMatch(std::uint64_t seed = 7) {
        scene.random().setSeed(seed);
        main = &scene.create(MainScript::kObjectName).addComponent<MainScript>();
        buttons = &scene.create(PlayerButtonControls::kObjectName).addComponent<RecordingButtonControls>();
        ai = &scene.create(Player_AI::kObjectName).addComponent<Player_AI>();
        ball = &scene.create("SoccerBall");
        ball->transform().setPosition(kBallFar);
        for (auto [name, z] : {std::pair{"BluePlayer1", -7.36f}, std::pair{"BluePlayer2", -3.0f},
                               std::pair{"RedPlayer1", 7.36f}, std::pair{"RedPlayer2", 3.0f}}) {
            GameObject& f = scene.create(name);
            f.transform().setPosition({0, 0.36f, z});
            f.addComponent<PlayerController2>();
        }
        driver.frames(1); // every start has run: from here on the test sets the match up
    }

    /// A single-player (or, with cpuVsCpu, computer-against-computer) match in play.
    void playing(bool cpuVsCpu = false) {
        main->cpuMode = true;
        main->_1player = !cpuVsCpu;
        main->_cpuvscpumode = cpuVsCpu;
        main->canGoal = true;
    }
    void set(keys::IntKey key, int value) { keys::set(scene.settings(), key, value); }
    void set(keys::TextKey key, const char* value) { keys::set(scene.settings(), key, value); }
    double now() const { return scene.time().time(); }
    void run(double seconds) { driver.advanceGameTime(seconds); }
    PlayerController2& figure(const char* name) {
        return *scene.find(name)->getComponent<PlayerController2>();
    }
    /// Regular play at once, as after a kick-off: both brains stop waiting.
    void regularPlay() {
        ai->startWaitFlag = false;
        ai->startWaitFlag_ = false;
    }
    /// The gaps between consecutive entries.
    static std::vector<double> gaps(const std::vector<double>& t) {
        std::vector<double> out;
        for (std::size_t i = 1; i < t.size(); ++i)
            out.push_back(t[i] - t[i - 1]);
        return out;
    }

    Scene scene;
    HeadlessDriver driver{scene};
    MainScript* main = nullptr;
    RecordingButtonControls* buttons = nullptr;
    Player_AI* ai = nullptr;
    GameObject* ball = nullptr;
};

class AiFixture : public ::testing::Test, public AiMatch {};

} // namespace wb::test
