#include "players/LegGraundCheck.h"

#include "platform/scene/GameObject.h"
#include "players/PlayerScript.h"

namespace wb {

void LegGraundCheck::awake() {
    for (Transform* t = transform().parent(); t && !player; t = t->parent())
        player = t->gameObject().getComponent<PlayerScript>();
}

void LegGraundCheck::set(const Collision2D& c, bool down) {
    if (!player || !c.other || c.other->tag != kGroundTag) return;
    (LeftOrLeg ? player->leftOnGraund : player->rightOnGraound) = down;
}

void LegGraundCheck::onCollisionEnter2D(const Collision2D& c) {
    set(c, true);
}

void LegGraundCheck::onCollisionExit2D(const Collision2D& c) {
    set(c, false);
}

} // namespace wb
