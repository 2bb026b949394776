#pragma once
// Every clip the game plays, synthesised once per run (SoundSynth) and shared by every scene built after:
// the set is the same on every run, so one copy serves all scenes and threads. Each clip's level is set for
// how many one-shots of it a call plays at once, so that even the nine coins of a purchase never clip.

#include "platform/audio/AudioClip.h"

#include <vector>

namespace wb {
class effectController;
class effectControllerBall;
} // namespace wb

namespace wb::content {

struct GameSounds {
    AudioClipRef click, multiClick;
    AudioClipRef jump, legSwoosh, landing;
    AudioClipRef headBonk;
    std::vector<AudioClipRef> punches;
    AudioClipRef whistleShort, whistleLong;
    AudioClipRef coinWin, coinSpend;
    AudioClipRef popSpawn, popTake;
    AudioClipRef springThrow;
    AudioClipRef kick;
    std::vector<AudioClipRef> bounces;  // three
    std::vector<AudioClipRef> postHits; // two
    AudioClipRef knock;
    AudioClipRef goalCheer;

    /// Synthesises the whole set (well under 200 ms; see bench_sounds).
    static GameSounds make();
    /// The set of this run, made on first use (thread-safe).
    static const GameSounds& shared();

    /// Every clip once, for checks and listings.
    std::vector<AudioClipRef> all() const;

    /// Gives the two sound players their clips.
    void assignTo(effectController& fx) const;
    void assignTo(effectControllerBall& fx) const;
};

} // namespace wb::content
