/*
 * Builds each sound effect by filling a buffer one sample at a time from sines, filtered noise and
 * envelopes, then passing it through `finished`, which fades the ends and sets the loudness. The
 * levels inside a generator are therefore only a balance between its layers. Oscillators, filters
 * and noise sources carry state from sample to sample, so each is made afresh inside the call and
 * stepped in time order. Nothing is shared between calls, and noise seeds are derived from
 * constants and the variant number.
 */
#include "content/SoundSynth.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace wb::content {

namespace {

using Samples = SoundSynth::Samples;

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The length is truncated to whole samples. Callers take their loop count from the buffer's size,
// so duration is decided here alone.
Samples silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.0f);
}

float timeAt(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

/// White noise in [-1, 1] from a seed of its own (xorshift32): the same noise on every run.
class Noise {
public:
    // Xorshift can never leave a zero state, so a zero seed is swapped for a fixed non-zero one.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    /// Uniform in [lo, hi].
    float between(float lo, float hi) { return lo + (hi - lo) * 0.5f * (next() + 1.0f); }

private:
    std::uint32_t state_;
};

/// Second-order filter (the usual audio-cookbook forms), direct form I.
class Biquad {
public:
    static Biquad bandPass(float hz, float q) {
        Biquad f;
        f.setBandPass(hz, q);
        return f;
    }
    static Biquad lowPass(float hz, float q = 0.707f) {
        const auto [cw, alpha] = shape(hz, q);
        return normalised((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
    }
    static Biquad highPass(float hz, float q = 0.707f) {
        const auto [cw, alpha] = shape(hz, q);
        return normalised((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
    }
    /// Peak gain 1 at the centre; moving the centre keeps the filter's memory (for sweeps).
    void setBandPass(float hz, float q) {
        // Only the five coefficients are copied. Assigning the whole new filter would also clear
        // the past inputs and outputs, and a sweep would click at each change.
        const auto [cw, alpha] = shape(hz, q);
        const Biquad f = normalised(alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha);
        b0_ = f.b0_, b1_ = f.b1_, b2_ = f.b2_, a1_ = f.a1_, a2_ = f.a2_;
    }
    float step(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older values must shift before the newer ones are overwritten; otherwise both delay
        // slots would hold the same sample.
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    struct Shape {
        float cw, alpha;
    };
    static Shape shape(float hz, float q) {
        // The clamp keeps the angle strictly between 0 and pi, so its sine is positive and, with a
        // positive q, so is alpha. The divisor 1 + alpha then cannot reach zero. q itself must not
        // be zero.
        const float w = kTwoPi * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate;
        return {std::cos(w), std::sin(w) / (2 * q)};
    }
    static Biquad normalised(float b0, float b1, float b2, float a0, float a1, float a2) {
        Biquad f;
        f.b0_ = b0 / a0, f.b1_ = b1 / a0, f.b2_ = b2 / a0, f.a1_ = a1 / a0, f.a2_ = a2 / a0;
        return f;
    }
    // Until coefficients are set, the filter passes its input through unchanged.
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// A sine whose frequency may change every sample (pitch sweeps) without jumps in phase.
class Oscillator {
public:
    // Returns the sine at the present phase and then moves on, so a new oscillator starts at
    // exactly 0. Call it once per output sample, since each call advances time by one sample.
    float sine(float hz) {
        const float s = std::sin(phase_);
        advance(hz);
        return s;
    }
    /// The same phase through several harmonics: amplitudes[k] for harmonic k + 1.
    template <std::size_t N> float harmonics(float hz, const std::array<float, N>& amplitudes) {
        float s = 0;
        // Harmonics at or above 0.45 of the sample rate are left out, because beyond half the rate
        // they would fold back as false lower tones.
        for (std::size_t k = 0; k < N; ++k)
            if (hz * static_cast<float>(k + 1) < kRate * 0.45f)
                s += amplitudes[k] * std::sin(phase_ * static_cast<float>(k + 1));
        advance(hz);
        return s;
    }

private:
    void advance(float hz) {
        phase_ += kTwoPi * hz / kRate;
        // Dropping a full turn is inaudible for whole-number harmonics, which is why `harmonics`
        // can share this phase. A single subtraction is enough while hz stays below the sample
        // rate.
        if (phase_ > kTwoPi) phase_ -= kTwoPi;
    }
    float phase_ = 0;
};

/// Rises linearly over `attack`, then falls by e every `tau`.
float hitEnvelope(float t, float attack, float tau) {
    // Both branches meet at 1 when t equals attack. With attack 0.001 and tau 0.09, the level is 1
    // at 1 ms and about 0.37 at 91 ms. A zero attack skips the division for t of 0 or more.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

/// Scales so that the loudest sample is `peak`, and ramps the ends so the clip starts and stops without a
/// click (2 ms in, 8 ms out).
Samples finished(Samples s, float peak) {
    // Each ramp is capped at a quarter of the clip, so the two never overlap in a very short one,
    // and an empty clip gets no ramp at all.
    const std::size_t in = std::min<std::size_t>(s.size() / 4, static_cast<std::size_t>(0.002f * kRate));
    const std::size_t out = std::min<std::size_t>(s.size() / 4, static_cast<std::size_t>(0.008f * kRate));
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    // The loudest sample is measured after the ramps. Measured before, a maximum lying inside a
    // ramp would leave the clip quieter than `peak`.
    float most = 0;
    for (float v : s)
        most = std::max(most, std::abs(v));
    // An all-zero clip is returned as it is, avoiding a division by zero.
    if (most > 0)
        for (float& v : s)
            v *= peak / most;
    return s;
}

/// Metal or wood that rings: partials at ratios of f0, each dying at its own rate.
struct Partial {
    float ratio, amplitude, tau;
};
// The phase comes straight from t, which is right only while f0 is constant; a sweep needs an
// Oscillator. Unlike `harmonics`, nothing here drops high partials, so f0 times the largest ratio
// must stay below half the sample rate.
template <std::size_t N> float ring(float t, float f0, const std::array<Partial, N>& partials) {
    float s = 0;
    for (const Partial& p : partials)
        s += p.amplitude * std::exp(-t / p.tau) * std::sin(kTwoPi * f0 * p.ratio * t);
    return s;
}

Samples whistle(double seconds, float peak, std::uint32_t seed) {
    Samples s = silence(seconds);
    Noise noise(seed);
    Biquad breath = Biquad::bandPass(3000, 3.0f);
    Oscillator tone;
    const float length = static_cast<float>(seconds);
    constexpr float kBase = 2950; // Hz, a referee's pea whistle
    constexpr float kTrill = 31;  // Hz: the pea rattling in the chamber
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        const float rattle = std::sin(kTwoPi * kTrill * t);
        // The pitch climbs into the note as the breath builds, trills, and sags as the breath runs out.
        const float into = 0.9f + 0.1f * std::min(1.0f, t / 0.03f);
        // Over the last 80 ms the factor falls from 1 to 0.96, lowering the note by 4%.
        const float sag = t > length - 0.08f ? 1.0f - 0.04f * (t - (length - 0.08f)) / 0.08f : 1.0f;
        // In the steady part the trill swings the pitch 3.5% either way, roughly 2847 to 3053 Hz.
        const float hz = kBase * into * sag * (1.0f + 0.035f * rattle);
        const float swell = std::min(1.0f, t / 0.025f) * std::min(1.0f, (length - t) / 0.06f);
        // Loudness moves between 0.7 and 1 at the trill's rate. The 0.6 radian offset puts it
        // about 3 ms ahead of the pitch, so the two do not peak together.
        const float chop = 1.0f - 0.3f * (0.5f + 0.5f * std::sin(kTwoPi * kTrill * t + 0.6f));
        const float voice = tone.harmonics(hz, std::array{1.0f, 0.16f, 0.05f});
        s[i] = swell * (chop * voice + 0.22f * breath.step(noise.next()));
    }
    return finished(std::move(s), peak);
}

/// A low thump whose pitch drops from `fromHz` to `toHz`, with a noisy contact on top.
Samples thump(double seconds, float fromHz, float toHz, float drop, float tau, float contact, float contactHz,
              float contactTau, std::uint32_t seed) {
    Samples s = silence(seconds);
    Noise noise(seed);
    Biquad slap = Biquad::lowPass(contactHz);
    Oscillator body;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        // The gap to `toHz` shrinks by a factor e every `drop` seconds. For the kick, 150 to 55 Hz
        // with a drop of 0.03, the pitch is about 90 Hz after 30 ms.
        const float hz = toHz + (fromHz - toHz) * std::exp(-t / drop);
        s[i] = hitEnvelope(t, 0.001f, tau) * body.sine(hz) +
               contact * hitEnvelope(t, 0.0005f, contactTau) * slap.step(noise.next());
    }
    // The result is neither ramped nor scaled; callers pass it through `finished`.
    return s;
}

} // namespace

Samples SoundSynth::whistleShort(float peak) {
    return whistle(0.34, peak, 11);
}

Samples SoundSynth::whistleLong(float peak) {
    return whistle(1.1, peak, 12);
}

Samples SoundSynth::kick(float peak) {
    return finished(thump(0.22, 150, 55, 0.03f, 0.09f, 0.9f, 3500, 0.008f, 21), peak);
}

Samples SoundSynth::bounce(int variant, float peak) {
    // The clamp keeps the index inside the array: a variant below 0 takes the first pitch and one
    // above 2 the last. Both ends of the sweep scale together, so variant 1 falls from about 136
    // to 53 Hz.
    const float pitch = std::array{1.0f, 1.18f, 0.88f}[static_cast<std::size_t>(std::clamp(variant, 0, 2))];
    return finished(thump(0.17, 115 * pitch, 45 * pitch, 0.02f, 0.06f, 0.35f, 1600, 0.004f,
                          31 + static_cast<std::uint32_t>(variant)),
                    peak);
}

Samples SoundSynth::postHit(int variant, float peak) {
    Samples s = silence(1.1);
    Noise noise(41 + static_cast<std::uint32_t>(variant));
    Biquad strike = Biquad::bandPass(2600, 1.2f);
    // Variant 0 selects the lower tube and every other value the higher one.
    const float f0 = variant == 0 ? 520.0f : 610.0f; // Hz: the tube's fundamental
    // Partials of a struck tube (inharmonic, the upper ones die first).
    constexpr std::array<Partial, 5> tube{{{1.0f, 1.0f, 0.55f},
                                           {2.76f, 0.55f, 0.33f},
                                           {5.40f, 0.32f, 0.18f},
                                           {8.93f, 0.18f, 0.10f},
                                           {13.3f, 0.08f, 0.05f}}};
    Oscillator thud;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        s[i] = std::min(1.0f, t / 0.0008f) * ring(t, f0, tube) +
               0.7f * hitEnvelope(t, 0.0005f, 0.01f) * strike.step(noise.next()) +
               0.6f * hitEnvelope(t, 0.001f, 0.05f) * thud.sine(95);
    }
    return finished(std::move(s), peak);
}

Samples SoundSynth::goalCheer(float peak) {
    constexpr double kSeconds = 3.6; // the goal banner's time on screen
    Samples s = silence(kSeconds);
    Noise noise(51);
    Noise chance(52);
    // An "aah" from thousands of throats: noise through the formants of an open vowel, each band swaying at
    // its own slow rate like voices coming and going.
    struct Band {
        Biquad filter;
        float gain, rate, phase;
    };
    std::array<Band, 4> bands{{{Biquad::bandPass(520, 1.3f), 1.0f, 0, 0},
                               {Biquad::bandPass(900, 1.6f), 0.85f, 0, 0},
                               {Biquad::bandPass(1450, 2.0f), 0.55f, 0, 0},
                               {Biquad::bandPass(2650, 2.5f), 0.3f, 0, 0}}};
    // Band sways and claps draw from the same generator in sequence, so adding a band or
    // reordering these draws changes every clap as well.
    for (Band& b : bands) {
        b.rate = chance.between(1.5f, 5.5f);
        b.phase = chance.between(0, kTwoPi);
    }
    Biquad rumble = Biquad::lowPass(380);
    // A roar from far away is warm: the bands' skirts would hiss, so the mix is rolled off above 3 kHz.
    Biquad warm1 = Biquad::lowPass(3000), warm2 = Biquad::lowPass(3000);
    Biquad clapSoft = Biquad::lowPass(6000);
    Biquad net = Biquad::bandPass(3400, 1.0f);
    Biquad clapTone = Biquad::highPass(900);
    // Claps scattered through the roar: start times and loudness drawn once.
    constexpr int kClaps = 90;
    std::array<float, kClaps> clapAt{};
    std::array<float, kClaps> clapGain{};
    for (int c = 0; c < kClaps; ++c) {
        clapAt[static_cast<std::size_t>(c)] = chance.between(0.35f, 3.0f);
        clapGain[static_cast<std::size_t>(c)] = chance.between(0.3f, 1.0f);
    }
    // Sorting lets the sample loop walk the claps with one index. The gains need not follow their
    // times, as they are independent random draws.
    std::sort(clapAt.begin(), clapAt.end());
    std::size_t nextClap = 0;
    float clapLeft = 0, clapLevel = 0;

    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        // The roar: a first burst as the ball goes in, full voice by 0.8 s, held, then dying away.
        float swell;
        // The pieces join without a step: 0.35 at the start, 1 at 0.8 s, 1 again at 2.1 s, then a
        // decay to about 0.07 at 3.6 s, where the end ramp finishes the fade.
        if (t < 0.8f)
            swell = 0.35f + 0.65f * std::sin(0.5f * std::numbers::pi_v<float> * t / 0.8f);
        else if (t < 2.1f)
            swell = 1.0f;
        else
            swell = std::exp(-(t - 2.1f) / 0.55f);
        const float attack = std::min(1.0f, t / 0.12f);
        // One noise value feeds the rumble and all the bands. Claps and the net draw further
        // values from the same source, so the order of these calls is part of the sound.
        const float n = noise.next();
        float crowd = 0.5f * rumble.step(n);
        for (Band& b : bands)
            crowd += b.gain * (0.72f + 0.28f * std::sin(kTwoPi * b.rate * t + b.phase)) * b.filter.step(n);
        // Claps: 6 ms bursts of bright noise.
        while (nextClap < clapAt.size() && clapAt[nextClap] <= t) {
            // A new clap restarts the burst instead of adding to one still sounding. If several
            // fall due on the same sample, the last one sets the level.
            clapLeft = 0.006f;
            clapLevel = clapGain[nextClap];
            ++nextClap;
        }
        // Zeros still go through the clap filters between bursts, letting their tails ring out
        // naturally.
        float clap = 0;
        if (clapLeft > 0) {
            clap = clapLevel * (clapLeft / 0.006f) * noise.next();
            clapLeft -= 1.0f / kRate;
        }
        // The net is added outside the crowd's swell and attack, so it peaks at 4 ms, while the
        // roar is still building over 120 ms.
        const float swish = 0.3f * hitEnvelope(t, 0.004f, 0.09f) * net.step(noise.next());
        // Two low-passes in series cut the hiss twice as steeply as one would.
        crowd = warm2.step(warm1.step(crowd));
        s[i] = attack * swell * (3.0f * crowd + 0.25f * clapSoft.step(clapTone.step(clap))) + swish;
    }
    return finished(std::move(s), peak);
}

Samples SoundSynth::knock(float peak) {
    Samples s = silence(0.2);
    Noise noise(61);
    Biquad wood = Biquad::bandPass(950, 3.0f);
    Oscillator body;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        // The body slides from 330 to 270 Hz in the first 50 ms and then holds.
        s[i] = hitEnvelope(t, 0.0005f, 0.02f) * wood.step(noise.next()) * 2.5f +
               hitEnvelope(t, 0.001f, 0.04f) * body.sine(330 - 60 * std::min(1.0f, t / 0.05f));
    }
    return finished(std::move(s), peak);
}

Samples SoundSynth::click(float peak) {
    Samples s = silence(0.04);
    Noise noise(71);
    Biquad snap = Biquad::bandPass(3600, 2.0f);
    Oscillator tone;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        s[i] = hitEnvelope(t, 0.0005f, 0.006f) * tone.sine(1850) +
               0.9f * hitEnvelope(t, 0.0003f, 0.002f) * snap.step(noise.next());
    }
    return finished(std::move(s), peak);
}

Samples SoundSynth::tick(float peak) {
    Samples s = silence(0.03);
    Oscillator tone;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        s[i] = hitEnvelope(t, 0.0004f, 0.004f) * tone.harmonics(2650, std::array{1.0f, 0.35f});
    }
    return finished(std::move(s), peak);
}

