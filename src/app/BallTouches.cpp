/*
 * Turns each collision on the ball into a record of the latest touch: the other object's tag picks
 * the figure, its name with the figure's prefix cut off gives the part, and the game clock gives
 * the time.
 */
#include "app/BallTouches.h"

#include "app/MatchResult.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <array>

namespace wb {

int BallTouches::figureOfTag(const std::string& tag) {
    static constexpr std::array<const char*, 4> kTags{"player1_1", "player1_2", "player2_1", "player2_2"};
    for (std::size_t i = 0; i < kTags.size(); ++i)
        if (tag == kTags[i]) return static_cast<int>(i);
    return -1;
}

std::string BallTouches::partName(const std::string& objectName, int figure) {
    if (figure < 0) return objectName;
    const std::string who = MatchResult::kFigures[static_cast<std::size_t>(figure)];
    if (objectName == who) return "torso";
    if (objectName.rfind(who, 0) == 0) return objectName.substr(who.size());
    return objectName;
}

void BallTouches::note(const Collision& collision) {
    if (!collision.other) return;
    const int figure = figureOfTag(collision.other->tag);
    // Ground, posts and walls stop here, so the last figure's touch stays on record.
    if (figure < 0) return;
    last_ = {figure, partName(collision.other->name, figure), time().time()};
}

} // namespace wb
