/*
 * Counts each one-shot and records the earliest ones up to a fixed cap.
 */
#include "platform/audio/NullAudio.h"

namespace wb {

bool NullAudio::play(const PlayedSound& sound) {
    ++count_;
    if (played_.size() < kMaxRecorded) played_.push_back(sound);
    return true;
}

void NullAudio::clear() {
    played_.clear();
    count_ = 0;
}

} // namespace wb
