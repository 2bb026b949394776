// The audio layer headless: emitters play one-shots through the scene's AudioSystem, the silent backend
// keeps what was played and when, and the device falls back to silence where there is no sound card.
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioEmitter.h"
#include "platform/audio/NullAudio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace wb;

namespace {

// Makes a sine of amplitude 0.5 that advances 0.06 radians per sample. It stays well inside -1 to
// 1, so nothing is cut, and over a long clip its RMS is near 0.5 / √2, about 0.354, which the clip
// test relies on.
AudioClipRef tone(const char* name, double seconds = 0.1) {
    std::vector<float> s(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(0.06f * static_cast<float>(i));
    return AudioClip::fromSamples(name, s);
}

// A scene with one emitter and an AudioSystem made without a backend argument, which gives the
// silent, recording one. The members build on each other from top to bottom, so their order
// matters.
struct Sounded {
    Scene scene;
    AudioSystem& audio = scene.addSystem<AudioSystem>();
    HeadlessDriver driver{scene};
    GameObject& source = scene.create("Whistler");
    AudioEmitter& emitter = source.addComponent<AudioEmitter>();

    // Works only with a recording backend: the device backend returns null from record().
    const std::vector<PlayedSound>& played() const { return *audio.record(); }
};

TEST(AudioSystem, AnEmitterPlaysOneShotsThatTheSilentBackendKeepsWithTheirTimes) {
    Sounded s;
    const AudioClipRef whistle = tone("whistle");
    s.driver.frames(30);
    EXPECT_TRUE(s.emitter.playOneShot(whistle));
    s.driver.frames(60);
    EXPECT_TRUE(s.emitter.playOneShot(whistle, 0.5f));
    // Played in the same frame as the one before, so both must be accepted and recorded
    // separately.
    EXPECT_TRUE(s.emitter.playOneShot(whistle)); // overlapping: the first is still sounding

    ASSERT_EQ(s.played().size(), 3u);
    const PlayedSound& first = s.played()[0];
    EXPECT_EQ(first.clipName(), "whistle");
    EXPECT_EQ(first.emitter, "Whistler");
    EXPECT_EQ(first.frame, 30);
    // Thirty frames at 60 a second make 0.5 s; the sixty that follow put the other two at 1.5 s.
    EXPECT_NEAR(first.gameTime, 0.5, 1e-9);
    EXPECT_NEAR(s.played()[1].gameTime, 1.5, 1e-9);
    EXPECT_FLOAT_EQ(s.played()[1].volume, 0.5f);
    EXPECT_EQ(s.emitter.oneShotsStarted(), 3);
    EXPECT_FALSE(s.audio.audible());
}

TEST(AudioSystem, ASilencedEmitterDropsItsOneShots) {
    struct Case {
        const char* what;
        void (*silence)(Sounded&);
    };
    const Case cases[] = {
        {"disabled", [](Sounded& s) { s.emitter.setEnabled(false); }},
        {"on an inactive object", [](Sounded& s) { s.source.setActive(false); }},
        {"muted", [](Sounded& s) { s.emitter.mute = true; }},
        {"while the audio is paused", [](Sounded& s) { s.audio.pauseAll(); }},
    };
    const AudioClipRef kick = tone("kick");
    for (const Case& c : cases) {
        // A new scene for each case, so one way of silencing cannot hide the failure of another.
        Sounded s;
        c.silence(s);
        EXPECT_FALSE(s.emitter.playOneShot(kick)) << c.what;
        EXPECT_TRUE(s.played().empty()) << c.what;
    }
    Sounded s;
    EXPECT_FALSE(s.emitter.playOneShot(nullptr)) << "no clip";

    Scene bare; // no AudioSystem: a silent scene, not a crash
    auto& lone = bare.create("Lone").addComponent<AudioEmitter>();
    EXPECT_FALSE(lone.playOneShot(kick));
}

TEST(AudioSystem, PausingHoldsTheBackendAndDropsWhatComesUntilResumed) {
    Sounded s;
    // The cast holds because Sounded leaves the AudioSystem with its default silent backend;
    // another default would make it undefined.
    auto& backend = static_cast<NullAudio&>(s.audio.backend());
    s.audio.pauseAll();
    EXPECT_TRUE(backend.paused());
    EXPECT_FALSE(s.emitter.playOneShot(tone("click")));
    s.audio.resumeAll();
    EXPECT_FALSE(backend.paused());
    EXPECT_TRUE(s.emitter.playOneShot(tone("click")));
    // Only the second click is there: the one refused during the pause was not kept back to sound
    // on resuming.
    EXPECT_EQ(s.played().size(), 1u);
}

// Memory stays bounded by recording only the first kMaxRecorded sounds. Later ones are still
// accepted, with play returning true, and show only in playedCount, so the last recorded frame is
// kMaxRecorded - 1 although five more were played.
TEST(AudioSystem, TheSilentBackendOfALongRunKeepsTheEarliestOneShotsAndCountsTheRest) {
    NullAudio silent;
    PlayedSound p;
    p.clip = tone("tick", 0.01);
    for (std::size_t i = 0; i < NullAudio::kMaxRecorded + 5; ++i) {
        p.frame = static_cast<long>(i);
        EXPECT_TRUE(silent.play(p));
    }
    EXPECT_EQ(silent.record()->size(), NullAudio::kMaxRecorded);
    EXPECT_EQ(silent.record()->back().frame, static_cast<long>(NullAudio::kMaxRecorded) - 1);
    EXPECT_EQ(silent.playedCount(), NullAudio::kMaxRecorded + 5);
}

// Emitter, master and one-shot volume are multiplied: 0.5 × 0.5 × 0.5 gives 0.125. 4 × 1 × 2 ends
// at 1 and 4 × 1 × -1 at 0. The last still counts as played, since a volume of zero does not drop
// the sound.
TEST(AudioSystem, VolumesMultiplyAndStayWithinZeroAndOne) {
    Sounded s;
    const AudioClipRef c = tone("c");
    s.emitter.volume = 0.5f;
    s.audio.setMasterVolume(0.5f);
    s.emitter.playOneShot(c, 0.5f);
    s.emitter.volume = 4;
    s.audio.setMasterVolume(1);
    s.emitter.playOneShot(c, 2);
    s.emitter.playOneShot(c, -1);
    ASSERT_EQ(s.played().size(), 3u);
    EXPECT_FLOAT_EQ(s.played()[0].volume, 0.125f);
    EXPECT_FLOAT_EQ(s.played()[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(s.played()[2].volume, 0.0f);
}

TEST(AudioClip, FloatSamplesBecomePcmAndWhatWouldClipIsCutAndCounted) {
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.5f, -3.0f, NAN};
    const AudioClipRef c = AudioClip::fromSamples("edge", samples);
    ASSERT_EQ(c->frameCount(), samples.size());
    // Samples scale by 32767 and round: 0.5 gives 16383.5, which becomes 16384. The scale is the
    // same on both sides, so the lowest value is -32767, not -32768.
    EXPECT_EQ(c->pcm()[1], 16384);
    EXPECT_EQ(c->pcm()[2], -16384);
    EXPECT_EQ(c->pcm()[5], 32767);
    EXPECT_EQ(c->pcm()[6], -32767);
    EXPECT_EQ(c->pcm()[7], 0);
    // The three are 1.5, -3 and the NaN, which turns into silence. Exactly 1 and -1 fit and are
    // not counted. The peak is taken after the cut, hence 1 and not 3.
    EXPECT_EQ(c->clippedSamples(), 3u);
    EXPECT_FLOAT_EQ(c->peak(), 1.0f);
    EXPECT_NEAR(tone("t", 1.0)->duration(), 1.0, 1e-4);
    EXPECT_NEAR(tone("t", 1.0)->rms(), 0.5 / std::sqrt(2.0), 0.01);
}

// Several threads ask for the samples at once, and the maker must run a single time while all of
// them get the full result. Name and sample rate are known without running it.
TEST(AudioClip, ADeferredClipMakesItsSamplesOnceOnTheFirstLookFromAnyThread) {
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.5f};
    std::atomic<int> makings = 0;
    // The maker captures locals by reference, so they have to live until the first look has run
    // it.
    const AudioClipRef c = AudioClip::deferred("later", [&] {
        ++makings;
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the other threads arrive meanwhile
        return samples;
    });
    EXPECT_EQ(c->name(), "later");
    EXPECT_EQ(c->sampleRate(), AudioClip::kSampleRate);
    EXPECT_FALSE(c->ready());
    EXPECT_EQ(makings, 0) << "a name is all a silent run reads";

    std::vector<std::thread> readers;
    // One slot per thread, so the readers write without a lock; the joins below come before the
    // slots are read.
    std::vector<std::size_t> frames(4);
    for (std::size_t i = 0; i < frames.size(); ++i)
        readers.emplace_back([&, i] { frames[i] = c->frameCount(); });
    for (std::thread& t : readers)
        t.join();
    EXPECT_EQ(makings, 1);
    EXPECT_TRUE(c->ready());
    for (std::size_t f : frames)
        EXPECT_EQ(f, samples.size());

    const AudioClipRef now = AudioClip::fromSamples("now", samples);
    EXPECT_TRUE(std::ranges::equal(c->pcm(), now->pcm()));
    EXPECT_EQ(c->clippedSamples(), now->clippedSamples());
    EXPECT_FLOAT_EQ(c->peak(), now->peak());
    // Reading the PCM, the peak and the clipped count afterwards used the kept samples and did not
    // make them again.
    EXPECT_EQ(makings, 1);
}

/// Sets or unsets one environment variable for a scope and restores it afterwards.
class EnvOverride {
public:
    // An empty optional for the value removes the variable. The old value is copied into a string
    // because a pointer from getenv may not survive the setenv that follows. The environment
    // belongs to the whole process, so no other thread should be using it meanwhile.
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly in the middle of another override.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Empty means the variable was not set at all, which is restored differently from one set to
    // an empty text.
    std::optional<std::string> old_;
};

int linesStartingWith(const log::LogCapture& capture, std::string_view start) {
    int n = 0;
    for (const std::string& line : capture.lines())
        n += line.starts_with(start) ? 1 : 0;
    return n;
}

// Naming a driver SDL does not have makes opening fail on any machine, with or without a sound
// card. The result must be a usable silent backend rather than null.
TEST(AudioSystem, WithoutASoundDeviceTheGamePlaysOnSilentlyAndSaysSoOnce) {
    EnvOverride driver("SDL_AUDIODRIVER", "no-such-driver");
    log::LogCapture capture;
    auto backend = AudioSystem::openBackend(AudioOutput::Device);
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->audible());
    EXPECT_EQ(linesStartingWith(capture, "audio: no sound device ("), 1);
    for (const std::string& line : capture.lines())
        if (line.starts_with("audio: no sound device (")) {
            EXPECT_TRUE(line.ends_with("); playing silently")) << line;
        }

    // The scene plays on exactly as with sound, and still knows what it would have played.
    Scene scene;
    // The backend is moved into the system, so from here on it is reached only through the scene.
    auto& audio = scene.addSystem<AudioSystem>(std::move(backend));
    auto& emitter = scene.create("Fx").addComponent<AudioEmitter>();
    EXPECT_TRUE(emitter.playOneShot(tone("kick")));
    EXPECT_EQ(audio.record()->size(), 1u);
    // Counts every audio line, so playing on the fallback must add nothing to the one notice.
    EXPECT_EQ(linesStartingWith(capture, "audio:"), 1);
}

// The dummy driver would open if it were tried, so a silent backend here shows that the request
// for silence decided it, not a failure.
TEST(AudioSystem, HeadlessNeverOpensTheDevice) {
    EnvOverride driver("SDL_AUDIODRIVER", "dummy"); // a device that would open
    log::LogCapture capture;
    auto backend = AudioSystem::openBackend(AudioOutput::Silent);
    EXPECT_FALSE(backend->audible());
    EXPECT_EQ(backend->description(), "silent");
    EXPECT_TRUE(capture.contains("audio: headless; playing silently"));
}

TEST(AudioSystem, TheDeviceMixesOverlappingOneShotsUpToItsVoicesAndPauses) {
    // SDL's dummy driver: a real device path through SDL_mixer that discards what it is given.
    EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    log::LogCapture capture;
    auto backend = AudioSystem::openBackend(AudioOutput::Device);
    if (!backend->audible()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_EQ(backend->description(), "SDL_mixer (dummy)");
    EXPECT_TRUE(capture.contains("audio: playing through SDL_mixer (dummy)"));

    Scene scene;
    auto& audio = scene.addSystem<AudioSystem>(std::move(backend));
    auto& emitter = scene.create("Fx").addComponent<AudioEmitter>();
    // The loop below runs no frames and the tone lasts 2 s, so the early voices should still be
    // busy when the later ones ask. That makes the count of successes equal to the number of
    // channels.
    const AudioClipRef coin = tone("coin", 2.0);
    int started = 0;
    for (int i = 0; i < 60; ++i)
        started += emitter.playOneShot(coin) ? 1 : 0;
    EXPECT_EQ(started, SdlMixerAudio::kChannels) << "voices beyond the device's are dropped, not queued";
    EXPECT_EQ(audio.record(), nullptr);

    audio.pauseAll();
    EXPECT_FALSE(emitter.playOneShot(coin));
    audio.resumeAll();
}

} // namespace
