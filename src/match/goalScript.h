#pragma once
// The goal and out detector on "SoccerBall": the ball entering a trigger tagged "redGoalTrigger" (Blue
// scores), "blueGoalTrigger" (Red scores), "redAutTrigger" or "blueAutTrigger" (an out; the named side kicks
// off) starts the match's goal or out sequence, run here on the ball, while the windows are open and the
// match is not decided. The ball object must stay active for the whole match, or those sequences would end
// with it.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

namespace wb {

class MainScript;
class ballStart;
class Player_AI;

class goalScript : public Component {
public:
    static constexpr const char* kCanJumpChanger = "canJumpNowChanger";
    static constexpr const char* kBlueGoal = "blueGoal_InFunction"; // the goal sequences run here by these
    static constexpr const char* kRedGoal = "redGoal_InFunction";   // names
    static constexpr const char* kRedAut = "redAut_InFunction"; // the out sequences run here by these names
    static constexpr const char* kBlueAut = "blueAut_InFunction";
    static constexpr double kNoJumpAfterGoal = 1.55; // s: the computer players sit still while the goal shows

    void start() override;
    void onTriggerEnter(GameObject& other) override;
    /// Stops a running out sequence: a match left during an out must not start its next round.
    void stopAutSequences();
    /// Stops both goal sequences (an online match left while one shows).
    void stopGoalSequences();

private:
    bool decided() const;
    bool goalOpen() const;
    bool autOpen() const;
    void goalExtras();
    Sequence canJumpNowChanger(Player_AI* ai);

    MainScript* m_ = nullptr;
    ballStart* ball_ = nullptr;
};

} // namespace wb
