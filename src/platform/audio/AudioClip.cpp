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
    clip->sampleRate_ = sampleRate > 0 ? sampleRate : kSampleRate;
    clip->pcm_.reserve(samples.size());
    for (float s : samples) {
        if (!(s >= -1.0f && s <= 1.0f)) ++clip->clipped_; // NaN counts as cut too
        const float cut = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        clip->pcm_.push_back(static_cast<std::int16_t>(std::lround(cut * kFullScale)));
    }
    return clip;
}

double AudioClip::duration() const {
    return static_cast<double>(pcm_.size()) / sampleRate_;
}

float AudioClip::peak() const {
    int most = 0;
    for (std::int16_t s : pcm_)
        most = std::max(most, std::abs(static_cast<int>(s)));
    return static_cast<float>(most) / kFullScale;
}

float AudioClip::rms() const {
    if (pcm_.empty()) return 0;
    double sum = 0;
    for (std::int16_t s : pcm_)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(pcm_.size())) / kFullScale);
}

} // namespace wb
