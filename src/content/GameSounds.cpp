/*
 * Builds the game's set of named clips, each paired with a function that synthesises its samples
 * later, and hands them to the two effect controllers. make() fills a set, and shared() keeps one
 * for the whole run. While a scene is being built, preparedFor() walks all() to have the samples
 * made early if the scene can be heard, and the assignTo() overloads then copy clip references
 * into a controller's fields. Peak levels are fixed here and passed to the synthesiser.
 */
#include "content/GameSounds.h"

#include "content/SoundSynth.h"
#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "platform/audio/AudioSystem.h"

#include <functional>
#include <string>

namespace wb::content {

namespace {

AudioClipRef clip(std::string name, std::function<SoundSynth::Samples()> synthesise) {
    return AudioClip::deferred(std::move(name), std::move(synthesise));
}

// Loudest sample of each clip. Clips played several times at once are quieter by as much, so the sum of
// the one-shots of one call stays below full scale.
constexpr float kSingle = 0.7f;
constexpr float kWhistle = 0.55f;
constexpr float kFinalWhistle = 0.9f / effectController::kMacSonuShots;
constexpr float kCoinSpend = 0.9f / effectController::kCoinSpendingShots;
constexpr float kPop = 0.85f / effectController::kPopInstShots;
constexpr float kPopTake = 0.85f / effectController::kPopTakeShots;
constexpr float kTick = 0.75f / effectController::kMultiClickShots;
constexpr float kPunch = 0.9f / effectController::kPunchShots;
// Two at once peak at 2 × 0.45 = 0.9.
constexpr float kHeadBonk = 0.45f;   // the knock-down plays it twice
// Four at once peak at 4 × 0.22 = 0.88.
constexpr float kSpring = 0.22f;     // a shooter pad plays its throw four times over
constexpr float kBallContact = 0.5f; // bounces and ground contacts come often: below the kick
constexpr float kKick = 0.8f;
constexpr float kGoal = 0.75f;

} // namespace

GameSounds GameSounds::make() {
    GameSounds s;
    s.click = clip("click", [] { return SoundSynth::click(kSingle); });
    s.multiClick = clip("multiClick", [] { return SoundSynth::tick(kTick); });
    s.jump = clip("jump", [] { return SoundSynth::jump(0.5f); });
    s.legSwoosh = clip("legSwoosh", [] { return SoundSynth::swoosh(0.45f); });
    s.landing = clip("landing", [] { return SoundSynth::landing(0.5f); });
    s.headBonk = clip("headBonk", [] { return SoundSynth::headBonk(kHeadBonk); });
    // The lambda runs long after the loop has ended, so it must capture v by value. Names count
    // from 1, the synthesiser's variants from 0.
    for (int v = 0; v < 3; ++v)
        s.punches.push_back(
            clip("punch" + std::to_string(v + 1), [v] { return SoundSynth::punch(v, kPunch); }));
    s.whistleShort = clip("whistleShort", [] { return SoundSynth::whistleShort(kWhistle); });
    s.whistleLong = clip("whistleLong", [] { return SoundSynth::whistleLong(kFinalWhistle); });
    s.coinWin = clip("coinWin", [] { return SoundSynth::coinWin(kSingle); });
    s.coinSpend = clip("coinSpend", [] { return SoundSynth::coinSpend(kCoinSpend); });
    s.popSpawn = clip("popSpawn", [] { return SoundSynth::popSpawn(kPop); });
    s.popTake = clip("popTake", [] { return SoundSynth::popTake(kPopTake); });
    s.springThrow = clip("springThrow", [] { return SoundSynth::springThrow(kSpring); });
    s.kick = clip("kick", [] { return SoundSynth::kick(kKick); });
    for (int v = 0; v < 3; ++v)
        s.bounces.push_back(
            clip("bounce" + std::to_string(v + 1), [v] { return SoundSynth::bounce(v, kBallContact); }));
    for (int v = 0; v < 2; ++v)
        s.postHits.push_back(
            clip("postHit" + std::to_string(v + 1), [v] { return SoundSynth::postHit(v, kSingle); }));
    s.knock = clip("knock", [] { return SoundSynth::knock(kBallContact); });
    s.goalCheer = clip("goalCheer", [] { return SoundSynth::goalCheer(kGoal); });
    return s;
}

const GameSounds& GameSounds::shared() {
    static const GameSounds sounds = make();
    return sounds;
}

const GameSounds& GameSounds::preparedFor(const Scene& scene) const {
    const auto* audio = scene.system<AudioSystem>();
    // A scene may have no audio system at all, which counts as silent.
    if (audio && audio->audible())
        for (const AudioClipRef& c : all())
            c->prepare();
    // Returning the set itself lets a caller go straight on to assignTo().
    return *this;
}

// The list is written out by hand: a clip added to the struct must be added here too, or
// preparedFor() passes it over and its samples wait for first use.
std::vector<AudioClipRef> GameSounds::all() const {
    std::vector<AudioClipRef> clips{click,        multiClick,  jump,    legSwoosh, landing,  headBonk,
                                    whistleShort, whistleLong, coinWin, coinSpend, popSpawn, popTake,
                                    springThrow,  kick,        knock,   goalCheer};
    clips.insert(clips.end(), punches.begin(), punches.end());
    clips.insert(clips.end(), bounces.begin(), bounces.end());
    clips.insert(clips.end(), postHits.begin(), postHits.end());
    return clips;
}

void GameSounds::assignTo(effectController& fx) const {
    fx.Click = click;
    fx.Jump = jump;
    fx.potayaCarpma = springThrow;
    fx.bigwin = coinWin;
    fx.cspend = coinSpend;
    fx.kafaPunch = headBonk;
    fx.hakemDudukKisa = whistleShort;
    fx.hakemDudukMacSonu = whistleLong;
    fx.multiClick = multiClick;
    fx.popInst = popSpawn;
    fx.popTake = popTake;
    fx.punchs = punches;
    fx.jumpDownSound = landing;
    fx.swooshBacak1 = legSwoosh;
}

// Needs a set filled by make(): the indexing is unchecked and relies on three bounces and two post
// hits. The first bounce serves two fields.
void GameSounds::assignTo(effectControllerBall& fx) const {
    fx.ballSek1 = bounces[0];
    fx.ballSek2 = bounces[1];
    fx.ballSek3 = bounces[2];
    fx.ballShootSound = kick;
    fx.macBitti = whistleLong;
    fx.potayaCarpma = springThrow;
    fx.basket_ = goalCheer;
    fx.topDirek1 = postHits[0];
    fx.topDirek2 = postHits[1];
    fx.puckSound = knock;
    fx.topYereCarma = bounces[0];
}

} // namespace wb::content
