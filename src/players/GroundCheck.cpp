/*
 * Turns trigger contacts with ground-tagged objects into the left or right ground flag of the
 * nearest PlayerController above this object. Without a controller, contacts do nothing.
 */
#include "players/GroundCheck.h"

#include "platform/scene/GameObject.h"
#include "players/PlayerController.h"

namespace wb {

void GroundCheck::awake() {
    for (Transform* t = transform().parent(); t && !controller; t = t->parent())
        controller = t->gameObject().getComponent<PlayerController>();
}

void GroundCheck::set(const GameObject& other, bool down) {
    if (!controller || other.tag != kGroundTag) return;
    (isLeft ? controller->leftOnGround : controller->rightOnGround) = down;
}

void GroundCheck::onTriggerEnter2D(GameObject& other) {
    set(other, true);
}

// Sets the flag again while contact lasts, so leaving one of two touching ground objects clears it
// only until the next stay.
void GroundCheck::onTriggerStay2D(GameObject& other) {
    set(other, true);
}

void GroundCheck::onTriggerExit2D(GameObject& other) {
    set(other, false);
}

} // namespace wb
