#pragma once
// The effects toggle's hold on the two sound emitters: while "effectToggleStatus" is 0 the AudioEmitters on
// the objects tagged "effectSource" and "effectSourceBall" are enabled, otherwise disabled, whistles and
// all. The crowd is not sound and keeps moving. Each emitter also brings itself into line when it starts.

namespace wb {

class AudioEmitter;
class Scene;
class SettingsStore;

class SoundEffectsToggle {
public:
    /// Effects are on: the stored status is 0 (also when it was never stored).
    static bool isOn(const SettingsStore& store);
    /// Enables or disables both emitters as the store says.
    static void apply(Scene& scene);
    /// The toggle pressed: stores 1 if the status was 0, else 0, and applies it. Returns whether effects are
    /// now on.
    static bool press(Scene& scene);
    /// One emitter as the store says (nullptr: nothing).
    static void applyTo(AudioEmitter* emitter, const SettingsStore& store);
};

} // namespace wb
