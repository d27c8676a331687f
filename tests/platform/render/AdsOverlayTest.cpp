// The rows of the framebuffer the scene is drawn in: all of them but those an opaque banner
// across the whole width hides at the top or the bottom of the screen.
#include "platform/render/AdsOverlay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Banners from the screen's top-left corner, y downwards, as the ads SDK gives them.
adsdk::BannerOnScreen banner(int x, int y, int width, int height) {
    adsdk::BannerOnScreen b;
    b.rect = adsdk::ScreenRect{x, y, width, height};
    return b;
}

struct Case {
    const char* name;
    std::vector<adsdk::BannerOnScreen> banners;
    float scale; // framebuffer pixels per layout pixel, on a 1280 × 720 layout
    int bottom, top;
};

class RowsBesideBannersTest : public ::testing::TestWithParam<Case> {};

TEST_P(RowsBesideBannersTest, LeaveOutOnlyWhatABannerHides) {
    adsdk::ScreenModel model;
    model.banners = GetParam().banners;
    const float scale = GetParam().scale;
    const render::ShownRows rows =
        render::rowsBesideBanners(model, {1280.0f, 720.0f}, scale, static_cast<int>(720.0f * scale));
    EXPECT_EQ(rows.bottom, GetParam().bottom);
    EXPECT_EQ(rows.top, GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(
    Banners, RowsBesideBannersTest,
    ::testing::Values(Case{"None", {}, 1.0f, 0, 720},
                      Case{"AtTheTop", {banner(0, 0, 1280, 90)}, 1.0f, 0, 630},
                      Case{"AtTheBottom", {banner(0, 630, 1280, 90)}, 1.0f, 90, 720},
                      Case{"AtBothEdges", {banner(0, 0, 1280, 90), banner(0, 670, 1280, 50)}, 1.0f, 50, 630},
                      // The scene shows beside a banner narrower than the screen.
                      Case{"NarrowerThanTheScreen", {banner(480, 0, 320, 50)}, 1.0f, 0, 720},
                      // In the middle of the screen it hides no whole rows at an edge.
                      Case{"InTheMiddle", {banner(0, 300, 1280, 90)}, 1.0f, 0, 720},
                      // A row the banner covers only in part is drawn: 630 × 1.5 = 945 exactly,
                      // 631 × 1.5 = 946.5 up to 947.
                      Case{"ScaledToWholeRows", {banner(0, 0, 1280, 90)}, 1.5f, 0, 945},
                      Case{"ScaledToAPartRow", {banner(0, 0, 1280, 89)}, 1.5f, 0, 947}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
