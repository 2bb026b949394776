#pragma once
// A player going through the online screens of a running match scene, frame by frame: ONLINE in the
// menu, the nickname typed on the keyboard when the game asks for one, the multiplayer menu, a room, the
// search, the match (pressing the player's side's one button by a HumanScript) and the end screen's MENU,
// which logs in again. The headless online mode and the online tests play through it; every step is a
// real button operation or key of the game and every request goes to the service.

#include "app/HumanScript.h"

#include <functional>
#include <string>

namespace wb {

class Scene;
class MainScript;
class ApiClass_;

class OnlinePlayer {
public:
    explicit OnlinePlayer(Scene& scene);

    /// Runs frames until `done` holds; false when `maxSeconds` of frames have run first.
    bool runUntil(const std::function<bool()>& done, double maxSeconds);
    void runFor(double seconds);

    /// Clicks a button of the panels by the operation it names, as a finger does ("startFake").
    bool click(const std::string& operation);
    /// Types text on the keyboard (text input events) and presses Backspace `erase` times first.
    void type(const std::string& text, int erase = 0);

    /// ONLINE, then the registration with `nickname` when the game asks for one (again with a number
    /// behind it while the name is taken), up to the multiplayer menu with the player's card filled.
    bool enter(const std::string& nickname);

    struct Match {
        bool started = false; // the search ended in a match
        bool finished = false;
        int side = -1;        // 0 Red, 1 Blue
        int blue = 0, red = 0;
        bool won = false;
        std::string opponent;
        double seconds = 0;   // game time of the match
    };
    /// The rooms list, room 1–3, the search and the match to its end screen.
    Match playMatch(int room, const HumanScript& human, double maxMinutes);
    /// The first half of it: the rooms list, the room and the search, up to the kick-off.
    Match startMatch(int room);
    /// The second: the match played to its end (or `maxMinutes`), then the end screen's fade.
    void playToEnd(Match& match, const HumanScript& human, double maxMinutes);
    /// The end screen's MENU: back through the login to the multiplayer menu with the card refreshed.
    bool backToOnlineMenu();

    MainScript& main() const { return *main_; }
    ApiClass_& api() const { return *api_; }

private:
    Scene& scene_;
    MainScript* main_ = nullptr;
    ApiClass_* api_ = nullptr;
};

} // namespace wb
