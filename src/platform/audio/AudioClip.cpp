/*
 * Turns float samples into 16-bit PCM, either at creation or, for a deferred clip, when a reader
 * first reaches them through made(). The measurements go through the same path, so asking for a
 * duration or a peak also makes a deferred clip's samples.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wb {

namespace {
constexpr float kFullScale = 32767.0f;
}

AudioClipRef AudioClip::fromSamples(std::string name, std::span<const float> samples, int sampleRate) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    // A zero or negative rate falls back to the default, which keeps duration() from dividing by
    // zero.
    clip->sampleRate_ = sampleRate > 0 ? sampleRate : kSampleRate;
    clip->convert(samples);
    return clip;
}

AudioClipRef AudioClip::deferred(std::string name, std::function<std::vector<float>()> make, int sampleRate) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate > 0 ? sampleRate : kSampleRate;
    clip->make_ = make ? std::move(make) : [] { return std::vector<float>{}; };
    return clip;
}

void AudioClip::convert(std::span<const float> samples) const {
    pcm_.reserve(samples.size());
    for (float s : samples) {
        if (!(s >= -1.0f && s <= 1.0f)) ++clipped_; // NaN counts as cut too
        // NaN and infinities become silence, while 1.5 is cut to 1 and stored as 32767. The lowest
        // value stored is -32767, so peak() stays within 1.
        const float cut = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        pcm_.push_back(static_cast<std::int16_t>(std::lround(cut * kFullScale)));
    }
}

double AudioClip::duration() const {
    return static_cast<double>(frameCount()) / sampleRate_;
}

float AudioClip::peak() const {
    int most = 0;
    for (std::int16_t s : pcm())
        most = std::max(most, std::abs(static_cast<int>(s)));
    return static_cast<float>(most) / kFullScale;
}

float AudioClip::rms() const {
    const auto samples = pcm();
    if (samples.empty()) return 0;
    double sum = 0;
    for (std::int16_t s : samples)
        sum += static_cast<double>(s) * s;
    // Samples 32767 and 0 give about 0.707.
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())) / kFullScale);
}

} // namespace wb
