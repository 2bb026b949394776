/*
 * Keeps the sound emitters' enabled state in step with one stored number. press flips the number
 * and then calls apply, which visits the tagged objects; applyTo serves a single emitter.
 */
#include "menus/SoundEffectsToggle.h"

#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "persistence/Keys.h"
#include "platform/audio/AudioEmitter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb {

bool SoundEffectsToggle::isOn(const SettingsStore& store) {
    return keys::get(store, keys::effectToggleStatus) == 0;
}

void SoundEffectsToggle::applyTo(AudioEmitter* emitter, const SettingsStore& store) {
    if (emitter) emitter->setEnabled(isOn(store));
}

void SoundEffectsToggle::apply(Scene& scene) {
    const SettingsStore& store = scene.settings();
    for (const char* tag : {effectController::kTag, effectControllerBall::kTag})
        for (GameObject* o : scene.findAllWithTag(tag))
            applyTo(o->getComponent<AudioEmitter>(), store);
}

bool SoundEffectsToggle::press(Scene& scene) {
    SettingsStore& store = scene.settings();
    // Any stored value other than 0 counts as off, so a press on a 5 stores 0 and turns effects
    // on.
    keys::set(store, keys::effectToggleStatus, isOn(store) ? 1 : 0);
    apply(scene);
    return isOn(store);
}

} // namespace wb
