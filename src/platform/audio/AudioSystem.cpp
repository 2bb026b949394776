/*
 * Picks a backend and passes one-shots to it, scaled by the master volume. Two independent flags,
 * paused_ and suspended_, gate the sound: the backend pauses when the first is set and resumes
 * when the last clears, in whichever order they change.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/NullAudio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace wb {

std::unique_ptr<AudioBackend> AudioSystem::openBackend(AudioOutput output) {
    if (output == AudioOutput::Silent) {
        log::debug("audio: headless; playing silently");
        return std::make_unique<NullAudio>();
    }
    std::string error;
    if (auto device = SdlMixerAudio::open(error)) {
        log::info("audio: playing through " + device->description());
        return device;
    }
    log::info("audio: no sound device (" + error + "); playing silently");
    return std::make_unique<NullAudio>();
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudio>()) {}

bool AudioSystem::play(PlayedSound sound) {
    if (paused() || !sound.clip) return false;
    // Held sounds keep their unscaled volume, so the master volume is applied once, when
    // playHeld() sends them through here again.
    if (holding_) {
        held_.push_back(std::move(sound));
        return true;
    }
    sound.volume = std::clamp(sound.volume * masterVolume_, 0.0f, 1.0f);
    return backend_->play(sound);
}

void AudioSystem::playHeld() {
    // The list is taken out first because play() appends to held_ while holding_ is still on; turn
    // holding off before this call. Sounds released while paused are dropped.
    std::vector<PlayedSound> sounds = std::move(held_);
    held_.clear();
    for (PlayedSound& s : sounds)
        play(std::move(s));
}

void AudioSystem::pauseAll() {
    if (paused_) return;
    if (!suspended_) backend_->pause();
    paused_ = true;
}

void AudioSystem::resumeAll() {
    if (!paused_) return;
    paused_ = false;
    if (!suspended_) backend_->resume();
}

void AudioSystem::suspend(Scene& scene) {
    // When the scene does not hold its sound, suspended_ stays false and the matching resume()
    // does nothing.
    if (suspended_ || !scene.soundHeld()) return;
    if (!paused_) backend_->pause();
    suspended_ = true;
}

void AudioSystem::resume(Scene&) {
    if (!suspended_) return;
    suspended_ = false;
    if (!paused_) backend_->resume();
}

void AudioSystem::setMasterVolume(float volume) {
    // Applies to one-shots started from now on; the backend is not told.
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

} // namespace wb
