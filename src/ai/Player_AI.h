#pragma once
// The computer opponent on "PluginDeposu". It knows no tactics: it presses a side's one-button in a
// randomised rhythm (hold 0.1–0.4 s, pause 1–2.5 s), presses sooner while the ball is near, and plays fixed
// press sequences at each kick-off. The bodies turn the presses into jumps and kicks.
//
// Two brains with separate state. The first plays the computer's side in every match with `cpuMode`
// (single player, online, computer against computer); the second (names ending in "_") plays only in
// computer-against-computer matches. Every press goes through the side one-button handlers of
// PlayerButtonControls, so a refused press is lost just like a finger's.
//
// Which side the rhythm presses: offline the first brain presses Red and the second Blue; online (verified
// connection) the side the human does not hold; otherwise nothing.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

namespace wb {

class MainScript;
class PlayerButtonControls;
class Transform;

class Player_AI : public Component {
public:
    static constexpr const char* kObjectName = "PluginDeposu";

    /// Sequence names. The ball stops the kick-off routines by name on the first touch after a kick-off.
    static constexpr const char* kStartDelay = "startDelay";
    static constexpr const char* kStartDelay_ = "startDelay_";
    static constexpr const char* kKickFunc = "kickFunc";
    static constexpr const char* kKickFunc_ = "kickFunc_";
    static constexpr const char* kFirstKickFunc = "firstkickFunc";
    static constexpr const char* kFirstKickFunc_ = "firstkickFunc_";
    static constexpr const char* kCanKick2Changer = "canKick2Changer";
    static constexpr const char* kCanKick2Changer_ = "canKick2Changer_";
    static constexpr const char* kTurnNormalMode = "AI_TurnNormalMode";
    static constexpr const char* kTurnNormalMode_ = "AI_TurnNormalMode_";
    static constexpr const char* kFirstRedAttackNum = "defence_FirstRedAttackNum";
    static constexpr const char* kFirstRedAttackNum_ = "defence_FirstRedAttackNum_";

    /// m in the x–y plane: a player this close to the ball (the distance along the pitch ignored) makes
    /// the brain press sooner.
    static constexpr float kNearDistance = 5.5f;

    bool cpuFlag = false;                             // copy of MainScript::cpuMode, every frame
    bool canKick = true, canKick_ = true;             // the rhythm may start a press (first, second brain)
    bool canKick2 = true, canKick2_ = true;           // a press for a near ball is allowed
    bool startWaitFlag = true, startWaitFlag_ = true; // waiting for the kick-off to end: no regular play
    bool canJumpNow_ExternalFactor = true; // false for 1.55 s after a goal: the rhythm holds nothing
    Transform* ballPoint = nullptr;        // "SoccerBall", every frame
    Transform* p1 = nullptr;               // "BluePlayer2"
    Transform* p2 = nullptr;               // "BluePlayer1"
    Transform* p3 = nullptr;               // "RedPlayer2"
    Transform* p4 = nullptr;               // "RedPlayer1"
    MainScript* m = nullptr;               // "MainObj"

    /// Before each kick-off and when a match is left: stops the kick-off and hand-over routines, drops
    /// every raised leg and sends both brains back to waiting.
    void resetVariables();

    /// First touch of the ball at a kick-off: hands over from the kick-off routine to regular play about
    /// 2.9 s later. Virtual so that tests can listen in.
    virtual void defence_FirstRedAttack();
    virtual void defence_FirstRedAttack_();

    /// The kick-off routines, started by name by the match controller right after resetVariables (the
    /// argument is not read).
    Sequence startDelay(float t);
    Sequence startDelay_(float t);

    /// A player at this position is near a ball at that one (x–y plane only).
    static bool isNear(const Transform* player, const Transform* ball);

    void awake() override;
    void start() override;
    void update() override;

private:
    enum class Press { None, Blue, Red };

    /// What tells the two brains apart, as data: the side each presses offline, its flags, the names of
    /// its sequences, and whether it plays only in computer-against-computer matches.
    struct Brain {
        Press offline;
        bool Player_AI::*canKick;
        bool Player_AI::*canKick2;
        bool Player_AI::*startWaitFlag;
        const char* kickName;
        const char* changerName;
        const char* firstKickName;
        const char* turnNormalName;
        bool cpuVsCpuOnly;
    };
    static const Brain kFirstBrain;
    static const Brain kSecondBrain;

    // ---- one brain's routines, for either brain ----
    Sequence kickFunc(const Brain& b);
    Sequence firstkickFunc(const Brain& b);
    Sequence AI_TurnNormalMode(const Brain& b);
    Sequence defence_FirstRedAttackNum(const Brain& b);
    Sequence canKick2Changer(const Brain& b);
    /// Regular play of one brain for this frame: a near ball interrupts the rhythm with a fresh press.
    void brainTick(const Brain& b, bool playersNear);

    // ---- the routines by their names: the first brain's, then the second's ----
    Sequence kickFunc() { return kickFunc(kFirstBrain); }
    Sequence firstkickFunc() { return firstkickFunc(kFirstBrain); }
    Sequence AI_TurnNormalMode() { return AI_TurnNormalMode(kFirstBrain); }
    Sequence defence_FirstRedAttackNum() { return defence_FirstRedAttackNum(kFirstBrain); }
    Sequence canKick2Changer() { return canKick2Changer(kFirstBrain); }
    Sequence kickFunc_() { return kickFunc(kSecondBrain); }
    Sequence firstkickFunc_() { return firstkickFunc(kSecondBrain); }
    Sequence AI_TurnNormalMode_() { return AI_TurnNormalMode(kSecondBrain); }
    Sequence defence_FirstRedAttackNum_() { return defence_FirstRedAttackNum(kSecondBrain); }
    Sequence canKick2Changer_() { return canKick2Changer(kSecondBrain); }
    /// The side a brain presses: `offline` when not online, the human's opponent online and verified.
    Press computerSide(Press offline) const;
    /// Offline the rhythm holds only in a normal or cup match (isThisTournamentMatch 0 or 1) and not in
    /// the pause after a goal.
    bool offlineRhythmMayHold() const;
    bool online() const;
    void hold(Press side);
    void release(Press side);
};

} // namespace wb
