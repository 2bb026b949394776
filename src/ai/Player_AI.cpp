#include "ai/Player_AI.h"

namespace wb {

void Player_AI::defence_FirstRedAttack() {}

void Player_AI::defence_FirstRedAttack_() {}

Sequence Player_AI::startDelay(float /*t*/) {
    co_return;
}

Sequence Player_AI::startDelay_(float /*t*/) {
    co_return;
}

} // namespace wb
