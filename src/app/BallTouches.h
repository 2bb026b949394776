#pragma once
// Listens on the ball for the match runner's probe: which figure touched it last, with which part, and
// when. A figure that keeps touching (a leg resting on the ball, a dribble) keeps the time current; the
// ground, the posts and the walls do not count. It only listens: nothing it does changes the match.

#include "platform/scene/Component.h"

#include <string>

namespace wb {

class BallTouches : public Component {
public:
    struct Touch {
        int figure = -1;  // index into MatchResult::kFigures; -1 while no figure has touched the ball
        std::string part; // "torso" (with a striker's blocker), "Head_jnt", "LowerLeg_Right_jnt", …
        double time = 0;  // s of game time of the latest step the figure touched the ball
    };

    /// The figure of a part's tag ("player1_1" … "player2_2"), -1 for anything else.
    static int figureOfTag(const std::string& tag);
    /// The part's name without the figure's ("BluePlayer2LowerLeg_Right_jnt": "LowerLeg_Right_jnt"); the
    /// figure's own object is its torso.
    static std::string partName(const std::string& objectName, int figure);

    const Touch& last() const { return last_; }
    /// A new kick-off: nobody has touched this ball yet.
    void forget() { last_ = Touch{}; }

    void onCollisionEnter(const Collision& collision) override { note(collision); }
    void onCollisionStay(const Collision& collision) override { note(collision); }

private:
    void note(const Collision& collision);

    Touch last_;
};

} // namespace wb
