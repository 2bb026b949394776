#pragma once
// A sound ready to play: mono 16-bit PCM at a fixed rate, made once from float samples (the game's sounds
// are synthesised by code at start) and shared by every emitter that plays it. Immutable once made, so one
// clip can be played by any number of overlapping one-shots and read by the mixer's thread.
// Depends on the standard library only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace wb {

class AudioClip;
/// How clips are held: emitters, the sound set and the device's cache share them.
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    static constexpr int kSampleRate = 44100; // Hz: what the synthesiser makes and the device is opened at

    /// Converts float samples in [-1, 1] to PCM; samples beyond the range are cut to it and counted.
    static AudioClipRef fromSamples(std::string name, std::span<const float> samples,
                                    int sampleRate = kSampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::span<const std::int16_t> pcm() const { return pcm_; }
    std::size_t frameCount() const { return pcm_.size(); }
    double duration() const; // s

    /// Largest absolute sample, 0 to 1.
    float peak() const;
    /// Root mean square of the samples, 0 to 1.
    float rms() const;
    /// Samples that lay outside [-1, 1] and were cut: a clip that sounds right has none.
    std::size_t clippedSamples() const { return clipped_; }

private:
    AudioClip() = default;
    std::string name_;
    int sampleRate_ = kSampleRate;
    std::vector<std::int16_t> pcm_;
    std::size_t clipped_ = 0;
};

} // namespace wb