Samples SoundSynth::coinWin(float peak) {
    Samples s = silence(0.8);
    // Separate oscillators let the second note begin at phase zero, whatever phase the first one
    // stopped at.
    Oscillator first, second;
    constexpr float kB5 = 987.77f, kE6 = 1318.51f; // Hz: the coin's two notes, a fourth apart
    constexpr std::array<float, 5> kBright{1.0f, 0.0f, 0.33f, 0.0f, 0.18f}; // odd harmonics: a reedy square
    constexpr std::array<float, 4> kSparkle{2637.0f, 3136.0f, 3520.0f, 4186.0f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        float v = 0;
        if (t < 0.085f) // the first note hands over to the second without a click
            v += first.harmonics(kB5, kBright) * std::min({1.0f, t / 0.002f, (0.085f - t) / 0.003f});
        // The envelope is 0 at 85 ms, just where the first note's 3 ms fade reaches 0.
        if (t >= 0.085f) v += second.harmonics(kE6, kBright) * hitEnvelope(t - 0.085f, 0.002f, 0.26f);
        // Sparkles enter 65 ms apart, at 0.16, 0.225, 0.29 and 0.355 s, each from zero phase and
        // zero level.
        for (std::size_t k = 0; k < kSparkle.size(); ++k) {
            const float at = t - 0.16f - 0.065f * static_cast<float>(k);
            if (at >= 0) v += 0.3f * hitEnvelope(at, 0.001f, 0.07f) * std::sin(kTwoPi * kSparkle[k] * at);
        }
        s[i] = v;
    }
    return finished(std::move(s), peak);
}

