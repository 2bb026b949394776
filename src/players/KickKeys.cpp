#include "players/KickKeys.h"

#include "players/PlayerButtonControls.h"

#include <algorithm>

namespace wb {

InputBindings KickKeys::defaults() {
    InputBindings b;
    for (Key k : {Key::K, Key::Y, Key::Space, Key::Right})
        b.reserve(k);
    using G = GamepadButton;
    b.set(std::string(kBlue), {{Key::A, Key::LeftShift}, {{0, G::A}, {0, G::LeftShoulder}}});
    b.set(std::string(kRed),
          {{Key::L, Key::RightShift}, {{1, G::A}, {1, G::RightShoulder}, {0, G::RightShoulder}}});
    b.set(std::string(kBlueStriker), {{Key::Q}, {{0, G::X}, {0, G::LeftShoulder}}});
    b.set(std::string(kBlueKeeper), {{Key::E}, {{0, G::B}, {0, G::RightShoulder}}});
    b.set(std::string(kRedKeeper), {{Key::U}, {{1, G::X}, {1, G::LeftShoulder}}});
    b.set(std::string(kRedStriker), {{Key::O}, {{1, G::B}, {1, G::RightShoulder}}});
    return b;
}

std::string_view KickKeys::actionOf(std::string_view n) {
    const auto& all = PlayerButtonControls::bindings();
    if (std::none_of(all.begin(), all.end(), [n](const auto& b) { return b.button == n; })) return {};
    // "oneplayerRed_…" buttons drive Blue: in single-player play the human is always Blue.
    const bool red = n.find("Red") != std::string_view::npos && !n.starts_with("oneplayerRed");
    // mode1 buttons drive the striker, mode2 the goalkeeper; one-buttons the whole side.
    if (n.find("twobuttonsmode1") != std::string_view::npos) return red ? kRedStriker : kBlueStriker;
    if (n.find("twobuttonsmode2") != std::string_view::npos) return red ? kRedKeeper : kBlueKeeper;
    return red ? kRed : kBlue;
}

bool KickKeys::isRed(std::string_view action) {
    return action == kRed || action == kRedKeeper || action == kRedStriker;
}

bool KickKeys::isKeeper(std::string_view action) {
    return action == kBlueKeeper || action == kRedKeeper;
}

} // namespace wb
