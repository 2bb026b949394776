#pragma once
// The keys and gamepad buttons of the kick buttons. Each on-screen kick button is pressed by its action's
// keys as well as by a finger, while its layout is on show: one action a side in one-button layouts, one
// a figure in two-button layouts, named for what they drive so that one key always means one side or one
// figure, whatever the mode. The config file's [keys] and [gamepad] tables can move them.
//
// Built-in keys sit where the buttons sit on screen: Blue's on the left hand (A or Left Shift; Q for the
// striker's outer button, E for the goalkeeper's inner one), Red's on the right (L or Right Shift; U for the
// goalkeeper's inner button, O for the striker's outer one). The first pad plays Blue and the second Red
// (A one-button; X and B, or the shoulders, the outer and inner buttons by the same sides); on the first
// pad the right shoulder is Red's one-button too, so two can share one pad.
// K, Y, Space and Right Arrow stay free: the game reads them itself. So does the back key (Escape).

#include "platform/input/InputBindings.h"

#include <string_view>

namespace wb {

class KickKeys {
public:
    static constexpr std::string_view kBlue = "blue";
    static constexpr std::string_view kRed = "red";
    static constexpr std::string_view kBlueKeeper = "blue_keeper";
    static constexpr std::string_view kBlueStriker = "blue_striker";
    static constexpr std::string_view kRedKeeper = "red_keeper";
    static constexpr std::string_view kRedStriker = "red_striker";

    /// The six actions with their built-in keys and pad buttons, and the keys the game keeps for itself.
    static InputBindings defaults();
    /// The action of a kick button by its object's name (PlayerButtonControls::bindings()); "" for
    /// other names.
    static std::string_view actionOf(std::string_view buttonName);
    /// Whether an action drives Red (its buttons sit on Red's half of the screen).
    static bool isRed(std::string_view action);
    /// Whether an action drives a goalkeeper alone (two-button play: the inner button).
    static bool isKeeper(std::string_view action);
};

} // namespace wb
