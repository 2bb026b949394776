#include "match/MatchHud.h"

#include "match/MainScript.h"
#include "platform/scene/GameObject.h"

namespace wb {

bool MatchHud::matchRunning(const MainScript& m) {
    // Penalty mode shows its own layout and no match.
    return m._1player || m._2players || m._cpuvscpumode;
}

void MatchHud::awake() {
    m_ = gameObject().getComponent<MainScript>();
}

void MatchHud::update() {
    if (!m_ || !hud) return;
    const bool on = matchRunning(*m_);
    if (hud->activeSelf() != on) hud->setActive(on);
}

} // namespace wb
