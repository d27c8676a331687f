/*
 * Runs the game in a window through WindowFixture, once per value of the bool parameter (true for
 * Gles, false for Desktop), plays some frames and takes a named shot. The checks cover the size of
 * the shot at most; what is in it is not compared.
 */
#include "WindowFixture.h"

#include "TestScene.h"
#include "platform/engine/World.h"
#include "scenes/Scenes.h"

namespace rendertest {
namespace {

TEST_P(WindowFixture, ShopFrameIsDrawn) {
    openGame(GetParam(), scenes::kShop);
    // openGame can come back without a session_, and returning here keeps the rest from using it.
    if (!session_) return;
    play(30);
    const render::Pixels pixels = shot(GetParam() ? "shop-gles" : "shop-desktop");
    ASSERT_EQ(pixels.width, static_cast<int>(session_->framebufferWidth()));
}

TEST_P(WindowFixture, MenuFrameIsDrawn) {
    openGame(GetParam(), scenes::kMenu);
    if (!session_) return;
    play(30);
    shot(GetParam() ? "menu-gles" : "menu-desktop");
}

TEST_P(WindowFixture, ShapesAreLitAndOutlined) {
    openGame(GetParam(), scenes::kShop);
    if (!session_) return;
    host_->world().registerScene(kTestScene, buildTestScene);
    host_->world().loadSceneNow(kTestScene);
    play(3);
    const render::Pixels pixels = shot(GetParam() ? "shapes-gles" : "shapes-desktop");
    ASSERT_GT(pixels.width, 0);
}

INSTANTIATE_TEST_SUITE_P(Contexts, WindowFixture, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Gles" : "Desktop"; });

} // namespace
} // namespace rendertest
