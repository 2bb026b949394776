#include "online/MultiplayerMatch.h"

namespace wb {

void MultiplayerMatch::MultiEnds_InFunction(int /*winnerTeam*/) {}
void MultiplayerMatch::startnetworkControl() {}
void MultiplayerMatch::firstRegisterClose() {}
void MultiplayerMatch::leaderBoardFullMenuOut() {}
void MultiplayerMatch::RematchRequestMenuOut() {}
void MultiplayerMatch::MuliplayerMenuOut() {}
void MultiplayerMatch::connectionErrorFirstOut() {}
void MultiplayerMatch::firstconnectionErrorFirstOut() {}
void MultiplayerMatch::serverErrorOccurredFirstOut() {}
void MultiplayerMatch::openRoomsButtonOut() {}
void MultiplayerMatch::openBigLeaderBoardButtonOut() {}

} // namespace wb
