// The two sound players: which clip each cue plays and how many times, the locks that thin out repeated
// contact sounds, and the effects toggle that silences both. Time moves with the headless driver.
#include "menus/effectController.h"

#include "content/GameSounds.h"
#include "match/MainScript.h"
#include "menus/SoundEffectsToggle.h"
#include "menus/effectControllerBall.h"
#include "persistence/Keys.h"
#include "platform/audio/AudioEmitter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudio.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace wb;

namespace {

/// Both sound players with their emitters and the game's clips, and a match controller whose attack flags
/// the ball's locks read (on an inactive object: none of its own behaviour runs).
struct SoundBench {
    Scene scene;
    // The audio system and the driver are built from the scene, so it stands first: members are
    // initialised in the order they are declared.
    AudioSystem& audio = scene.addSystem<AudioSystem>();
    HeadlessDriver driver{scene};
    MainScript* m = nullptr;
    effectController* fx = nullptr;
    effectControllerBall* ball = nullptr;

    // The stored toggle goes in before the players are created, so they find it when they come up;
    // 0, the default, means effects on. The single frame at the end runs with clips and match
    // controller already assigned.
    explicit SoundBench(int storedEffectToggle = 0) {
        keys::set(scene.settings(), keys::effectToggleStatus, storedEffectToggle);
        GameObject& mainObj = scene.create("MatchController");
        mainObj.setActive(false);
        m = &mainObj.addComponent<MainScript>();
        GameObject& fxObj = scene.create("EffectSource");
        fxObj.tag = effectController::kTag;
        fxObj.addComponent<AudioEmitter>();
        fx = &fxObj.addComponent<effectController>();
        GameObject& ballObj = scene.create("EffectSourceBall");
        ballObj.tag = effectControllerBall::kTag;
        ballObj.addComponent<AudioEmitter>();
        ball = &ballObj.addComponent<effectControllerBall>();
        content::GameSounds::shared().assignTo(*fx);
        content::GameSounds::shared().assignTo(*ball);
        fx->m = ball->m = m;
        driver.frames(1);
    }

