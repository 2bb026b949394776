#include "match/InMatchMenu.h"

namespace wb {

void InMatchMenu::CheckCam(MainScript& /*m*/) {}
void InMatchMenu::settingsTogglesFromStore(MainScript& /*m*/) {}
void InMatchMenu::returnMenuinGame(MainScript& /*m*/) {}
void InMatchMenu::contiuneFunction(MainScript& /*m*/) {}
void InMatchMenu::returnMenu_inGameWidgetsOutFunction(MainScript& /*m*/) {}

} // namespace wb
