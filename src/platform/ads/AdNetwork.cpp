#include "platform/ads/AdNetwork.h"

namespace wb {

void AdNetwork::input(Scene&) {
    // An answer may ask for more (a finished video loads the next): those wait for the next frame.
    std::vector<std::function<void()>> due;
    due.swap(answers_);
    for (const auto& answer : due)
        answer();
}

} // namespace wb
