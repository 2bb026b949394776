#pragma once
// The match's sound player on the object tagged "effectSource": whistles, clicks, jumps, punches, coins and
// pops, played as overlapping one-shots on the AudioEmitter of its object. A count above one plays that
// many one-shots of the clip at once, which sounds as one louder hit. The effects toggle silences the
// emitter (see SoundEffectsToggle); the operations still run, so their locks behave the same either way.
// Callers find the component by tag and carry on without it when it is absent. Virtual so that tests can
// listen for the cues.

#include "platform/audio/AudioClip.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"

#include <vector>

namespace wb {

class AudioEmitter;
class MainScript;

class effectController : public Component {
public:
    static constexpr const char* kTag = "effectSource";

    // One-shots per call, where more than one.
    static constexpr int kPopInstShots = 3;
    static constexpr int kPopTakeShots = 3;
    static constexpr int kMultiClickShots = 3;
    static constexpr int kPunchShots = 3;
    static constexpr int kMacSonuShots = 2;
    static constexpr int kCoinSpendingShots = 9;
    static constexpr double kJumpLock = 0.01; // s: a second take-off in the same instant is not heard twice

    // Clips (set by the scene's builder).
    AudioClipRef Click;
    AudioClipRef Jump;
    AudioClipRef potayaCarpma; // a shooter pad's throw
    AudioClipRef bigwin;
    AudioClipRef cspend;
    AudioClipRef kafaPunch;
    AudioClipRef hakemDudukKisa;    // short whistle
    AudioClipRef hakemDudukMacSonu; // final whistle
    AudioClipRef multiClick;
    AudioClipRef popInst;
    AudioClipRef popTake;
    std::vector<AudioClipRef> punchs;
    AudioClipRef jumpDownSound;
    AudioClipRef swooshBacak1;

    bool isAvailableJump = true; // false for kJumpLock after a take-off sound
    MainScript* m = nullptr;     // the match controller on "MainObj", found at awake

    void awake() override;
    /// Opens the locks and brings the emitter into line with the effects toggle.
    void onEnable() override;

    virtual void PlayClick();          // pause button, online exit
    virtual void playJumpUp();         // kicking leg swung up
    virtual void playPopInst();        // a power-up appears
    virtual void playPopTake();        // a power-up is taken
    virtual void playMultiClick();     // an online match starts
    virtual void playJumpDown();       // a leg lands after a jump
    virtual void playPunch();          // a kick lands on a player: one of the punches, three times over
    virtual void PlaymacSonu();        // final whistle: the match is decided
    virtual void PlaykafaPunch();      // a player is knocked down
    virtual void PlayhakemDudukKisa(); // short whistle: a kick-off, an out
    virtual void bigwingold();         // gold credited
    virtual void coin_spending();      // gold spent
    virtual void unlockedform();       // a uniform unlocked
    virtual void PotayaCarpma();       // a shooter pad throws the ball
    virtual void PlayJump();           // take-off of a jump, at most once per kJumpLock

    /// The emitter on this object, or nullptr.
    AudioEmitter* source() const;

private:
    void shots(const AudioClipRef& clip, int count);

    // Which punch sounds comes from a source of its own: a sound must never change how a seeded match
    // plays, and drawing from the scene's source would.
    Random punchPick_{0x70c4};
};

} // namespace wb
