#pragma once
// A sound ready to play: mono 16-bit PCM at a fixed rate, made once from float samples (the game's sounds
// are synthesised by code) and shared by every emitter that plays it. Immutable once made, so one clip can
// be played by any number of overlapping one-shots and read by the mixer's thread. A deferred clip has its
// name at once and makes its samples on the first look at them: a run whose sounds reach no speaker (the
// headless runner plays its matches side by side on threads) only ever reads names.
// Depends on the standard library only.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
    /// A clip whose samples `make` gives the first time anything asks for them (from any thread, once);
    /// the same clip as fromSamples of what `make` returns.
    static AudioClipRef deferred(std::string name, std::function<std::vector<float>()> make,
                                 int sampleRate = kSampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::span<const std::int16_t> pcm() const { return made().pcm_; }
    std::size_t frameCount() const { return made().pcm_.size(); }
    double duration() const; // s
    /// Makes a deferred clip's samples now (a sound device about to play it should not wait for them).
    void prepare() const { made(); }
    /// False while a deferred clip's samples are still to be made.
    bool ready() const { return !make_ || ready_.load(std::memory_order_acquire); }

    /// Largest absolute sample, 0 to 1.
    float peak() const;
    /// Root mean square of the samples, 0 to 1.
    float rms() const;
    /// Samples that lay outside [-1, 1] and were cut: a clip that sounds right has none.
    std::size_t clippedSamples() const { return made().clipped_; }

private:
    AudioClip() = default;
    /// Fills the samples; only at the making, or once under madeOnce_ for a deferred clip.
    void convert(std::span<const float> samples) const;
    /// This clip with its samples in place.
    const AudioClip& made() const {
        if (make_ && !ready_.load(std::memory_order_acquire))
            std::call_once(madeOnce_, [this] {
                convert(make_());
                ready_.store(true, std::memory_order_release);
            });
        return *this;
    }

    std::string name_;
    int sampleRate_ = kSampleRate;
    mutable std::vector<std::int16_t> pcm_;
    mutable std::size_t clipped_ = 0;
    std::function<std::vector<float>()> make_; // set only on a deferred clip, before it is shared
    mutable std::once_flag madeOnce_;
    mutable std::atomic<bool> ready_{false};
};

} // namespace wb
