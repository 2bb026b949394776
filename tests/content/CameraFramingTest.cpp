// What each of the three cameras shows at 1280×720 once it has reached its place, for either side
// attacking: the play from goal line to goal line, every figure on its mark at least 90 px tall and the
// ball at least 18 px, the goal mouths clear of the kick buttons, and the held kick-off ball clear of the
// scoreboard. Projected through the scene's own cameras; nothing is drawn.
#include "support/MatchSceneFixture.h"
#include "content/MatchScene.h"
#include "match/MainScript.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widget.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

constexpr float kWidth = 1280, kHeight = 720;
constexpr float kGoalLine = 9.74f;      // m
constexpr float kGoalHeight = 2.33f;    // m
constexpr float kFigureHeight = 1.66f;  // m from the ground to the top of the head
constexpr float kBallDiameter = 0.434f; // m

class CameraFraming : public wb::testing::MatchSceneFixture {
protected:
    /// A world point in canvas units (origin at the centre, y up), as the picture shows it.
    Vec2 canvasOf(const Camera& camera, const Vec3& world) {
        Vec2 ndc;
        EXPECT_TRUE(camera.project(world, kWidth / kHeight, ndc));
        return {ndc.x * kWidth / 2, ndc.y * kHeight / 2};
    }
    ui::Rect rectOf(const char* name) { return object(name).getComponent<ui::Widget>()->worldRect(); }
};

TEST_F(CameraFraming, EveryCameraShowsThePlayFromGoalToGoalWithFiguresTallEnoughAndClearOfTheButtons) {
    auto& m = *object(MainScript::kObjectName).getComponent<MainScript>();
    driver.frames(10);
    const Vec3 marks[] = {content::KickOffMarks::bluePlayer1, content::KickOffMarks::bluePlayer2,
                          content::KickOffMarks::redPlayer1, content::KickOffMarks::redPlayer2};
    const ui::Rect buttons[] = {
        rectOf("twoplayersBlue_twobuttonsmode1Kick"), rectOf("twoplayersBlue_twobuttonsmode2Kick"),
        rectOf("twoplayersRed_twobuttonsmode1Kick"), rectOf("twoplayersRed_twobuttonsmode2Kick")};
    const ui::Rect scoreboard = rectOf("blueScoreBox");
    const ui::Rect scoreboardRed = rectOf("redScoreBox");
    for (int cam = 0; cam < 3; ++cam) {
        for (const bool blue : {true, false}) {
            SCOPED_TRACE(std::string(Camera::active(scene)->gameObject().name) + (blue ? ", Blue" : ", Red") +
                         " attacks");
            m.blueAttacking = blue;
            m.redttacking = !blue;
            driver.advance(8); // long enough to get there
            const Camera& camera = *Camera::active(scene);
            for (const Vec3& mark : marks) {
                const Vec3 feet{mark.x, 0, mark.z};
                const float tall =
                    canvasOf(camera, feet + Vec3(0, kFigureHeight, 0)).y - canvasOf(camera, feet).y;
                EXPECT_GE(tall, 90) << "figure at z " << mark.z;
            }
            const Vec3 ball{0, kBallDiameter / 2, 0};
            EXPECT_GE(canvasOf(camera, ball + Vec3(0, kBallDiameter / 2, 0)).y -
                          canvasOf(camera, ball - Vec3(0, kBallDiameter / 2, 0)).y,
                      18);
            for (const float z : {-kGoalLine, kGoalLine}) {
                for (const float y : {0.0f, kGoalHeight}) {
                    const Vec2 post = canvasOf(camera, {0, y, z});
                    EXPECT_GT(post.x, -kWidth / 2) << "post at z " << z;
                    EXPECT_LT(post.x, kWidth / 2) << "post at z " << z;
                    EXPECT_LT(post.y, kHeight / 2);
                    for (const ui::Rect& b : buttons)
                        EXPECT_LT(b.top(), post.y)
                            << "the goal mouth at z " << z << " stands above the buttons";
                }
            }
            // The ball held at the kick-off, over either striker, is below the scoreboard.
            for (const float z : {-1.5f, 1.5f}) {
                const Vec2 held =
                    canvasOf(camera, {MainScript::kKickOffBallX, MainScript::kKickOffBallHeight, z});
                EXPECT_LT(held.y, scoreboard.y) << "z " << z;
                EXPECT_LT(held.y, scoreboardRed.y) << "z " << z;
            }
        }
        m.ChangeCam();
    }
}

} // namespace