Samples SoundSynth::coinSpend(float peak) {
    Samples s = silence(0.18);
    Noise noise(81);
    Biquad edge = Biquad::highPass(5000);
    constexpr std::array<Partial, 4> coin{
        {{1.0f, 1.0f, 0.06f}, {1.51f, 0.7f, 0.045f}, {2.28f, 0.45f, 0.03f}, {2.90f, 0.3f, 0.02f}}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        s[i] = std::min(1.0f, t / 0.0005f) * ring(t, 2400, coin) +
               0.6f * hitEnvelope(t, 0.0002f, 0.0015f) * edge.step(noise.next());
    }
    return finished(std::move(s), peak);
}

Samples SoundSynth::popSpawn(float peak) {
    Samples s = silence(0.13);
    Oscillator bubble;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        // The pitch rises two octaves in 60 ms, from 300 to 1200 Hz, and meets the 1300 Hz cap
        // about 3 ms later.
        const float hz = std::min(1300.0f, 300.0f * std::pow(4.0f, t / 0.06f)); // a bubble's rising pitch
        s[i] = hitEnvelope(t, 0.004f, 0.035f) * bubble.harmonics(hz, std::array{1.0f, 0.2f});
    }
    return finished(std::move(s), peak);
}

Samples SoundSynth::popTake(float peak) {
    Samples s = silence(0.17);
    Oscillator low, high;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        float v =
            hitEnvelope(t, 0.003f, 0.03f) * low.sine(std::min(1600.0f, 600.0f * std::pow(3.0f, t / 0.05f)));
        // The second pop starts over the tail of the first, which has fallen to about 0.18 by
        // then. Its own clock u restarts both envelope and sweep.
        if (t >= 0.055f) {
            const float u = t - 0.055f;
            v += hitEnvelope(u, 0.003f, 0.035f) *
                 high.sine(std::min(2400.0f, 1100.0f * std::pow(2.5f, u / 0.04f)));
        }
        s[i] = v;
    }
    return finished(std::move(s), peak);
}

