#pragma once
// A computer brain for the Blue side, built like the first brain of Player_AI but following the ball
// object "Top" and watching its own side's players. It starts waiting for a kick-off: until startDelay or
// defence_FirstRedAttack runs, it presses nothing. The match scene does not carry it; a scene that does
// must hold an active "Top" for it to react to the ball.
//
// Its side: offline Blue; online, while the match is not decided, the side the human does not hold.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

namespace wb {

class MainScript;
class PlayerButtonControls;
class Transform;

class Player_AI2 : public Component {
public:
    static constexpr const char* kBallName = "Top";
    static constexpr const char* kStartDelay = "startDelay";
    static constexpr const char* kKickFunc = "kickFunc";
    static constexpr const char* kFirstKickFunc = "firstkickFunc";
    static constexpr const char* kCanKick2Changer = "canKick2Changer";
    static constexpr const char* kTurnNormalMode = "AI_TurnNormalMode";
    static constexpr const char* kFirstRedAttackNum = "defence_FirstRedAttackNum";

    bool cpuFlag = false;                  // copy of MainScript::cpuMode, every frame
    bool canKick = true;                   // the rhythm may start a press
    bool canKick2 = true;                  // a press for a near ball is allowed
    bool startWaitFlag = true;             // waiting for the kick-off to end: no regular play
    bool canJumpNow_ExternalFactor = true; // the rhythm may hold (nothing in the game clears it)
    Transform* ballPoint = nullptr;        // "Top", every frame
    Transform* p1 = nullptr;               // "BluePlayer1"
    Transform* p2 = nullptr;               // "BluePlayer2"
    Transform* p3 = nullptr;               // "RedPlayer1" (not watched)
    Transform* p4 = nullptr;               // "RedPlayer2" (not watched)
    MainScript* m = nullptr;               // "MainObj"

    void resetVariables();
    /// First touch at a kick-off: regular play about 2.9 s later.
    void defence_FirstRedAttack();
    /// The kick-off routine (the argument is not read).
    Sequence startDelay(float t);

    void start() override;
    void update() override;

private:
    enum class Press { None, Blue, Red };

    Sequence kickFunc();
    Sequence firstkickFunc();
    Sequence AI_TurnNormalMode();
    Sequence defence_FirstRedAttackNum();
    Sequence canKick2Changer();

    Press side() const;
    bool offlineMayHold() const;
    void hold(Press s);
    void release(Press s);
};

} // namespace wb
