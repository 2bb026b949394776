/*
 * Handles the ball flying into a pickup: it plays the pop and the sparkle, runs the effect and
 * removes the pickup. awake finds the match controller and the power-ups object, and
 * onTriggerEnter does nothing unless both were found. applyEffect turns the pickup's colour and
 * object name into a call on powerUps_, with the side worked out from the last touch, and its
 * result decides whether the pickup goes.
 */
#include "powerups/powerUps_Taken.h"

#include "match/MainScript.h"
#include "menus/effectController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "powerups/powerUps_.h"

#include <string_view>

namespace wb {

void powerUps_Taken::awake() {
    // The search includes inactive objects, so the controller is found even if it is switched off
    // when the pickup awakes.
    if (GameObject* o = scene().findIncludingInactive(MainScript::kObjectName))
        m = o->getComponent<MainScript>();
    if (GameObject* o = scene().findIncludingInactive(powerUps_::kObjectName))
        u = o->getComponent<powerUps_>();
}

void powerUps_Taken::onTriggerEnter(GameObject& other) {
    // Only the ball counts, and only while the match has power-ups on; players passing through
    // leave the pickup alone.
    if (!m || !m->powerUps || !u || other.name != powerUps_::kObjectName) return;
    log::debug("Ball triggered to powerup.");
    if (GameObject* o = scene().findWithTag(effectController::kTag))
        if (auto* fx = o->getComponent<effectController>()) fx->playPopTake();
    if (m->takenObj)
        scene().instantiate(*m->takenObj, other.transform().position(), Quat(1, 0, 0, 0)).setActive(true);
    // On false the pickup stays on the pitch and in the generator's list, though the pop and
    // sparkle have already played.
    if (!applyEffect()) return;
    // Taken off the list before it is destroyed, so the generator never holds a pointer to a dead
    // pickup.
    u->forgetPowerUp(gameObject());
    scene().destroy(gameObject());
}

bool powerUps_Taken::applyEffect() {
    // Own: the side that touched the ball last; opposing: the other. Nobody touched it since the kick-off:
    // the pickup goes without touching a side (a yellow one still changes the ball).
    const int own = u->lastHitSide();
    const bool anyone = own != -1;
    // Swaps 0 and 1. The -1 case is kept apart because 1 - (-1) would give 2, which is no side.
    const int opposing = anyone ? 1 - own : -1;
    const std::string_view name = gameObject().name;
    using Effect = void (powerUps_::*)(int);
    // One kind of pickup: what to match, which effect to call, and whether it hits the side that
    // touched last (onOwn) or its opponent.
    struct Row {
        const char* colour;
        const char* name;
        Effect effect;
        bool onOwn;
    };
    // Colour and name must both match. If Red touched last, own is 0 and opposing 1, so
    // "GREENpowerupPlayerOppFreeze" with onOwn false calls PlayerFreeze(1) and freezes Blue.
    static const Row kRows[] = {
        {"green", "GREENpowerupHeadOwnIncrease", &powerUps_::PlayerHeadIncrease, true},
        {"green", "GREENpowerupHeadOppDecrease", &powerUps_::PlayerHeadDecrease, false},
        {"green", "GREENpowerupPlayerJumpIncrease", &powerUps_::PlayerJumpIncrease, true},
        {"green", "GREENpowerupPlayerOppFreeze", &powerUps_::PlayerFreeze, false},
        {"green", "GREENpowerupBasketSmaller", &powerUps_::PlayerBasketDecrease, true},
        {"green", "GREENpowerupBasketOwnDecrease", &powerUps_::PlayerBasketDecrease, true},
        {"green", "GREENpowerupBasketOppIncrease", &powerUps_::PlayerBasketIncrease, false},
        {"red", "REDpowerupHeadOppIncrease", &powerUps_::PlayerHeadIncrease, false},
        {"red", "REDpowerupHeadOwnDecrease", &powerUps_::PlayerHeadDecrease, true},
        {"red", "REDpowerupPlayerJumpDecrease", &powerUps_::PlayerJumpDecrease, true},
        {"red", "REDpowerupPlayerOwnFreeze", &powerUps_::PlayerFreeze, true},
        {"red", "REDpowerupBasketBigger", &powerUps_::PlayerBasketIncrease, true},
        {"red", "REDpowerupBasketOwnIncrease", &powerUps_::PlayerBasketIncrease, true},
        {"red", "REDpowerupBasketOppDecrease", &powerUps_::PlayerBasketDecrease, false},
    };
    // Handled before the table because ball effects take no side and so also run when nobody has
    // touched the ball.
    if (thisPowerUp == "yellow") {
        if (name == "YELLOWpowerupballBiggerObj") {
            u->ballBig();
            return true;
        }
        if (name == "YELLOWpowerupballSmallerObj") {
            u->ballSmall();
            return true;
        }
        return false;
    }
    for (const Row& row : kRows) {
        if (thisPowerUp != row.colour || name != row.name) continue;
        // Without a last touch the effect is skipped but the result is still true, so the pickup
        // is used up.
        if (anyone) (u->*row.effect)(row.onOwn ? own : opposing);
        return true;
    }
    return false;
}

} // namespace wb