Samples SoundSynth::punch(int variant, float peak) {
    // The clamped value picks pitch, crack and seed alike, so variant 7 gives exactly the samples
    // of variant 2.
    const auto v = static_cast<std::size_t>(std::clamp(variant, 0, 2));
    const float pitch = std::array{1.0f, 1.22f, 0.85f}[v];
    const float crackHz = std::array{1300.0f, 1700.0f, 1050.0f}[v];
    Samples s = silence(0.2);
    Noise noise(91 + static_cast<std::uint32_t>(v));
    Biquad crack = Biquad::bandPass(crackHz, 0.9f);
    Oscillator body;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        const float hz = pitch * (62 + 130 * std::exp(-t / 0.014f));
        s[i] = hitEnvelope(t, 0.0008f, 0.05f) * body.sine(hz) +
               1.3f * hitEnvelope(t, 0.0004f, 0.012f) * crack.step(noise.next());
    }
    return finished(std::move(s), peak);
}

Samples SoundSynth::headBonk(float peak) {
    Samples s = silence(0.36);
    Oscillator shell, overtone, thud;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        // Falls from 720 towards 340 Hz. The overtone at 2.7 times this has its own oscillator,
        // because a shared phase wraps cleanly only for whole multiples.
        const float hz = 340 + 380 * std::exp(-t / 0.05f); // the bonk's falling pitch
        s[i] = hitEnvelope(t, 0.001f, 0.08f) * shell.sine(hz) +
               0.4f * hitEnvelope(t, 0.001f, 0.03f) * overtone.sine(hz * 2.7f) +
               0.5f * hitEnvelope(t, 0.001f, 0.05f) * thud.sine(85);
    }
    return finished(std::move(s), peak);
}

