/*
 * Slows the ball on entering a side zone: the zone's name picks a pair of flags, and enter() arms,
 * ignores or acts by them.
 */
#include "match/areaEffector.h"

#include "platform/physics2d/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace wb {

void areaEffector::onTriggerEnter2D(GameObject& other) {
    if (other.name != kBallName) return;
    if (gameObject().name == kRightName)
        enter(other, rightEffect, rightFirstHit_inNewRound, "rightEffect");
    else if (gameObject().name == kLeftName)
        enter(other, leftEffect, leftFirstHit_inNewRound, "leftEffect");
}

void areaEffector::enter(GameObject& ball, bool& effect, bool& armed, const char* rest) {
    if (!effect) return;
    if (!armed) {
        armed = true;
        return;
    }
    startSequence(rest, switchOff(&effect, kRest));
    // Dividing both components keeps the direction: (7.2, 3.6) becomes (2, 1).
    if (auto* b = ball.getComponent<Rigidbody2D>()) b->setVelocity(b->velocity() / kSlowDown);
}

} // namespace wb
