#include "menus/MainMenuScript.h"

namespace wb {

void MainMenuScript::arrowActivatorTrig(int /*team*/) {}
void MainMenuScript::arrowActivatorStop() {}

} // namespace wb
