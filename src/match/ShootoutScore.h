#pragma once
// The count of a penalty shoot-out: five kicks a side, Blue first and the sides alternating, then sudden
// death in pairs. It knows whose kick comes next, when the shoot-out is decided (early too: a side that can
// no longer catch up with the kicks it has left has lost) and who won. Plain values, no scene.

#include <vector>

namespace wb {

class ShootoutScore {
public:
    static constexpr int kRoundKicks = 5; // kicks a side before sudden death

    enum class Side { Blue, Red };

    /// The side whose kick is next: Blue on even kicks, Red on odd ones.
    Side nextTaker() const;
    /// Records the kick of the side whose turn it is; nothing once decided.
    void record(bool scored);
    bool decided() const;
    /// The winner of a decided shoot-out (Blue while undecided).
    Side winner() const;
    int goals(Side side) const;
    int kicksTaken(Side side) const;
    /// Every kick of a side in order: true scored, false missed.
    const std::vector<bool>& kicks(Side side) const;
    bool suddenDeath() const;

private:
    std::vector<bool> blue_, red_;
    bool decided_ = false;
};

} // namespace wb
