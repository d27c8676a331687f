// The renderer in a real window, on desktop GL and on GLES: a small lit scene is drawn, saved
// as PNG and read back, and its passes are told apart in the pixels.
#include "PixelChecks.h"
#include "RenderWindow.h"
#include "TestScene.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/ShadowCasters.h"

#include <string>

namespace rendertest {
namespace {

std::string name(const char* what, bool gles) {
    return std::string(what) + (gles ? "-gles" : "-desktop");
}

TEST_P(RenderWindow, ShapesAreLitAndOutlined) {
    open(kTestScene, buildTestScene);
    if (!isOpen()) return;
    play(3);
    const render::Pixels pixels = shot(name("shapes", GetParam()));
    // The yellow outline round the badge, and a lit side and a shaded side on the red box.
    EXPECT_GT(countNear(pixels, ui::Color{1.0f, 0.9f, 0.1f, 1.0f}, 40), 100u);
    EXPECT_GT(distinctColours(pixels), 200u);
}

// Still casters' shadows come from a depth map drawn once, moving ones are drawn over it each
// frame: a caster that starts moving must leave the baked map at once, and the picture is the
// same whichever of the two draws it.
TEST_P(RenderWindow, ShadowsFollowACasterThatMovesAndSettles) {
    open(kTestScene, buildTestScene);
    if (!isOpen()) return;
    play(render::ShadowCasters::kSettleFrames + 5);
    eng::SceneObject* box = world_->find("Shape1");
    ASSERT_NE(box, nullptr);
    const render::Pixels still = shot(name("shadow-still", GetParam()));
    const eng::Vec3 movedTo = box->localPosition() + eng::Vec3(0.0f, 0.6f, -1.0f);
    box->setLocalPosition(movedTo);
    play(1);
    const render::Pixels moved = shot(name("shadow-moved", GetParam()));
    play(render::ShadowCasters::kSettleFrames + 5);
    const render::Pixels settled = shot(name("shadow-settled", GetParam()));

    // The same scene drawn whole by a renderer that never saw the box anywhere else.
    close();
    open(kTestScene, buildTestScene);
    ASSERT_TRUE(isOpen());
    world_->find("Shape1")->setLocalPosition(movedTo);
    play(1);
    const render::Pixels drawnWhole = shot(name("shadow-drawn-whole", GetParam()));
    EXPECT_GT(changedPixels(still, moved, 40), 500u);
    EXPECT_LT(changedPixels(moved, drawnWhole, 8), 20u);
    EXPECT_LT(changedPixels(settled, drawnWhole, 8), 20u);
}

// A caster that keeps moving is drawn over the baked depths each frame, and only where it drew
// the frame before are they put back: wherever it went, it leaves no shadow behind.
TEST_P(RenderWindow, AMovingCasterLeavesNoShadowBehind) {
    open(kTestScene, buildTestScene);
    if (!isOpen()) return;
    play(render::ShadowCasters::kSettleFrames + 5);
    eng::SceneObject* box = world_->find("Shape1");
    ASSERT_NE(box, nullptr);
    const eng::Vec3 start = box->localPosition();
    const render::Pixels still = shot(name("shadow-before-walk", GetParam()));
    eng::Vec3 at = start;
    for (int step = 1; step <= 4; ++step) {
        at = start + eng::Vec3(0.0f, 0.6f, -0.35f * static_cast<float>(step));
        box->setLocalPosition(at);
        play(1);
    }
    const render::Pixels walked = shot(name("shadow-after-walk", GetParam()));

    close();
    open(kTestScene, buildTestScene);
    ASSERT_TRUE(isOpen());
    world_->find("Shape1")->setLocalPosition(at);
    play(1);
    const render::Pixels drawnWhole = shot(name("shadow-walked-drawn-whole", GetParam()));
    EXPECT_GT(changedPixels(still, walked, 40), 500u);
    EXPECT_LT(changedPixels(walked, drawnWhole, 8), 20u);
}

INSTANTIATE_TEST_SUITE_P(Contexts, RenderWindow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Gles" : "Desktop";
                         });

} // namespace
} // namespace rendertest
