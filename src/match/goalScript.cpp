#include "match/goalScript.h"

namespace wb {

void goalScript::start() {}
void goalScript::onTriggerEnter(GameObject&) {}

} // namespace wb