    /// Clip names heard since the last clear, in order.
    std::vector<std::string> heard() const {
        std::vector<std::string> names;
        for (const PlayedSound& p : *audio.record())
            names.push_back(p.clipName());
        return names;
    }
    int count(const std::string& clip) const {
        const auto h = heard();
        return static_cast<int>(std::count(h.begin(), h.end(), clip));
    }
    // The cast is unchecked: it holds only while the bench's audio backend is a NullAudio.
    void clear() { static_cast<NullAudio&>(audio.backend()).clear(); }
    // A failed ASSERT leaves just this helper; the calling test is marked failed but runs on.
    void gameSeconds(double t) { ASSERT_TRUE(driver.advanceGameTime(t)); }
    void inMatch(bool attacking) { m->blueAttacking = attacking; }
};

TEST(effectController, EachCuePlaysItsClipAsOneShotsThatOverlap) {
    SoundBench b;
    b.fx->coin_spending(); // gold spent: nine coins at once sound as one rich clink
    EXPECT_EQ(b.heard(), std::vector<std::string>(9, "coinSpend"));

    struct Case {
        const char* cue;
        void (*call)(SoundBench&);
        const char* clip;
        int times;
    };
    const Case cases[] = {
        {"PlayClick", [](SoundBench& s) { s.fx->PlayClick(); }, "click", 1},
        {"playJumpUp", [](SoundBench& s) { s.fx->playJumpUp(); }, "legSwoosh", 1},
        {"playPopInst", [](SoundBench& s) { s.fx->playPopInst(); }, "popSpawn", 3},
        {"playPopTake", [](SoundBench& s) { s.fx->playPopTake(); }, "popTake", 3},
        {"playMultiClick", [](SoundBench& s) { s.fx->playMultiClick(); }, "multiClick", 3},
        {"playJumpDown", [](SoundBench& s) { s.fx->playJumpDown(); }, "landing", 1},
        {"PlaymacSonu", [](SoundBench& s) { s.fx->PlaymacSonu(); }, "whistleLong", 2},
        {"PlaykafaPunch", [](SoundBench& s) { s.fx->PlaykafaPunch(); }, "headBonk", 1},
        {"PlayhakemDudukKisa", [](SoundBench& s) { s.fx->PlayhakemDudukKisa(); }, "whistleShort", 1},
        {"bigwingold", [](SoundBench& s) { s.fx->bigwingold(); }, "coinWin", 1},
        {"coin_spending", [](SoundBench& s) { s.fx->coin_spending(); }, "coinSpend", 9},
        {"unlockedform", [](SoundBench& s) { s.fx->unlockedform(); }, "coinWin", 1},
        {"PotayaCarpma", [](SoundBench& s) { s.fx->PotayaCarpma(); }, "springThrow", 1},
        {"PlayJump", [](SoundBench& s) { s.fx->PlayJump(); }, "jump", 1},
        {"ball PlayBallHit", [](SoundBench& s) { s.ball->PlayBallHit(); }, "bounce1", 1},
        {"ball BallKickSound", [](SoundBench& s) { s.ball->BallKickSound(); }, "kick", 1},
        {"ball PlayTopYereCarpma", [](SoundBench& s) { s.ball->PlayTopYereCarpma(); }, "bounce1", 1},
        {"ball PlayPuckCarpma", [](SoundBench& s) { s.ball->PlayPuckCarpma(); }, "knock", 1},
        {"ball PlayTopDirek", [](SoundBench& s) { s.ball->PlayTopDirek(); }, "postHit1", 1},
        {"ball PlayBasket", [](SoundBench& s) { s.ball->PlayBasket(); }, "goalCheer", 1},
        {"ball MacBitti", [](SoundBench& s) { s.ball->MacBitti(); }, "whistleLong", 1},
        {"ball PotayaCarpma", [](SoundBench& s) { s.ball->PotayaCarpma(); }, "springThrow", 1},
    };
    for (const Case& c : cases) {
        // A new bench for each cue gives an empty record and no running lock. PotayaCarpma, for
        // one, plays the same clip from either player, so a shared record would mix them up.
        SoundBench s;
        c.call(s);
        EXPECT_EQ(s.heard(), std::vector<std::string>(static_cast<std::size_t>(c.times), c.clip)) << c.cue;
        const auto& played = *s.audio.record();
        // front() is read inside the lambda, which does not run for an empty record, so a silent
        // cue fails at the comparison above and nothing is read from an empty list.
        EXPECT_TRUE(std::all_of(played.begin(), played.end(),
                                [&](const PlayedSound& p) { return p.frame == played.front().frame; }))
            << c.cue << ": all in the same instant";
    }
}

TEST(effectController, APunchIsOneOfThePunchesThreeTimesOverAndEveryPunchComesUp) {
    SoundBench b;
    std::set<std::string> kinds;
    // Were the three punches picked evenly at random, the chance that a given one is missing from
    // forty draws would be (2/3)^40, about one in eleven million, so a missing kind points to the
    // choice and not to luck.
    for (int i = 0; i < 40; ++i) {
        b.clear();
        b.fx->playPunch();
        const auto h = b.heard();
        ASSERT_EQ(h.size(), 3u);
        EXPECT_TRUE(h[0] == h[1] && h[1] == h[2]) << "the same punch three times";
        kinds.insert(h[0]);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"punch1", "punch2", "punch3"}));

    b.fx->punchs.clear();
    b.clear();
    b.fx->playPunch();
    EXPECT_TRUE(b.heard().empty()) << "no punches, no sound, no crash";
}

TEST(effectController, ATakeOffIsHeardOncePerInstant) {
    SoundBench b;
    b.fx->PlayJump();
    b.fx->PlayJump(); // both figures of a side take off in the same frame
    EXPECT_EQ(b.count("jump"), 1);
    // A frame lasts 1/60 s, about 0.017 s, which is longer than the lock.
    b.driver.frames(1); // the 0.01 s lock is over by the next frame
    b.fx->PlayJump();
    EXPECT_EQ(b.count("jump"), 2);
}

