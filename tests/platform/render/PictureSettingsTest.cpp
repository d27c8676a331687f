// The player's picture settings in a real window: a lower render scale still fills the whole
// window with the same picture, only coarser; shadows off takes the sun's shadows away; both
// take effect on the next frame and undo cleanly.
#include "PixelChecks.h"
#include "RenderWindow.h"
#include "TestScene.h"

#include <string>

namespace rendertest {
namespace {

std::string name(const char* what, bool gles) {
    return std::string(what) + (gles ? "-gles" : "-desktop");
}

TEST_P(RenderWindow, RenderScaleAndShadowsTakeEffectAtOnce) {
    open(kTestScene, buildTestScene);
    if (!isOpen()) return;
    play(3);
    const render::Pixels full = shot(name("settings-full", GetParam()));
    const size_t pixelCount = static_cast<size_t>(full.width) * static_cast<size_t>(full.height);

    renderer().setRenderScale(0.5f);
    const render::Pixels half = shot(name("settings-half", GetParam()));
    ASSERT_EQ(half.width, full.width);
    ASSERT_EQ(half.height, full.height);
    // Coarser edges, the same picture everywhere else (a scene drawn into a corner only, or not
    // stretched, would change most of the window).
    EXPECT_GT(changedPixels(full, half, 24), 50u);
    EXPECT_LT(changedPixels(full, half, 60), pixelCount / 20);
    EXPECT_GT(countNear(half, ui::Color{1.0f, 0.9f, 0.1f, 1.0f}, 40), 50u) << "the outline survives";

    renderer().setRenderScale(1.0f);
    renderer().setShadows(false);
    const render::Pixels flat = shot(name("settings-no-shadows", GetParam()));
    EXPECT_GT(changedPixels(full, flat, 20), 300u) << "the shadows are gone";

    renderer().setShadows(true);
    const render::Pixels again = shot(name("settings-restored", GetParam()));
    EXPECT_LT(changedPixels(full, again, 8), 20u);
}

} // namespace
} // namespace rendertest
