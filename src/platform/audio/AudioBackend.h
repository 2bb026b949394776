#pragma once
// What AudioSystem plays through: the sound device (SdlMixerAudio) or nothing at all (NullAudio). One-shots
// are fire and forget: a backend mixes them, overlapping, until each clip ends.

#include "platform/audio/PlayedSound.h"

#include <string>
#include <vector>

namespace wb {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts a one-shot at once; false when it cannot be heard (no free voice, no device).
    virtual bool play(const PlayedSound& sound) = 0;
    /// Holds every sound where it is (the window lost focus); resume() carries on from there.
    virtual void pause() = 0;
    virtual void resume() = 0;

    /// True when sound reaches a speaker.
    virtual bool audible() const = 0;
    /// "SDL_mixer (pulseaudio)", "silent".
    virtual std::string description() const = 0;
    /// The one-shots played so far, when this backend keeps them (the null one does); else nullptr.
    virtual const std::vector<PlayedSound>* record() const { return nullptr; }
};

} // namespace wb
