/*
 * Stamps a requested clip with its volume, the scene's clocks and the object's name, then hands it
 * to the scene's AudioSystem.
 */
#include "platform/audio/AudioEmitter.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace wb {

bool AudioEmitter::playOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!clip || mute || !isActiveAndEnabled()) return false;
    auto* audio = scene().system<AudioSystem>();
    if (!audio) return false;
    PlayedSound sound;
    sound.clip = clip;
    // Volume 0.8 at scale 1.5 is cut to 1 here, before the master volume applies.
    sound.volume = std::clamp(volume * volumeScale, 0.0f, 1.0f);
    sound.gameTime = time().time();
    sound.realTime = time().realTime();
    sound.frame = time().frameCount();
    sound.emitter = gameObject().name;
    if (!audio->play(std::move(sound))) return false;
    ++started_;
    return true;
}

} // namespace wb
