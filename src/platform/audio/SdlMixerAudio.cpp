#include "platform/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace wb {

namespace {

constexpr int kOutputChannels = 2;
// 512 frames at 44.1 kHz: about 12 ms from a kick to the speaker, and safe on slow machines.
constexpr int kBufferFrames = 512;

/// A clip in the device's format: interleaved stereo 16-bit at the device's rate, resampled linearly when
/// the clip was made at another rate.
std::vector<std::int16_t> toDeviceFormat(const AudioClip& clip, int deviceRate) {
    const auto pcm = clip.pcm();
    std::vector<std::int16_t> out;
    if (pcm.empty()) return out;
    const double step = static_cast<double>(clip.sampleRate()) / deviceRate;
    const auto frames = static_cast<std::size_t>(static_cast<double>(pcm.size()) / step);
    out.reserve(frames * kOutputChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(at);
        const double t = at - static_cast<double>(k);
        const double a = pcm[k];
        const double b = k + 1 < pcm.size() ? pcm[k + 1] : 0.0;
        const auto s = static_cast<std::int16_t>(a + (b - a) * t);
        for (int c = 0; c < kOutputChannels; ++c)
            out.push_back(s);
    }
    return out;
}

} // namespace

struct SdlMixerAudio::Device {
    struct Loaded {
        AudioClipRef clip; // keeps the clip's address from being reused while it is cached
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    int rate = AudioClip::kSampleRate;
    bool paused = false;
    std::unordered_map<const AudioClip*, Loaded> loaded;

    ~Device() {
        Mix_HaltChannel(-1); // the mixer's thread must be done with every chunk before it is freed
        for (auto& [clip, l] : loaded)
            Mix_FreeChunk(l.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Mix_Chunk* chunkFor(const AudioClipRef& clip) {
        auto it = loaded.find(clip.get());
        if (it != loaded.end()) return it->second.chunk;
        Loaded l;
        l.clip = clip;
        l.samples = toDeviceFormat(*clip, rate);
        if (l.samples.empty()) return nullptr;
        // QuickLoad keeps pointing into our buffer, which lives (unmoved) as long as the map entry.
        l.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(l.samples.data()),
                                    static_cast<Uint32>(l.samples.size() * sizeof(std::int16_t)));
        if (!l.chunk) return nullptr;
        return loaded.emplace(clip.get(), std::move(l)).first->second.chunk;
    }
};

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No changes allowed: SDL converts to whatever the hardware wants, so our chunks are always this format.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr,
                            0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    auto device = std::make_unique<Device>();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0) device->rate = frequency;
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(std::move(device)));
}

SdlMixerAudio::SdlMixerAudio(std::unique_ptr<Device> device) : device_(std::move(device)) {}

SdlMixerAudio::~SdlMixerAudio() = default;

bool SdlMixerAudio::play(const PlayedSound& sound) {
    if (!sound.clip || device_->paused) return false;
    Mix_Chunk* chunk = device_->chunkFor(sound.clip);
    if (!chunk) return false;
    // Pick the voice first and set its volume before it starts, so no buffer is mixed at a stale volume.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return false; // every voice busy: the one-shot is dropped, not queued
    Mix_Volume(channel, static_cast<int>(std::clamp(sound.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    return Mix_PlayChannel(channel, chunk, 0) >= 0;
}

void SdlMixerAudio::pause() {
    device_->paused = true;
    Mix_Pause(-1);
}

void SdlMixerAudio::resume() {
    device_->paused = false;
    Mix_Resume(-1);
}

std::string SdlMixerAudio::description() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL_mixer (") + (driver ? driver : "unknown driver") + ")";
}

} // namespace wb
