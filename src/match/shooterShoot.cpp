/*
 * Answers a hit by the ball with sound, a push and a colour change. The canShoot flag ties it
 * together: onCollisionEnter2D accepts a hit only while it is set, and the shoot sequence clears
 * it for the re-arm time.
 */
#include "match/shooterShoot.h"

#include "menus/effectController.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb {

void shooterShoot::start() {
    canShoot = true;
    tint(greenColor);
}

void shooterShoot::onCollisionEnter2D(const Collision2D& c) {
    if (!c.other || c.other->name != kBallName || !canShoot) return;
    if (GameObject* fx = scene().find("effectSource"))
        if (auto* e = fx->getComponent<effectController>())
            for (int i = 0; i < kThrowSounds; ++i)
                e->PotayaCarpma();
    const bool towardsPlusX = gameObject().name == kLeftPadName;
    // The left pad pushes with (260, 350), any other with (-260, 350). Without a 2D body there is
    // no push, yet the pad still re-arms.
    if (auto* ball = dynamic_cast<Rigidbody2D*>(c.otherBody))
        ball->addForce({towardsPlusX ? kThrow.x : -kThrow.x, kThrow.y});
    tint(redColor);
    startSequence("shoot", shoot());
}

Sequence shooterShoot::shoot() {
    canShoot = false;
    co_await seconds(kRearm);
    tint(greenColor);
    canShoot = true;
}

void shooterShoot::tint(const Color& c) {
    if (GameObject* sprite = gameObject().child(kSpriteChild))
        if (auto* s = sprite->getComponent<SpriteRenderer>()) s->color = c;
}

} // namespace wb
