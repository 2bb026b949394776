#pragma once
// The computer opponent on "PluginDeposu", two brains of ComputerBrain with separate state. The first plays
// the computer's side in every match with `cpuMode` (single player, online, computer against computer);
// the second (names ending in "_") plays only in computer-against-computer matches.
//
// Which side the rhythm presses: offline the first brain presses Red and the second Blue; online (verified
// connection) the side the human does not hold; otherwise nothing.

#include "ai/ComputerBrain.h"

namespace wb {

class Player_AI : public ComputerBrain {
public:
    static constexpr const char* kObjectName = "PluginDeposu";

    /// The second brain's sequence names (the first brain's are ComputerBrain's). The ball stops the
    /// kick-off routines by name on the first touch after a kick-off.
    static constexpr const char* kStartDelay_ = "startDelay_";
    static constexpr const char* kKickFunc_ = "kickFunc_";
    static constexpr const char* kFirstKickFunc_ = "firstkickFunc_";
    static constexpr const char* kCanKick2Changer_ = "canKick2Changer_";
    static constexpr const char* kTurnNormalMode_ = "AI_TurnNormalMode_";
    static constexpr const char* kFirstRedAttackNum_ = "defence_FirstRedAttackNum_";

    // canJumpNow_ExternalFactor is cleared for 1.55 s after a goal: the rhythm holds nothing meanwhile.
    // p1 to p4: "BluePlayer2", "BluePlayer1", "RedPlayer2", "RedPlayer1"; the ball is "SoccerBall".
    bool canKick = true, canKick_ = true;             // the rhythm may start a press (first, second brain)
    bool canKick2 = true, canKick2_ = true;           // a press for a near ball is allowed
    bool startWaitFlag = true, startWaitFlag_ = true; // waiting for the kick-off to end: no regular play

    Player_AI();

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

    void awake() override;
    void start() override;

private:
    static const Watched kWatched;
    static const Policy kFirstPolicy;
    static const Names kSecondNames;
    static const Policy kSecondPolicy;
    const Brain brains_[2]{
        {&canKick, &canKick2, &startWaitFlag, kNames, kFirstPolicy},
        {&canKick_, &canKick2_, &startWaitFlag_, kSecondNames, kSecondPolicy},
    };
    const Brain& first() const { return brains_[0]; }
    const Brain& second() const { return brains_[1]; }
};

} // namespace wb