Samples SoundSynth::jump(float peak) {
    Samples s = silence(0.17);
    Noise noise(101);
    Biquad breath = Biquad::lowPass(2200);
    Oscillator hop;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        const float hz = 280.0f * std::pow(2.4f, t / 0.17f); // a rising "hup"
        s[i] = hitEnvelope(t, 0.008f, 0.06f) *
               (hop.harmonics(hz, std::array{1.0f, 0.0f, 0.25f}) + 0.3f * breath.step(noise.next()));
    }
    return finished(std::move(s), peak);
}

Samples SoundSynth::swoosh(float peak) {
    constexpr float kSeconds = 0.28f;
    Samples s = silence(kSeconds);
    Noise noise(111);
    Biquad air = Biquad::bandPass(500, 1.6f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        // The centre climbs from 500 towards 2300 Hz in steps of 32 samples, which spares a sine
        // and cosine per sample; the kept filter memory smooths the steps.
        if (i % 32 == 0) air.setBandPass(500.0f * std::pow(4.6f, t / kSeconds), 1.6f); // the leg speeding up
        // Squared below, this gives 0 at both ends, 0.5 at 70 ms and 1 at 140 ms.
        const float bell = std::sin(std::numbers::pi_v<float> * t / kSeconds);
        s[i] = bell * bell * air.step(noise.next());
    }
    return finished(std::move(s), peak);
}

Samples SoundSynth::landing(float peak) {
    return finished(thump(0.13, 75, 40, 0.025f, 0.04f, 0.6f, 800, 0.02f, 121), peak);
}

Samples SoundSynth::springThrow(float peak) {
    Samples s = silence(0.46);
    Oscillator spring;
    Noise noise(131);
    Biquad clack = Biquad::bandPass(1800, 1.5f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The base pitch drifts up 12%, from 210 to about 235 Hz, under a 13 Hz wobble that starts
        // at 30%. The oscillator accumulates phase, so these swings cause no jumps.
        const float t = timeAt(i);
        // A boing: the spring's pitch wobbles, the wobble dying with the ring.
        const float hz = 210.0f * (1.0f + 0.12f * t / 0.46f) *
                         (1.0f + 0.3f * std::exp(-t / 0.14f) * std::sin(kTwoPi * 13 * t));
        s[i] = hitEnvelope(t, 0.002f, 0.16f) * spring.harmonics(hz, std::array{1.0f, 0.45f, 0.2f}) +
               0.8f * hitEnvelope(t, 0.0005f, 0.006f) * clack.step(noise.next());
    }
    return finished(std::move(s), peak);
}

} // namespace wb::content
