#pragma once
// A computer brain for the Blue side: a ComputerBrain like the first brain of Player_AI but following the
// ball object "Top" and watching its own side's players. It starts waiting for a kick-off: until
// startDelay or defence_FirstRedAttack runs, it presses nothing. The match scene does not carry it; a scene
// that does must hold an active "Top" for it to react to the ball.
//
// Its side: offline Blue; online, while the match is not decided, the side the human does not hold (the
// connection is not asked about). Offline in a cup match its rhythm holds only until the match is decided,
// and each rhythm release reads the side anew.

#include "ai/ComputerBrain.h"

namespace wb {

class Player_AI2 : public ComputerBrain {
public:
    static constexpr const char* kBallName = "Top";

    // canJumpNow_ExternalFactor: nothing in the game clears it. p1 to p4: "BluePlayer1", "BluePlayer2",
    // "RedPlayer1", "RedPlayer2" (the Red ones not watched).
    bool canKick = true;       // the rhythm may start a press
    bool canKick2 = true;      // a press for a near ball is allowed
    bool startWaitFlag = true; // waiting for the kick-off to end: no regular play

    Player_AI2();

    void resetVariables();
    /// First touch at a kick-off: regular play about 2.9 s later.
    void defence_FirstRedAttack();
    /// The kick-off routine (the argument is not read).
    Sequence startDelay(float t);

private:
    static const Watched kWatched;
    static const Policy kPolicy;
    const Brain brain_{&canKick, &canKick2, &startWaitFlag, kNames, kPolicy};
};

} // namespace wb
