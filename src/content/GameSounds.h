#pragma once
// Every clip the game plays, synthesised at most once per run (SoundSynth) and shared by every scene built
// after: the set is the same on every run, so one copy serves all scenes and threads. A clip's samples are
// made when first needed: a scene whose sound reaches a speaker makes them all as it is built, a silent run
// (the headless runner's matches, tests) only reads the clips' names and makes none. Each clip's level is
// set for how many one-shots of it a call plays at once, so that even the nine coins of a purchase never
// clip.

#include "platform/audio/AudioClip.h"

#include <vector>

namespace wb {
class Scene;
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

    /// The whole set, each clip synthesised on the first look at its samples (the set well under 200 ms;
    /// see bench_sounds).
    static GameSounds make();
    /// The set of this run, made on first use (thread-safe).
    static const GameSounds& shared();
    /// This set for a scene being built: every clip's samples made now when the scene's sound is heard,
    /// so that no sound waits for its samples the first time it plays; none made for a silent scene.
    const GameSounds& preparedFor(const Scene& scene) const;

    /// Every clip once, for checks and listings.
    std::vector<AudioClipRef> all() const;

    /// Gives the two sound players their clips.
    void assignTo(effectController& fx) const;
    void assignTo(effectControllerBall& fx) const;
};

} // namespace wb::content
