#pragma once
// The ball's sound player on the object tagged "effectSourceBall": kicks, bounces, the crossbar, the goal.
// Contact sounds come in bursts (a ball rolling on the ground touches it every step), so each has a lock:
// once it has played, further calls are dropped until the lock opens again, 0.15 s during a match and 1 s
// in the menu (where no side is attacking). The effects toggle silences the emitter; the locks still run.
// Callers find the component by tag and carry on without it when it is absent. Virtual so that tests can
// listen.

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace wb {

class AudioEmitter;
class MainScript;

class effectControllerBall : public Component {
public:
    static constexpr const char* kTag = "effectSourceBall";

    static constexpr double kBallHitLock = 0.025;     // s, PlayBallHit
    static constexpr double kAttackLockInPlay = 0.15; // s, while a side is attacking (always, in a match)
    static constexpr double kAttackLockIdle = 1.0;    // s, otherwise (the menu)

    // Clips (set by the scene's builder).
    AudioClipRef ballSek1, ballSek2, ballSek3; // bounces
    AudioClipRef ballShootSound;
    AudioClipRef macBitti;
    AudioClipRef potayaCarpma;
    AudioClipRef basket_;              // a goal
    AudioClipRef topDirek1, topDirek2; // the crossbar
    AudioClipRef puckSound;            // the hard-hit layers 26 to 29
    AudioClipRef topYereCarma;         // the ball on the ground

    bool isAvailableBall = true;  // PlayBallHit may sound
    bool isAvailableBall2 = true; // BallKickSound may sound
    bool isAvailableBall3 = true; // PlayTopYereCarpma may sound
    bool isAvailableBall4 = true; // PlayPuckCarpma may sound
    MainScript* m = nullptr;      // the match controller on "MainObj" (blueAttacking, redttacking)

    void awake() override;
    /// Opens the locks and brings the emitter into line with the effects toggle.
    void onEnable() override;

    virtual void PlayBallHit();       // a bounce; locked for kBallHitLock
    virtual void BallKickSound();     // a player touches the ball; attack lock
    virtual void PlayTopYereCarpma(); // the ball hits the ground; attack lock
    virtual void PlayPuckCarpma();    // the ball hits something on the hard-hit layers; attack lock
    virtual void PlayTopDirek();      // the ball hits the crossbar
    virtual void PlayBasket();        // a goal
    virtual void MacBitti();          // the match is over
    virtual void PotayaCarpma();      // a shooter pad's throw

    /// How long a contact sound stays locked after playing: kAttackLockInPlay while either side is
    /// attacking, else kAttackLockIdle.
    double attackLockSeconds() const;
    /// The emitter on this object, or nullptr.
    AudioEmitter* source() const;

private:
    void play(const AudioClipRef& clip);
    /// Plays the clip if the lock is open, then shuts it for `seconds` under the lock's own name.
    void playLocked(const AudioClipRef& clip, bool& lock, const char* lockName, double seconds);
};

} // namespace wb
