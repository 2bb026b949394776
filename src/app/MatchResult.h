#pragma once
// What the headless match runner learns from one match. Plain values, so that two runs of the same seed
// can be compared field by field.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wb {

enum class TeamSide { Blue, Red };

/// "blue" or "red".
inline const char* teamSideName(TeamSide side) {
    return side == TeamSide::Blue ? "blue" : "red";
}

struct GoalRecord {
    double time = 0; // s of game time since the match started
    TeamSide scorer = TeamSide::Blue;
    std::string lastHitSide; // powerUps_::lastHit at the goal: "blue", "red" or empty
    std::string lastHitTag;  // ballStart::balllastHitTagName at the goal (a body part's tag, "ground", …)
    // The last figure that touched the ball since the kick-off (ground, posts and walls do not count).
    int lastFigure = -1;             // index into MatchResult::kFigures; -1: no figure touched it
    std::string lastFigurePart;      // its part: "torso", "Head_jnt", "LowerLeg_Right_jnt", …
    double sinceLastFigureTouch = 0; // s of game time from that touch to the goal

    bool operator==(const GoalRecord&) const = default;
};

/// One kick of a penalty shoot-out as it ended.
struct KickRecord {
    double time = 0; // s of game time since the shoot-out started
    TeamSide taker = TeamSide::Blue;
    std::string end; // "goal", "out" or "stopped"

    bool operator==(const KickRecord&) const = default;
};

struct FallRecord {
    double time = 0;   // s of game time since the match started, when the figure leant past 45°
    double length = 0; // s until it stood again (or was put back on its mark, or the match ended)

    bool operator==(const FallRecord&) const = default;
};

struct MatchResult {
    /// The four figures in this order everywhere: Blue keeper, Blue striker, Red keeper, Red striker.
    static constexpr std::array<const char*, 4> kFigures{"BluePlayer1", "BluePlayer2", "RedPlayer1",
                                                         "RedPlayer2"};

    /// The side of figure i (0 and 1 are Blue's).
    static TeamSide sideOf(int figure) { return figure < 2 ? TeamSide::Blue : TeamSide::Red; }

    int index = 0;                    // position in the run, from 0
    std::uint64_t seed = 0;           // the seed of this match's random source
    bool finished = false;            // decided (the win hand-over ran) before the game-time limit
    TeamSide winner = TeamSide::Blue; // meaningful only when finished
    int blueScore = 0;
    int redScore = 0;
    double length = 0; // s of game time from the start to the end (or to the limit)
    std::vector<GoalRecord> goals;
    int outs = 0;
    std::array<double, 4> uprightFraction{}; // share of frames each figure stood upright, 0..1
    double maxBallSpeed = 0;                 // m/s
    /// Per figure, its falls: leaning past 45° until it stood again, or was put back on its mark; a fall
    /// still lasting at the end counts up to the end.
    std::array<std::vector<FallRecord>, 4> falls;
    std::array<int, 2> presses{}; // Blue, Red: holds that raised a leg (the button's presses that counted)
    // s of game time in the sequences that stop play: a goal's (to the next kick-off or the end), an out's,
    // and a kick-off's (the ball held and blinking).
    double goalSequenceTime = 0;
    double outSequenceTime = 0;
    double kickOffTime = 0;
    int physicsResets = 0;         // PhysicsWorld3D::faultCount: bodies reset after going non-finite
    int bodiesOutside = 0;         // times a body left the world's box (or lost a finite pose)
    long frames = 0;               // frames simulated, from the start to the end
    std::vector<KickRecord> kicks; // a shoot-out's kicks in order; empty for a match
    int replays = 0;               // goal replays shown (the replays toggle on)
    double replaySeconds = 0;      // s of real time they showed for; no game time passes meanwhile

    int faults() const { return physicsResets + bodiesOutside; }
    bool operator==(const MatchResult&) const = default;
};

} // namespace wb
