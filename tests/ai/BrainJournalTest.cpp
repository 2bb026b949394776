// Both computer brains played through the same scripted minutes of a bare match: the ball and "Top" on
// fixed paths in and out of the players' reach, kick-offs from either side, first touches, goal pauses and
// a decided match, offline, in a cup and online from either side. Every side press and every change of a
// brain's flags goes into a journal, frame by frame; its digest was recorded from the brains as they play,
// so a reshaping of their code that changes a single press or a single frame shows here.
// On a mismatch the journal is printed: compare it with the one the recorded code writes.

#include "ai/AiFixture.h"
#include "ai/Player_AI.h"
#include "ai/Player_AI2.h"
#include "platform/digest/Md5.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace wb::test {
namespace {

struct Setting {
    const char* name;
    int multiplayer, currentSide, tournament;
    bool verified, cpuVsCpu;
    bool sideChanges = false; // the human's side changes every few seconds, in a hold now and then
};

const Setting kSettings[] = {
    {"offline", 0, 0, 0, false, false},
    {"offline, a stored side", 0, 1, 0, false, false},
    {"offline cup", 0, 0, 1, false, false},
    {"offline, no rhythm", 0, 0, 2, false, false},
    {"computer match", 0, 0, 0, false, true},
    {"computer match, cup", 0, 1, 1, false, true},
    {"online Red", 1, 0, 0, true, false},
    {"online Blue", 1, 1, 0, true, false},
    {"online, unverified", 1, 1, 0, false, false},
    {"another mode", 2, 0, 0, true, false},
    {"online, sides changing", 1, 0, 0, true, false, true},
};

constexpr double kKickOffEvery = 11.0; // s
constexpr int kKickOffs = 4;
constexpr double kDecidedFrom = 38.0;  // s: the match is over from here on
constexpr long kSideChangeEvery = 223; // frames

/// What the script does to a brain, whichever of the two it is.
struct BrainHooks {
    std::function<void()> kickOff;    // the match controller's reset and kick-off routines
    std::function<void()> firstTouch; // the ball's first touch: the kick-off routines stop, hand-over
    std::function<void(bool)> mayJump;
    std::function<std::string()> flags;
};

/// The ball's and "Top"'s paths: each swings through the players' reach (x and y only count) and out.
Vec3 ballAt(double t) {
    return {static_cast<float>(4 * std::sin(0.3 * t)), static_cast<float>(3 + 5 * std::sin(0.7 * t)), 0};
}
Vec3 topAt(double t) {
    return {static_cast<float>(3 * std::cos(0.4 * t)), static_cast<float>(3 + 5 * std::cos(0.5 * t)), 0};
}

std::string play(AiMatch& g, const Setting& s, GameObject& top, const BrainHooks& brain) {
    g.playing(s.cpuVsCpu);
    g.set(keys::isMultiplayer, s.multiplayer);
    g.set(keys::currentSide, s.currentSide);
    g.set(keys::isThisTournamentMatch, s.tournament);
    g.set(keys::netStatus, s.verified ? "NetVerified" : "NetUnverified");
    std::ostringstream journal;
    std::string lastFlags;
    std::size_t pressesSeen = 0;
    const long frames = std::lround(kKickOffEvery * kKickOffs / AiMatch::kFrame);
    for (long f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) * AiMatch::kFrame;
        const long kickOffFrame = std::lround(kKickOffEvery / AiMatch::kFrame);
        const long sinceKickOff = f % kickOffFrame;
        const long kickOff = f / kickOffFrame;
        if (sinceKickOff == 0) {
            g.main->sira_Red = kickOff % 2 == 0;
            brain.kickOff();
        }
        // Every other kick-off is cut short by a touch; a goal pause in each of the others.
        if (kickOff % 2 == 1 && sinceKickOff == 80) brain.firstTouch();
        if (kickOff % 2 == 0 && sinceKickOff == 400) brain.mayJump(false);
        if (kickOff % 2 == 0 && sinceKickOff == 493) brain.mayJump(true);
        g.main->macBittimi = t >= kDecidedFrom;
        if (s.sideChanges && f % kSideChangeEvery == kSideChangeEvery - 1)
            g.set(keys::currentSide, 1 - keys::get(g.scene.settings(), keys::currentSide));
        g.ball->transform().setPosition(ballAt(t));
        top.transform().setPosition(topAt(t));
        g.driver.frames(1);
        for (; pressesSeen < g.buttons->journal.size(); ++pressesSeen)
            journal << f << ' ' << g.buttons->journal[pressesSeen].what << '\n';
        if (const std::string now = brain.flags(); now != lastFlags) {
            journal << f << " flags " << now << '\n';
            lastFlags = now;
        }
    }
    return journal.str();
}