TEST(effectControllerBall, ContactSoundsAreLockedBrieflyInAMatchAndForASecondInTheMenu) {
    struct Op {
        const char* name;
        void (effectControllerBall::*call)();
        const char* clip;
    };
    const Op ops[] = {
        {"PlayTopYereCarpma", &effectControllerBall::PlayTopYereCarpma, "bounce1"},
        {"BallKickSound", &effectControllerBall::BallKickSound, "kick"},
        {"PlayPuckCarpma", &effectControllerBall::PlayPuckCarpma, "knock"},
    };
    struct Case {
        bool attacking; // a match is on (one side always attacks in a match)
        double gap;     // s between two contacts
        int heard;
    };
    // The gaps close in on each lock from both sides: in a match 0.1 s is too soon and 0.2 s is
    // enough, in the menu 0.9 s is too soon and 1.1 s is enough. The 0.2 s gap stands in both
    // modes, so there the attack flag alone decides between one sound and two.
    const Case cases[] = {
        {true, 0.1, 1}, {true, 0.2, 2}, {false, 0.2, 1}, {false, 0.9, 1}, {false, 1.1, 2},
    };
    for (const Op& op : ops)
        for (const Case& c : cases) {
            SoundBench b;
            b.inMatch(c.attacking);
            (b.ball->*op.call)();
            b.gameSeconds(c.gap);
            (b.ball->*op.call)();
            EXPECT_EQ(b.count(op.clip), c.heard)
                << op.name << (c.attacking ? " in a match" : " in the menu") << ", " << c.gap << " s apart";
        }

    // inMatch sets Blue's flag alone, so Red's is set directly; under the idle lock the second
    // bounce, 0.2 s later, would be silent.
    SoundBench red;
    red.m->redttacking = true; // either side attacking shortens the lock
    red.ball->PlayTopYereCarpma();
    red.gameSeconds(0.2);
    red.ball->PlayTopYereCarpma();
    EXPECT_EQ(red.count("bounce1"), 2);

    SoundBench alone;
    alone.ball->m = nullptr; // no match controller: the menu's lock
    EXPECT_DOUBLE_EQ(alone.ball->attackLockSeconds(), effectControllerBall::kAttackLockIdle);
}

// The first seven calls fall in the same frame. The bounce, kick and knock are each heard, so one
// contact's lock does not hold back another's; the post and the goal cheer are called twice and
// heard twice.
TEST(effectControllerBall, EachContactHasItsOwnLockAndTheOthersHaveNone) {
    SoundBench b;
    b.inMatch(true);
    b.ball->PlayTopYereCarpma();
    b.ball->BallKickSound();
    b.ball->PlayPuckCarpma();
    b.ball->PlayTopDirek();
    b.ball->PlayTopDirek();
    b.ball->PlayBasket();
    b.ball->PlayBasket();
    EXPECT_EQ(b.heard(), (std::vector<std::string>{"bounce1", "kick", "knock", "postHit1", "postHit1",
                                                   "goalCheer", "goalCheer"}));

    // The bounce's own lock is a fortieth of a second: one frame apart is too soon, two are enough.
    b.clear();
    // A frame is 0.0167 s, under the 0.025 s lock, and two are 0.033 s, over it. The refused
    // second call must not restart the lock, or the third, one frame after it, would be silent as
    // well. PlayTopYereCarpma played the same clip just above, and its lock, still running, does
    // not count here.
    b.ball->PlayBallHit();
    b.driver.frames(1);
    b.ball->PlayBallHit();
    EXPECT_EQ(b.count("bounce1"), 1);
    b.driver.frames(1);
    b.ball->PlayBallHit();
    EXPECT_EQ(b.count("bounce1"), 2);
}

TEST(SoundEffectsToggle, SwitchingEffectsOffSilencesBothPlayersWhistlesIncludedAndIsStored) {
    SoundBench b;
    // In a match the kick's lock is the short one, so the 0.2 s further down are enough; with the
    // menu's lock the second kick would stay silent.
    b.inMatch(true);
    // press returns whether effects are on afterwards, the reverse of the stored number: false
    // goes with 1 and true with 0.
    EXPECT_FALSE(SoundEffectsToggle::press(b.scene));
    EXPECT_EQ(keys::get(b.scene.settings(), keys::effectToggleStatus), 1);
    b.fx->PlayhakemDudukKisa();
    b.fx->PlaymacSonu();
    b.fx->coin_spending();
    b.ball->PlayBasket();
    b.ball->BallKickSound();
    EXPECT_TRUE(b.heard().empty());

    b.gameSeconds(0.2); // the kick's lock ran while silent, as it does with sound
    EXPECT_TRUE(SoundEffectsToggle::press(b.scene));
    EXPECT_EQ(keys::get(b.scene.settings(), keys::effectToggleStatus), 0);
    b.fx->PlayhakemDudukKisa();
    b.ball->BallKickSound();
    // Just these two: cues called while effects were off are dropped, not kept for later.
    EXPECT_EQ(b.heard(), (std::vector<std::string>{"whistleShort", "kick"}));
}

TEST(SoundEffectsToggle, ThePlayersComeUpAsTheStoreSays) {
    struct Case {
        int stored;
        bool heard;
    };
    // The 7 shows that off is not tied to the number 1: a stored value outside the two that press
    // writes here also silences the players.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{7, false}}) {
        SoundBench b(c.stored);
        b.fx->PlayClick();
        b.ball->PlayTopDirek();
        // Two sounds are one click and one post hit, one from each player, so a single player that
        // missed the stored value would show as a count of 1.
        EXPECT_EQ(b.heard().size(), c.heard ? 2u : 0u) << "stored " << c.stored;
    }
}

} // namespace
