#pragma once
// One one-shot as an emitter asked for it: which clip, how loud, and when on the scene's clocks. The null
// backend keeps these so headless runs and tests can tell what would have been heard.

#include "platform/audio/AudioClip.h"

#include <string>

namespace wb {

struct PlayedSound {
    AudioClipRef clip;
    float volume = 1;    // 0 to 1: the emitter's volume times the call's
    double gameTime = 0; // s, the scene's game clock when it started
    double realTime = 0; // s, the scene's real clock
    long frame = 0;      // the scene's frame count
    std::string emitter; // name of the emitter's object

    const std::string& clipName() const { return clip->name(); }
};

} // namespace wb