std::string bits(std::initializer_list<bool> flags) {
    std::string out;
    for (bool b : flags)
        out += b ? '1' : '0';
    return out;
}

std::string matchBrainJournal(const Setting& s) {
    AiMatch g(11);
    GameObject& top = g.scene.create(Player_AI2::kBallName); // means nothing to this brain
    Player_AI& ai = *g.ai;
    const BrainHooks hooks{
        [&] {
            ai.resetVariables();
            ai.startSequence(Player_AI::kStartDelay, ai.startDelay(10));
            ai.startSequence(Player_AI::kStartDelay_, ai.startDelay_(10));
        },
        [&] {
            ai.stopSequence(Player_AI::kStartDelay);
            ai.stopSequence(Player_AI::kStartDelay_);
            ai.defence_FirstRedAttack();
            ai.defence_FirstRedAttack_();
        },
        [&](bool may) { ai.canJumpNow_ExternalFactor = may; },
        [&] {
            return bits({ai.cpuFlag, ai.canKick, ai.canKick2, ai.startWaitFlag, ai.canKick_, ai.canKick2_,
                         ai.startWaitFlag_, ai.canJumpNow_ExternalFactor});
        },
    };
    return play(g, s, top, hooks);
}

std::string blueBrainJournal(const Setting& s) {
    AiMatch g(11);
    g.scene.find(Player_AI::kObjectName)->setActive(false); // this run hears the Blue brain only
    GameObject& top = g.scene.create(Player_AI2::kBallName);
    Player_AI2& ai = g.scene.create("Brain2").addComponent<Player_AI2>();
    g.driver.frames(1);
    const BrainHooks hooks{
        [&] {
            ai.resetVariables();
            ai.startSequence(Player_AI2::kStartDelay, ai.startDelay(10));
        },
        [&] {
            ai.stopSequence(Player_AI2::kStartDelay);
            ai.defence_FirstRedAttack();
        },
        [&](bool may) { ai.canJumpNow_ExternalFactor = may; },
        [&] {
            return bits(
                {ai.cpuFlag, ai.canKick, ai.canKick2, ai.startWaitFlag, ai.canJumpNow_ExternalFactor});
        },
    };
    return play(g, s, top, hooks);
}

struct Recorded {
    const char* setting;
    const char* matchBrain; // digest of the journal of Player_AI's two brains
    const char* blueBrain;  // of Player_AI2's
};

// Recorded from the brains before their routines were shared.
const Recorded kRecorded[] = {
    {"offline", "2f792b7db27f4942476e00ddcaae24f7", "93c8b69c86848990002742b879bdddc9"},
    {"offline, a stored side", "2f792b7db27f4942476e00ddcaae24f7", "93c8b69c86848990002742b879bdddc9"},
    {"offline cup", "2f792b7db27f4942476e00ddcaae24f7", "a90ed337b6531e7238178b8ff7c20a52"},
    {"offline, no rhythm", "d7db15649d1a49e298c843c73268b31a", "f0140cc3046618dfd97812f40b2b02bc"},
    {"computer match", "472e8b9bdbdea30d25a35a492037a99d", "93c8b69c86848990002742b879bdddc9"},
    {"computer match, cup", "472e8b9bdbdea30d25a35a492037a99d", "a90ed337b6531e7238178b8ff7c20a52"},
    {"online Red", "e54a53f24aa270445ad386c733bff1b8", "fe5ac00c91fecb57747c5cfc3d732349"},
    {"online Blue", "3e9d901236645746879a40ebe769b295", "454836aa8e540cec22a4a3f804787223"},
    {"online, unverified", "f23c21709a0943b5ebe2bd6ebad3af97", "454836aa8e540cec22a4a3f804787223"},
    {"another mode", "438fd6f2a44aeca6196b1af5a1a3cb7b", "6002276274e1cde0eb697b7cb2a5a03e"},
    {"online, sides changing", "b65185fcf3242d0d3e704b119997baac", "870184a3ea40748f731aab3e18ad11f7"},
};

TEST(BrainJournal, BothBrainsPressAsRecordedInEverySetting) {
    static_assert(std::size(kRecorded) == std::size(kSettings));
    for (std::size_t i = 0; i < std::size(kSettings); ++i) {
        const Setting& s = kSettings[i];
        ASSERT_STREQ(kRecorded[i].setting, s.name);
        const std::string match = matchBrainJournal(s);
        const std::string blue = blueBrainJournal(s);
        EXPECT_EQ(md5Hex(match), kRecorded[i].matchBrain) << s.name << ", the match brains:\n" << match;
        EXPECT_EQ(md5Hex(blue), kRecorded[i].blueBrain) << s.name << ", the Blue brain:\n" << blue;
    }
}

} // namespace
} // namespace wb::test
