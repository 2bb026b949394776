#include "app/PressPlayer.h"

#include "match/MatchKeys.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "players/PlayerButtonControls.h"

namespace wb {

void PressPlayer::update(Scene& scene) {
    for (const PressScript::Press& p : script_.due(scene.time().realTime()))
        press(scene, p);
}

bool PressPlayer::pressKey(Scene& scene, const PressScript::Press& p) {
    constexpr std::string_view kSuffix = "Key";
    const std::string_view name = p.name;
    if (!name.ends_with(kSuffix)) return false;
    const auto key = keyFromName(name.substr(0, name.size() - kSuffix.size()));
    auto* input = scene.system<InputSystem>();
    if (!key || !input) return false;
    using Action = PressScript::Action;
    if (p.action != Action::Up) input->inject(InputEvent::keyDown(*key));
    if (p.action != Action::Down) input->inject(InputEvent::keyUp(*key));
    return true;
}

bool PressPlayer::press(Scene& scene, const PressScript::Press& p) {
    using Action = PressScript::Action;
    if (p.name == kBackKey) {
        MatchKeys* keys = MatchKeys::of(scene);
        if (!keys) {
            log::warning("--press: this scene reads no back key");
            return false;
        }
        if (p.action != Action::Up) keys->press(MatchKeys::Key::Back);
        return true;
    }
    if (pressKey(scene, p)) return true;
    // "type_Wob Bler" types "Wob Bler" on the keyboard, as text input (a nickname field takes it).
    if (constexpr std::string_view kType = "type_"; p.name.starts_with(kType)) {
        if (auto* input = scene.system<InputSystem>()) input->inject(InputEvent::typed(p.name.substr(kType.size())));
        return true;
    }
    GameObject* o = scene.find(p.name);
    ui::Button* b = o ? o->getComponent<ui::Button>() : nullptr;
    // A button held down as a finger holds it, so that it looks held; its press and release run what a
    // finger's do (a kick button's handlers).
    if (b && p.action == Action::Down && b->press()) return true;
    if (b && p.action == Action::Up && b->isHeld()) {
        b->release();
        b->click(); // the finger comes up still on it
        return true;
    }
    if (auto* controls = PlayerButtonControls::in(scene)) {
        bool known = false;
        if (p.action != Action::Up) known = controls->press(p.name);
        if (p.action != Action::Down) known = controls->release(p.name) || known;
        if (known) return true;
    }
    if (b) {
        if (p.action != Action::Click) return true;
        if (!b->click()) log::info("--press: \"" + p.name + "\" takes no click now");
        return true;
    }
    log::warning("--press: no active button is called \"" + p.name + "\"");
    return false;
}

} // namespace wb
