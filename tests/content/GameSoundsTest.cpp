// The game's synthesised sounds: every clip the two sound players use exists, is heard, fits its use, and
// never clips, even when a call plays it several times at once.
#include "content/GameSounds.h"

#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudio.h"
#include "platform/scene/Scene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace wb;
using content::GameSounds;

namespace {

/// Sign changes per second between two times (s): roughly twice the dominant pitch of a tone.
double crossingsPerSecond(const AudioClip& clip, double from, double to) {
    const auto pcm = clip.pcm();
    // Times become sample indices by truncation. The start must lie before the clip's end: b - a
    // is unsigned, and an empty window would divide by zero.
    const auto a = static_cast<std::size_t>(from * clip.sampleRate());
    // A window reaching past the end is cut at the last sample. The division below uses the cut
    // length, so a short clip still gives a true rate per second.
    const auto b = std::min(pcm.size(), static_cast<std::size_t>(to * clip.sampleRate()));
    int n = 0;
    // Starts at a + 1 because each sample is compared with the one before it. Zero counts as
    // positive: -5, 0, 5 is one change and 5, 0, 5 is none.
    for (std::size_t i = a + 1; i < b; ++i)
        n += (pcm[i - 1] < 0) != (pcm[i] < 0) ? 1 : 0;
    // A 100 Hz tone changes sign twice a cycle, so 0.2 s of it gives 40 changes and a result of
    // 200.
    return n / (static_cast<double>(b - a) / clip.sampleRate());
}

TEST(GameSounds, TheSoundPlayersGetEveryClipTheyPlay) {
    const GameSounds& sounds = GameSounds::shared();
    effectController fx;
    sounds.assignTo(fx);
    for (const AudioClipRef* c : {&fx.Click, &fx.Jump, &fx.potayaCarpma, &fx.bigwin, &fx.cspend,
                                  &fx.kafaPunch, &fx.hakemDudukKisa, &fx.hakemDudukMacSonu, &fx.multiClick,
                                  &fx.popInst, &fx.popTake, &fx.jumpDownSound, &fx.swooshBacak1})
        EXPECT_NE(*c, nullptr);
    // The punches are a list, so their number is checked here: three, as many as have rows in the
    // table of the next test.
    EXPECT_EQ(fx.punchs.size(), 3u);
    effectControllerBall ball;
    sounds.assignTo(ball);
    for (const AudioClipRef* c : {&ball.ballSek1, &ball.ballSek2, &ball.ballSek3, &ball.ballShootSound,
                                  &ball.macBitti, &ball.potayaCarpma, &ball.basket_, &ball.topDirek1,
                                  &ball.topDirek2, &ball.puckSound, &ball.topYereCarma})
        EXPECT_NE(*c, nullptr);
}

TEST(GameSounds, EveryClipIsHeardFitsItsUseAndNeverClipsEvenPlayedSeveralAtOnce) {
    const GameSounds& s = GameSounds::shared();
    struct Case {
        AudioClipRef clip;
        double minSeconds, maxSeconds;
        int shots; // one-shots of it that one call plays at once
    };
    using fx = effectController;
    const Case cases[] = {
        {s.click, 0.02, 0.08, 1},
        {s.multiClick, 0.02, 0.08, fx::kMultiClickShots},
        {s.jump, 0.1, 0.3, 1},
        {s.legSwoosh, 0.15, 0.4, 1},
        {s.landing, 0.08, 0.25, 1},
        {s.headBonk, 0.2, 0.5, 2}, // a knock-down plays it twice
        {s.punches[0], 0.1, 0.3, fx::kPunchShots},
        {s.punches[1], 0.1, 0.3, fx::kPunchShots},
        {s.punches[2], 0.1, 0.3, fx::kPunchShots},
        {s.whistleShort, 0.25, 0.5, 1},
        {s.whistleLong, 0.8, 1.6, fx::kMacSonuShots},
        {s.coinWin, 0.4, 1.0, 1},
        {s.coinSpend, 0.08, 0.3, fx::kCoinSpendingShots},
        {s.popSpawn, 0.08, 0.2, fx::kPopInstShots},
        {s.popTake, 0.1, 0.25, fx::kPopTakeShots},
        {s.springThrow, 0.3, 0.6, 4}, // a shooter pad plays its throw four times over
        {s.kick, 0.1, 0.3, 1},
        {s.bounces[0], 0.1, 0.25, 1},
        {s.bounces[1], 0.1, 0.25, 1},
        {s.bounces[2], 0.1, 0.25, 1},
        {s.postHits[0], 0.6, 1.5, 1},
        {s.postHits[1], 0.6, 1.5, 1},
        {s.knock, 0.1, 0.3, 1},
        {s.goalCheer, 3.0, 3.8, 1}, // over while the goal banner shows
    };
    // Compares counts, so a clip added to the set fails here until it gets a row of its own.
    EXPECT_EQ(std::size(cases), s.all().size()) << "a clip without a row here is not checked";
    for (const Case& c : cases) {
        // Stops the test on a null clip, since the next line dereferences it.
        ASSERT_NE(c.clip, nullptr);
        const AudioClip& clip = *c.clip;
        SCOPED_TRACE(clip.name());
        EXPECT_EQ(clip.sampleRate(), AudioClip::kSampleRate);
        EXPECT_GE(clip.duration(), c.minSeconds);
        EXPECT_LE(clip.duration(), c.maxSeconds);
        EXPECT_EQ(clip.clippedSamples(), 0u);
        // The floor is shared among the one-shots: a clip played four times over may be as quiet
        // as 0.0025, a single one must exceed 0.01.
        EXPECT_GT(clip.rms(), 0.01f / c.shots) << "heard";
        // Takes the worst case, in which the peaks of all the one-shots fall on the same sample.
        // With four shots each clip may peak at 0.25 at most.
        EXPECT_LE(clip.peak() * static_cast<float>(c.shots), 1.0f)
            << "the call's one-shots summed stay in range";
        // No click at either end.
        EXPECT_LT(std::abs(clip.pcm().front()), 330);
        EXPECT_LT(std::abs(clip.pcm().back()), 330);
    }
}

TEST(GameSounds, TheWhistleIsHighTheThumpsLowAndTheCrowdInBetween) {
    const GameSounds& s = GameSounds::shared();
    const double whistle = crossingsPerSecond(*s.whistleShort, 0.05, 0.25);
    // 5900 changes a second, give or take 700, accepts a pitch from 2600 to 3300 Hz.
    EXPECT_NEAR(whistle, 2 * 2950, 700) << "a referee's whistle near 3 kHz";
    EXPECT_LT(crossingsPerSecond(*s.kick, 0.04, 0.15), 400) << "a thump below 200 Hz";
    EXPECT_LT(crossingsPerSecond(*s.landing, 0.04, 0.1), 300);
    // The bounds below stand for roughly 400 to 2000 Hz, above the limits for both thumps and
    // under the lowest whistle accepted.
    const double crowd = crossingsPerSecond(*s.goalCheer, 1.0, 2.0);
    EXPECT_GT(crowd, 800);
    EXPECT_LT(crowd, 4000);
    // The roar swells and dies away: loudest in the middle of the banner, nearly gone at its end.
    const auto pcm = s.goalCheer->pcm();
    // Mean absolute sample value between two times. Nothing is cut to the clip's length here, so
    // each window must end inside the clip; the latest one ends at 3.55 s.
    auto level = [&](double from, double to) {
        double sum = 0;
        const auto a = static_cast<std::size_t>(from * AudioClip::kSampleRate);
        const auto b = static_cast<std::size_t>(to * AudioClip::kSampleRate);
        for (std::size_t i = a; i < b; ++i)
            sum += std::abs(pcm[i]);
        // Dividing by the number of samples lets windows of different lengths be compared, such as
        // 1 s against 0.3 s.
        return sum / static_cast<double>(b - a);
    };
    EXPECT_GT(level(1.0, 2.0), 1.5 * level(0.0, 0.3));
    EXPECT_GT(level(1.0, 2.0), 8 * level(3.3, 3.55));
}

/// The silent backend, but telling the scene its sound reaches a speaker.
class HeardAudio : public NullAudio {
public:
    // The only difference from the silent backend, so the last two rows of the table below differ
    // in nothing but this answer.
    bool audible() const override { return true; }
};

TEST(GameSounds, ASceneThatIsHeardHasEverySampleMadeAsItIsBuiltASilentOneNone) {
    struct Case {
        const char* what;
        std::unique_ptr<AudioBackend> backend;
        bool withAudio, made;
    };
    Case cases[] = {{"no audio system", nullptr, false, false},
                    {"the silent backend", std::make_unique<NullAudio>(), true, false},
                    {"a speaker", std::make_unique<HeardAudio>(), true, true}};
    // Not const, because the row's backend is moved into the scene's audio system.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row makes a fresh set. Samples of the shared one may already have been made by
        // another test, and then the rows expecting none would fail.
        const GameSounds sounds = GameSounds::make();
        Scene scene;
        if (c.withAudio) scene.addSystem<AudioSystem>(std::move(c.backend));
        // Compares addresses: the call hands back the very set it was given, not a copy.
        EXPECT_EQ(&sounds.preparedFor(scene), &sounds);
        for (const AudioClipRef& clip : sounds.all())
            EXPECT_EQ(clip->ready(), c.made) << clip->name();
    }
}

TEST(GameSounds, TheSetIsTheSameSampleForSampleOnEveryMaking) {
    const GameSounds a = GameSounds::make();
    const GameSounds& b = GameSounds::shared();
    const auto x = a.all(), y = b.all();
    // Must hold before the loop, which uses the first list's length to index both.
    ASSERT_EQ(x.size(), y.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_EQ(x[i]->name(), y[i]->name());
        // Given both ends of both ranges, std::equal also returns false when the lengths differ,
        // so a shorter clip is never read past its end.
        EXPECT_TRUE(
            std::equal(x[i]->pcm().begin(), x[i]->pcm().end(), y[i]->pcm().begin(), y[i]->pcm().end()))
            << x[i]->name();
    }
}

} // namespace
