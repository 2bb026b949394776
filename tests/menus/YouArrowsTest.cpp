// The "you" arrows stand over the human's figures as the active camera shows them, every frame: after a
// camera change too, and over a figure that has moved.
#include "menus/YouArrows.h"

#include "app/MatchRunner.h"
#include "app/MatchStart.h"
#include "support/MatchSceneFixture.h"
#include "match/MainScript.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

class YouArrowsTest : public wb::testing::MatchSceneFixture {
protected:
    /// Where the picture shows a point over the figure's head, in canvas units (1280×720, y up).
    Vec2 overHead(const char* figure) {
        const Vec3 head = object(figure).transform().position() + Vec3(0, YouArrows::kAboveRoot, 0);
        Vec2 ndc;
        EXPECT_TRUE(Camera::active(scene)->project(head, 1280.0f / 720, ndc));
        return {ndc.x * 640, ndc.y * 360 + YouArrows::kArrowLift};
    }
    Vec2 arrowAt(const char* arrow) {
        const Vec3& p = object(arrow).transform().localPosition();
        return {p.x, p.y};
    }
    void expectOver(const char* arrow, const char* figure) {
        const Vec2 want = overHead(figure), got = arrowAt(arrow);
        EXPECT_NEAR(got.x, want.x, 0.5f) << arrow;
        EXPECT_NEAR(got.y, want.y, 0.5f) << arrow;
    }
};

TEST_F(YouArrowsTest, AOnePlayerMatchsArrowsStayOverBluesFiguresAsTheCameraChanges) {
    driver.frames(MatchRunner::kMenuFrames);
    auto& m = *object(MainScript::kObjectName).getComponent<MainScript>();
    startLikeTheMenu(m, MatchMode::OnePlayer);
    driver.frames(30);
    ASSERT_TRUE(object("arrowIconBlue1").activeInHierarchy());
    ASSERT_FALSE(object("arrowIconRed1").activeInHierarchy());
    expectOver("arrowIconBlue1", "BluePlayer1");
    expectOver("arrowIconBlue2", "BluePlayer2");

    const Vec2 before = arrowAt("arrowIconBlue2");
    m.ChangeCam();
    driver.frames(1);
    expectOver("arrowIconBlue2", "BluePlayer2");
    EXPECT_GT(glm::length(arrowAt("arrowIconBlue2") - before), 1) << "another camera, another place";

    // A figure that moves takes its arrow along.
    object("BluePlayer2").transform().setPosition({0, 0.36f, -1});
    driver.frames(1);
    expectOver("arrowIconBlue2", "BluePlayer2");
}

} // namespace
