#include "match/ShootoutScore.h"

#include <algorithm>

namespace wb {

ShootoutScore::Side ShootoutScore::nextTaker() const {
    return blue_.size() == red_.size() ? Side::Blue : Side::Red;
}

void ShootoutScore::record(bool scored) {
    if (decided_) return;
    (nextTaker() == Side::Blue ? blue_ : red_).push_back(scored);
    const int blueGoals = goals(Side::Blue), redGoals = goals(Side::Red);
    const int blueTaken = kicksTaken(Side::Blue), redTaken = kicksTaken(Side::Red);
    if (blueTaken <= kRoundKicks && redTaken <= kRoundKicks &&
        !(blueTaken == kRoundKicks && redTaken == kRoundKicks)) {
        // In the first five: decided once one side's goals are out of the other's reach.
        const int blueLeft = kRoundKicks - blueTaken, redLeft = kRoundKicks - redTaken;
        decided_ = blueGoals + blueLeft < redGoals || redGoals + redLeft < blueGoals;
    } else {
        // After a pair of kicks past the first five (or the fifth pair itself), any lead wins.
        decided_ = blueTaken == redTaken && blueGoals != redGoals;
    }
}

bool ShootoutScore::decided() const {
    return decided_;
}

ShootoutScore::Side ShootoutScore::winner() const {
    return goals(Side::Red) > goals(Side::Blue) ? Side::Red : Side::Blue;
}

int ShootoutScore::goals(Side side) const {
    const auto& k = kicks(side);
    return static_cast<int>(std::count(k.begin(), k.end(), true));
}

int ShootoutScore::kicksTaken(Side side) const {
    return static_cast<int>(kicks(side).size());
}

const std::vector<bool>& ShootoutScore::kicks(Side side) const {
    return side == Side::Blue ? blue_ : red_;
}

bool ShootoutScore::suddenDeath() const {
    return kicksTaken(Side::Red) >= kRoundKicks;
}

} // namespace wb
