#pragma once
// Timed presses of named buttons, for screenshots and demos: `--press "1.0:oneplayer_onebuttonmodeKick:down,
// 1.2:oneplayer_onebuttonmodeKick:up"`. Each entry is TIME:NAME[:ACTION], entries apart by commas:
//   TIME    seconds since the first frame (frames are 1/60 s each under --screenshot), a number >= 0
//   NAME    a button's scene name: a kick button ("twoplayersRed_onebuttonmodeKick") or any UI button
//   ACTION  down (a finger on it), up (the finger off), or click (down and up at once; the default)
// Entries fire in time order; entries of the same time in the order written.

#include <optional>
#include <string>
#include <vector>

namespace wb {

class PressScript {
public:
    enum class Action { Down, Up, Click };
    struct Press {
        double time = 0; // s since the first frame
        std::string name;
        Action action = Action::Click;
        friend bool operator==(const Press&, const Press&) = default;
    };

    /// The script, or nullopt with `error` saying what is wrong.
    static std::optional<PressScript> parse(const std::string& text, std::string& error);

    const std::vector<Press>& presses() const { return presses_; }
    /// The presses whose time has come by `now` (s) and were not handed out before.
    std::vector<Press> due(double now);
    bool finished() const { return next_ >= presses_.size(); }

private:
    std::vector<Press> presses_;
    std::size_t next_ = 0;
};

} // namespace wb
