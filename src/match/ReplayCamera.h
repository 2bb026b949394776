#pragma once
// Where the goal replay's camera stands and looks. It follows the ball from one of two angles: from the
// near touchline, level with the ball and a little behind it, then from beside the goal the ball went
// into, looking back up the pitch. Past what the match builds there is nothing but grass and sky, so the
// picture is kept inside the stadium: every edge of it lands on the far stand's back wall (below its top,
// between its ends) or on the stadium's floor. When looking straight at the ball would show more, the
// camera turns towards the far wall (square across the pitch, a little down) only as far as it must;
// the ball stays in the picture all but always, since the picture is wide and the turn small.
//
// The stadium is read from the scene ("StadiumWall" and "NearApron"); a scene without it gets the plain
// look at the ball.

#include "platform/scene/Math.h"

#include <optional>

namespace wb {

class Scene;

class ReplayCamera {
public:
    static constexpr float kFieldOfView = 42;      // degrees, vertical
    static constexpr float kAspect = 16.0f / 9.0f; // the canvas' shape: wider windows see a little more

    /// What closes the picture: the far wall's face and the stadium's floor, m.
    struct Stadium {
        float wallX = 0;          // the far wall's face (the far touchline is at -x)
        float wallTop = 0;        // its top
        float wallHalfLength = 0; // its ends at z = +-this
        float floorNearX = 0;     // the floor from the far wall to here, on the cameras' side
        float floorHalfLength = 0;
    };
    enum class Angle { Touchline, GoalSide };
    struct Pose {
        Vec3 eye{0};
        Quat rotation{1, 0, 0, 0};
    };

    static std::optional<Stadium> find(const Scene& scene);

    /// The camera for a ball at `ball`, scored into the goal at +z when towardsPlusZ.
    static Pose place(Angle angle, const Vec3& ball, bool towardsPlusZ,
                      const std::optional<Stadium>& stadium);

    /// Whether the whole picture from that pose lands inside the stadium.
    static bool keepsInside(const Stadium& stadium, const Pose& pose);
};

} // namespace wb
