#include "online/MultiplayerMatch.h"

namespace wb {

void MultiplayerMatch::MultiEnds_InFunction(int /*winnerTeam*/) {}

} // namespace wb
