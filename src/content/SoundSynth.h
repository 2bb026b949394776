#pragma once
// The game's sounds, made by code at start (the game ships no sound files): each generator returns mono
// float samples at AudioClip::kSampleRate whose loudest sample is `peak`, shaped from oscillators, filtered
// noise, pitch sweeps and envelopes. Every generator seeds its own noise, so a sound is the same sample for
// sample on every run and in any order of making. GameSounds turns them into the clips the scene plays.
// Depends on platform/audio/AudioClip.h (for the sample rate) and the standard library.

#include <vector>

namespace wb::content {

class SoundSynth {
public:
    using Samples = std::vector<float>;

    /// The referee's pea whistle: a bright trilling tone with breath. Short: a kick-off or an out.
    static Samples whistleShort(float peak);
    /// The long blast that ends a match.
    static Samples whistleLong(float peak);
    /// Boot on leather: a falling thump with a slap on top.
    static Samples kick(float peak);
    /// The ball meeting the ground; variants 0 to 2 differ in pitch and weight.
    static Samples bounce(int variant, float peak);
    /// The ball ringing off the crossbar or a post; variants 0 and 1 are two tubes.
    static Samples postHit(int variant, float peak);
    /// A goal: the net, then the crowd's roar swelling and dying away, with clapping.
    static Samples goalCheer(float peak);
    /// Hard knock of the ball on the arena's solid fittings.
    static Samples knock(float peak);
    /// A button click.
    static Samples click(float peak);
    /// A tick: the opponent search flicking through candidates.
    static Samples tick(float peak);
    /// Gold credited: a two-note coin with a sparkle.
    static Samples coinWin(float peak);
    /// One coin clink (spending plays a handful at once).
    static Samples coinSpend(float peak);
    /// A pickup popping up on the pitch.
    static Samples popSpawn(float peak);
    /// A pickup taken: a double pop upwards.
    static Samples popTake(float peak);
    /// A kick landing on a body; variants 0 to 2.
    static Samples punch(int variant, float peak);
    /// A ball to the head that knocks a figure down: a hollow bonk.
    static Samples headBonk(float peak);
    /// A figure taking off.
    static Samples jump(float peak);
    /// A leg swung up through the air.
    static Samples swoosh(float peak);
    /// A foot coming down on the grass.
    static Samples landing(float peak);
    /// A shooter pad's spring throwing the ball.
    static Samples springThrow(float peak);
};

} // namespace wb::content
