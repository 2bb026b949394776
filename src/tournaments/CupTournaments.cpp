#include "tournaments/CupTournaments.h"

namespace wb {

void CupTournaments::tournamentCheck() {}
void CupTournaments::redWinsTournament_InFunction() {}
void CupTournaments::blueWinsTournament_InFunction() {}
void CupTournaments::youCantRestartOpen() {}
void CupTournaments::FixturClose() {}

} // namespace wb
