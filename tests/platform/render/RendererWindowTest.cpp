// The renderer in a real window, on desktop GL and on GLES: a small lit scene is drawn, saved
// as PNG and read back, and its passes are told apart in the pixels.
#include "PixelChecks.h"
#include "RenderWindow.h"
#include "TestScene.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/ShadowCasters.h"

#include <algorithm>
#include <cstdlib>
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

// The window's own line (where a screenshot went) is drawn over the frame, centred near the
// bottom, light on dark, and leaves no trace once it is gone.
TEST_P(RenderWindow, TheNoticeIsDrawnOverTheFrameNearTheBottom) {
    open(kTestScene, buildTestScene);
    if (!isOpen()) return;
    play(3);
    const render::Pixels plain = shot(name("no-notice", GetParam()));
    renderer().setNotice("Screenshot saved to\n~/Pictures/supermarket-20270103-141500-1.png");
    const render::Pixels noticed = shot(name("notice", GetParam()));
    const auto at = [](const render::Pixels& pixels, int x, int y) {
        return &pixels.rgba[(static_cast<size_t>(y) * static_cast<size_t>(pixels.width) +
                             static_cast<size_t>(x)) *
                            4];
    };
    int left = plain.width, right = -1, top = plain.height, bottom = -1;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            const uint8_t* a = at(plain, x, y);
            const uint8_t* b = at(noticed, x, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, left) << "the notice changed nothing";
    EXPECT_NEAR((left + right) / 2, plain.width / 2, 2);
    EXPECT_GT(top, plain.height / 2) << "the notice is not near the bottom";
    EXPECT_LT(bottom, plain.height - 1) << "the notice touches the bottom edge";
    // Inside the box: mostly its dark ground, and the light letters on it.
    size_t dark = 0, light = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const uint8_t* p = at(noticed, x, y);
            const int low = std::min({p[0], p[1], p[2]}), high = std::max({p[0], p[1], p[2]});
            dark += high < 60 ? 1 : 0;
            light += low > 200 ? 1 : 0;
        }
    }
    const size_t area = static_cast<size_t>(right - left + 1) * static_cast<size_t>(bottom - top + 1);
    EXPECT_GT(dark, area / 2);
    EXPECT_GT(light, 200u) << "no light text";
    renderer().setNotice({});
    EXPECT_EQ(changedPixels(plain, shot(name("notice-gone", GetParam())), 8), 0u);
}

INSTANTIATE_TEST_SUITE_P(Contexts, RenderWindow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Gles" : "Desktop";
                         });

} // namespace
} // namespace rendertest
