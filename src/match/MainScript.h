#pragma once
// The match controller on "MainObj". This first cut holds the match state that the ball, the goal and out
// triggers and the body-part sensors read and write: the goal and out windows, the kick guards, the kick-off
// side and the hit-smoke template. The goal and out sequences, rounds and the win come with the match work.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

namespace wb {

class GameObject;

class MainScript : public Component {
public:
    static constexpr const char* kObjectName = "MainObj";

    static constexpr double kGoalWindowClosed =
        5.0;                                        // s after a goal: outlasts the goal sequence and kick-off
    static constexpr double kAutWindowClosed = 3.6; // s after an out: outlasts the out sequence (2.9 s)
    static constexpr double kKickGuardClosed = 0.75; // s after a registered kick on a player

    bool canGoal = true;              // a goal may be registered
    bool canAutTrig = true;           // a goal or an out may be registered
    bool gameEndFlag = false;         // the match has been decided and its winner handled
    bool sira_Red = false;            // Red has the current kick-off
    bool kickFlagEnable = true;       // an opponent's kick on a player may register
    bool kickFriendFlagEnable = true; // a teammate's kick on a player may register

    GameObject* hitSmokeObj = nullptr; // template of the smoke puff where a kick lands (scene value)
    GameObject* _Top = nullptr;        // the ball, "SoccerBall" (scene value)

    /// Closes the goal window (`canGoal`) for 5 s; a new call starts the 5 s again.
    void goalFlagChangerTrigger();
    /// Closes the goal-and-out window (`canAutTrig`) for 3.6 s; a new call starts the 3.6 s again.
    void autFlagChangerTrigger();
    /// If the guard is open, closes it for 0.75 s (sequences "kickFlagNumChanger", "kickFriendNumChanger").
    void kickFlagFuncChanger();
    void kickFriendFlagFuncChanger();

    /// The goal sequences (goal by Blue, goal by Red) and the out sequences (the named side kicks off next).
    /// The trigger on the ball starts them under these names and runs them.
    virtual Sequence blueGoal_InFunction();
    virtual Sequence redGoal_InFunction();
    virtual Sequence redAut_InFunction();
    virtual Sequence blueAut_InFunction();

    Sequence goalFlagChanger();
    Sequence autFlagChanger();
    Sequence kickFlagNumChanger();
    Sequence kickFriendNumChanger();
};

} // namespace wb
