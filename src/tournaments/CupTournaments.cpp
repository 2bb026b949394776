#include "tournaments/CupTournaments.h"

namespace wb {

void CupTournaments::tournamentCheck() {}
void CupTournaments::redWinsTournament_InFunction() {}
void CupTournaments::blueWinsTournament_InFunction() {}
void CupTournaments::youCantRestartOpen() {}
void CupTournaments::youCantRestartClose() {}
void CupTournaments::tournamentSureQuitOpen() {}
void CupTournaments::tournamentSureQuitClose() {}
void CupTournaments::amateurNeedClose() {}
void CupTournaments::seniorNeedClose() {}
void CupTournaments::FixturClose() {}
void CupTournaments::chooseCountryClose() {}

} // namespace wb
