#pragma once
// The game's sound: one AudioSystem per scene (a scene system, found with scene.system<AudioSystem>()),
// playing the one-shots that AudioEmitter components ask for through a backend: the sound device over
// SDL2_mixer, or the silent NullAudio in headless runs, tests and on machines without a sound device (CI,
// servers), where the game plays on exactly as with sound and says so once in the log.
//
//     scene.addSystem<AudioSystem>(AudioSystem::openBackend(headless ? AudioOutput::Silent
//                                                                    : AudioOutput::Device));
//     emitter.playOneShot(clip);          // on the emitter's object, see AudioEmitter
//     audio.pauseAll(); audio.resumeAll(); // the window lost / regained focus
//
// A scene without an AudioSystem is silent: emitters find none and play nothing.
// Depends on platform/scene (SceneSystem) and the standard library. Public headers of this module never
// include SDL: only SdlMixerAudio.cpp does. Never includes game code.

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <vector>

namespace wb {

enum class AudioOutput {
    Device, // the default sound device, or silence when there is none
    Silent  // never touch the sound hardware (--headless)
};

class AudioSystem : public SceneSystem {
public:
    /// The device when asked for and present; otherwise the silent backend. Logs once which it is.
    static std::unique_ptr<AudioBackend> openBackend(AudioOutput output);

    /// Without a backend: silent (what tests use to listen).
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);

    /// Starts a one-shot; false when nothing could start (paused, no clip, no free voice). The sound's
    /// volume is multiplied by the master volume.
    bool play(PlayedSound sound);

    /// Holds every sound and drops new one-shots until resumeAll(): a sound missed while the window is in
    /// the background is not worth hearing late.
    void pauseAll();
    void resumeAll();
    /// Paused by the window or by a suspension of the scene (a full-screen video over the game).
    bool paused() const { return paused_ || suspended_; }

    /// The game's sound holds while its scene is suspended (unless what suspends it keeps the sound),
    /// whatever the window's focus does meanwhile.
    void suspend(Scene&) override;
    void resume(Scene&) override;

    /// While holding, sounds started wait, in order, instead of playing; playHeld() starts them (a replay
    /// taking the screen holds what the game starts in that frame until it gives the screen back).
    void holdNewSounds(bool hold) { holding_ = hold; }
    void playHeld();

    /// 0 to 1, on top of every emitter's own volume.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    bool audible() const { return backend_->audible(); }
    AudioBackend& backend() { return *backend_; }
    /// What was played, when the backend keeps it (the silent one does); else nullptr.
    const std::vector<PlayedSound>* record() const { return backend_->record(); }

private:
    std::unique_ptr<AudioBackend> backend_;
    float masterVolume_ = 1;
    bool paused_ = false;    // by the window's focus
    bool suspended_ = false; // by the scene's suspension
    bool holding_ = false;
    std::vector<PlayedSound> held_;
};

} // namespace wb
