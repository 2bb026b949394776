/*
 * Turns named cues into one-shots on the AudioEmitter of its own object. Apart from the lock in
 * PlayJump and the random choice in playPunch, a cue just passes a clip and a count to shots,
 * which looks the emitter up on each call and does nothing when emitter or clip is missing.
 */
#include "menus/effectController.h"

#include "match/MainScript.h"
#include "menus/SoundEffectsToggle.h"
#include "platform/audio/AudioEmitter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb {

namespace {
constexpr const char* kJumpLockName = "jumpLock";
}

void effectController::awake() {
    // An m set beforehand is kept; without a "MainObj" it stays null.
    if (!m)
        if (GameObject* o = scene().find("MainObj")) m = o->getComponent<MainScript>();
}

void effectController::onEnable() {
    // A lock that was running when the object went inactive died with it: it must not stay shut.
    isAvailableJump = true;
    SoundEffectsToggle::applyTo(source(), settings());
}

AudioEmitter* effectController::source() const {
    return gameObject().getComponent<AudioEmitter>();
}

void effectController::shots(const AudioClipRef& clip, int count) {
    AudioEmitter* emitter = source();
    if (!emitter || !clip) return;
    for (int i = 0; i < count; ++i)
        emitter->playOneShot(clip);
}

void effectController::PlayClick() {
    shots(Click, 1);
}

void effectController::playJumpUp() {
    shots(swooshBacak1, 1);
}

void effectController::playPopInst() {
    shots(popInst, kPopInstShots);
}

void effectController::playPopTake() {
    shots(popTake, kPopTakeShots);
}

void effectController::playMultiClick() {
    shots(multiClick, kMultiClickShots);
}

void effectController::playJumpDown() {
    shots(jumpDownSound, 1);
}

void effectController::playPunch() {
    // Leaves before an empty list could give the pick an upper bound of 0 and an index with no
    // clip behind it.
    if (punchs.empty()) return;
    const auto pick = static_cast<std::size_t>(punchPick_.range(0, static_cast<int>(punchs.size())));
    shots(punchs[pick], kPunchShots);
}

void effectController::PlaymacSonu() {
    shots(hakemDudukMacSonu, kMacSonuShots);
}

void effectController::PlaykafaPunch() {
    shots(kafaPunch, 1);
}

void effectController::PlayhakemDudukKisa() {
    shots(hakemDudukKisa, 1);
}

void effectController::bigwingold() {
    shots(bigwin, 1);
}

void effectController::coin_spending() {
    shots(cspend, kCoinSpendingShots);
}

// Shares its clip with bigwingold, so a new bigwin changes both cues.
void effectController::unlockedform() {
    shots(bigwin, 1);
}

void effectController::PotayaCarpma() {
    shots(potayaCarpma, 1);
}

void effectController::PlayJump() {
    if (!isAvailableJump) return;
    shots(Jump, 1);
    // The lock starts even if shots played nothing, so its timing does not depend on an emitter or
    // clip being there.
    startSequence(kJumpLockName, switchOff(&isAvailableJump, kJumpLock));
}

} // namespace wb
