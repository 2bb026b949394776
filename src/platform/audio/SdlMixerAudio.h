#pragma once
// Platform-internal: the sound device through SDL2_mixer. Only AudioSystem.cpp makes one; the SDL headers
// stay in SdlMixerAudio.cpp. Clips are converted to the device's format the first time they play and kept
// for the device's life (the set of clips is small and fixed), so a one-shot costs a channel and nothing
// more.

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace wb {

class SdlMixerAudio : public AudioBackend {
public:
    /// Voices that can sound at once: a call may start nine coins, and the ball's sounds overlap them.
    static constexpr int kChannels = 48;

    /// Initialises SDL audio and opens the default device; nullptr and `error` when there is none.
    static std::unique_ptr<SdlMixerAudio> open(std::string& error);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool play(const PlayedSound& sound) override;
    void pause() override;
    void resume() override;
    bool audible() const override { return true; }
    std::string description() const override;

private:
    struct Device;
    explicit SdlMixerAudio(std::unique_ptr<Device> device);
    std::unique_ptr<Device> device_;
};

} // namespace wb
