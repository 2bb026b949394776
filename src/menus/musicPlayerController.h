#pragma once
// A list of music clips and their names, kept for a music player the game never drives: the match plays
// no music of its own, and the settings panel's music toggle does nothing.

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace wb {

class musicPlayerController : public Component {
public:
    std::vector<AudioClipRef> musicList;
    std::vector<std::string> musicNames; // one per entry of musicList
};

} // namespace wb
