#pragma once
// The silent backend of headless runs, tests and machines without a sound device. It plays nothing but
// keeps every one-shot it was given, in order, so a test can assert which clips were played and when.

#include "platform/audio/AudioBackend.h"

#include <cstddef>

namespace wb {

class NullAudio : public AudioBackend {
public:
    /// A long headless run keeps at most this many one-shots (the earliest); later ones are only counted.
    static constexpr std::size_t kMaxRecorded = 50'000;

    bool play(const PlayedSound& sound) override;
    void pause() override { paused_ = true; }
    void resume() override { paused_ = false; }
    bool audible() const override { return false; }
    std::string description() const override { return "silent"; }
    const std::vector<PlayedSound>* record() const override { return &played_; }

    bool paused() const { return paused_; }
    /// Every one-shot given, also those past kMaxRecorded.
    std::size_t playedCount() const { return count_; }
    void clear();

private:
    std::vector<PlayedSound> played_;
    std::size_t count_ = 0;
    bool paused_ = false;
};

} // namespace wb
