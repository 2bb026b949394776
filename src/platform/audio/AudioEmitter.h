#pragma once
// A sound source on a scene object: plays clips as one-shots that overlap freely (a second kick does not
// cut the first). Enabling and disabling the component (the effects toggle does) or muting it silences it;
// a one-shot asked for then is dropped, never queued. Plays through the scene's AudioSystem; a scene
// without one is silent.

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace wb {

class AudioEmitter : public Component {
public:
    float volume = 1;  // 0 to 1
    bool mute = false; // silent but still enabled

    /// Starts the clip at volume × volumeScale; false when nothing starts (disabled, inactive, muted, no
    /// clip, no audio system, or the system refused).
    bool playOneShot(const AudioClipRef& clip, float volumeScale = 1);
    /// One-shots this emitter has started.
    long oneShotsStarted() const { return started_; }

private:
    long started_ = 0;
};

} // namespace wb
