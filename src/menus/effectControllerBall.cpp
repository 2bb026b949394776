/*
 * Plays the ball's clips on the emitter of its own object. The four contact sounds go through
 * playLocked, which drops a call while that sound's flag is false; the others go straight to play.
 * The lock length of three of them depends on the match controller looked up in awake.
 */
#include "menus/effectControllerBall.h"

#include "match/MainScript.h"
#include "menus/SoundEffectsToggle.h"
#include "platform/audio/AudioEmitter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb {

// A controller set beforehand is kept; without a "MainObj" m stays null.
void effectControllerBall::awake() {
    if (!m)
        if (GameObject* o = scene().find("MainObj")) m = o->getComponent<MainScript>();
}

void effectControllerBall::onEnable() {
    // Locks that were running when the object went inactive died with it: none may stay shut for good.
    isAvailableBall = isAvailableBall2 = isAvailableBall3 = isAvailableBall4 = true;
    SoundEffectsToggle::applyTo(source(), settings());
}

AudioEmitter* effectControllerBall::source() const {
    return gameObject().getComponent<AudioEmitter>();
}

// A null m counts as idle, so contacts then sound at most once a second.
double effectControllerBall::attackLockSeconds() const {
    return m && (m->redttacking || m->blueAttacking) ? kAttackLockInPlay : kAttackLockIdle;
}

void effectControllerBall::play(const AudioClipRef& clip) {
    if (AudioEmitter* emitter = source(); emitter && clip) emitter->playOneShot(clip);
}

void effectControllerBall::playLocked(const AudioClipRef& clip, bool& lock, const char* lockName,
                                      double seconds) {
    if (!lock) return; // dropped, not queued
    play(clip);
    // The sequence works on the flag through its address, so pass a member of this component, not
    // a local: the lock outlasts this call.
    startSequence(lockName, switchOff(&lock, seconds));
}

void effectControllerBall::PlayBallHit() {
    playLocked(ballSek1, isAvailableBall, "ballHitLock", kBallHitLock);
}

void effectControllerBall::BallKickSound() {
    playLocked(ballShootSound, isAvailableBall2, "ballKickLock", attackLockSeconds());
}

void effectControllerBall::PlayTopYereCarpma() {
    playLocked(topYereCarma, isAvailableBall3, "groundLock", attackLockSeconds());
}

void effectControllerBall::PlayPuckCarpma() {
    playLocked(puckSound, isAvailableBall4, "puckLock", attackLockSeconds());
}

void effectControllerBall::PlayTopDirek() {
    play(topDirek1);
}

void effectControllerBall::PlayBasket() {
    play(basket_);
}

void effectControllerBall::MacBitti() {
    play(macBitti);
}

void effectControllerBall::PotayaCarpma() {
    play(potayaCarpma);
}

} // namespace wb
