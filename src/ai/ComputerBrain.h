#pragma once
// What the computer brains of Player_AI and Player_AI2 share: one set of routines over a brain's record.
// A brain knows no tactics: it presses a side's one-button in a randomised rhythm (hold 0.1–0.4 s, pause
// 1–2.5 s), presses sooner while the ball is near the players it watches, and plays press sequences at a
// kick-off. Every press goes through the side one-button handlers of PlayerButtonControls, so a refused
// press is lost just like a finger's.
//
// A brain's record holds its flags, the names of its sequences and, as data, how it differs from the
// other brains: the side it presses, when its rhythm may hold, whether its rhythm reads the side again for
// the release, and whether it plays only in computer-against-computer matches. Its kick-off is a routine
// of its component, written from the shared steps below.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

#include <span>

namespace wb {

class MainScript;
class Transform;

class ComputerBrain : public Component {
public:
    /// Sequence names of a component's (first) brain.
    static constexpr const char* kStartDelay = "startDelay";
    static constexpr const char* kKickFunc = "kickFunc";
    static constexpr const char* kFirstKickFunc = "firstkickFunc";
    static constexpr const char* kCanKick2Changer = "canKick2Changer";
    static constexpr const char* kTurnNormalMode = "AI_TurnNormalMode";
    static constexpr const char* kFirstRedAttackNum = "defence_FirstRedAttackNum";

    /// m in the x–y plane: a player this close to the ball (the distance along the pitch ignored) makes
    /// the brain press sooner.
    static constexpr float kNearDistance = 5.5f;
    /// A player at this position is near a ball at that one (x–y plane only).
    static bool isNear(const Transform* player, const Transform* ball);

    bool cpuFlag = false;                  // copy of MainScript::cpuMode, every frame
    bool canJumpNow_ExternalFactor = true; // the rhythm may hold
    Transform* ballPoint = nullptr;        // the ball the brains follow, every frame
    Transform* p1 = nullptr;               // the four figures, named by the component
    Transform* p2 = nullptr;
    Transform* p3 = nullptr;
    Transform* p4 = nullptr;
    MainScript* m = nullptr; // "MainObj"

    void start() override;
    void update() override;

protected:
    enum class Press { None, Blue, Red };

    /// The names a brain's sequences run under.
    struct Names {
        const char* startDelay;
        const char* kick;
        const char* changer;
        const char* firstKick;
        const char* turnNormal;
        const char* firstRedAttack;
    };
    static const Names kNames; // a component's first brain's: kStartDelay, kKickFunc, …

    /// How a brain differs from the others, as data.
    struct Policy {
        Transform* ComputerBrain::*wokenBy[2];  // the figures whose nearness to the ball wakes it
        Press offline;                          // the side it presses offline
        bool onlineNeedsVerified = false;       // online it presses only on a verified connection
        bool onlineStopsWhenDecided = false;    // online it presses nothing once the match is decided
        bool cupRhythmStopsWhenDecided = false; // offline in a cup its rhythm holds only until it is decided
        bool releaseReadsSideAgain = false;     // the rhythm's release reads the side anew, not the held one
        bool cpuVsCpuOnly = false;              // it plays only in computer-against-computer matches
    };

    struct Brain {
        // its flags, on its component
        bool* canKick;       // the rhythm may start a press
        bool* canKick2;      // a press for a near ball is allowed
        bool* startWaitFlag; // waiting for the kick-off to end: no regular play
        const Names& names;
        const Policy& policy;
    };
    /// The objects the brains follow: the ball and the four figures (p1 to p4).
    struct Watched {
        const char* ball;
        const char* figures[4];
    };

    /// `brains` think in this order every frame; they and `watched` must outlive the component.
    ComputerBrain(const Watched& watched, std::span<const Brain> brains)
        : watched_(watched), brains_(brains) {}

    // ---- one brain's routines ----
    Sequence kickFunc(const Brain& b);
    Sequence firstkickFunc(const Brain& b);
    /// Regular play after `wait`, with a single first kick now (only in matches the brain plays).
    Sequence AI_TurnNormalMode(const Brain& b, double wait);
    Sequence defence_FirstRedAttackNum(const Brain& b);
    Sequence canKick2Changer(const Brain& b);
    /// The first touch of a kick-off: regular play about 2.9 s later.
    void handOver(const Brain& b);
    /// Stops the brain's kick-off and hand-over routines (a running rhythm press or nearness timer is left
    /// to finish).
    void stopKickOff(const Brain& b);
    /// All its flags up again: waiting for a kick-off.
    static void rearm(const Brain& b);

    // ---- the steps of a kick-off ----
    /// Two presses of a side: a tap released at the end of the frame (of the next frame with
    /// `oneFrameLater`), 0.5 s, then a hold of 1 s that is left held.
    Sequence kickOffPresses(Press side, bool oneFrameLater);

    // ---- sides and presses ----
    /// The side a brain presses now, or None.
    Press side(const Brain& b) const;
    void hold(Press side);
    void release(Press side);

private:
    /// Regular play of one brain for this frame: a ball near the figures that wake it interrupts the
    /// rhythm with a fresh press.
    void tick(const Brain& b);
    /// Offline the rhythm holds only in a normal or cup match and not in the pause after a goal.
    bool offlineRhythmMayHold(const Brain& b) const;

    Watched watched_;
    std::span<const Brain> brains_;
};

} // namespace wb
