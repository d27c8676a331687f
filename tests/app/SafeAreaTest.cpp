// The shop's overlay with ad banners or a phone's notch on the screen: nothing the player reads or
// presses lies under a banner or in the notch, whatever the banners are and wherever the notch is.
#include "app/GameHost.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/Network.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/LayoutHeight.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Widget.h"
#include "support/FrameSteps.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using adsdk::AdPosition;
using adsdk::AdSize;

bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The top-level widget a drawn widget hangs under.
const ui::Widget* topLevel(const ui::Widget& widget) {
    const ui::Widget* top = &widget;
    for (const eng::SceneObject* o = widget.object().parent(); o != nullptr; o = o->parent()) {
        if (const auto* w = o->getComponent<ui::Widget>()) top = w;
    }
    return top;
}

class ShopHudWithBanners : public ::testing::TestWithParam<AdPosition> {
protected:
    void SetUp() override {
        app::Options options;
        options.headless = true;
        options.dataDir = data.path().string();
        host = std::make_unique<app::GameHost>(options);
        host->world().loadSceneNow(2);
        adsdk::MobileAds::setRaiseAdEventsOnMainThread(true);
    }
    void frames(int count) { testsupport::stepFrames(*host, count); }

    testsupport::TempDir data;
    std::unique_ptr<app::GameHost> host;
};

TEST_P(ShopHudWithBanners, NoControlOrTextLiesUnderABanner) {
    const AdSize size = GetParam() == AdPosition::BottomLeft
                            ? AdSize::mediumRectangle()
                            : AdSize::currentOrientationAnchoredAdaptive(AdSize::kFullWidth);
    auto banner = adsdk::BannerView::create("test-banner", size, GetParam());
    banner->loadAd({});
    frames(180); // the ad's latency, then one frame to lay out around it

    std::vector<adsdk::ScreenRect> shown;
    adsdk::Network::current().bannerRects(shown);
    ASSERT_FALSE(shown.empty()) << "the banner never came on the screen";
    eng::World& world = host->world();
    std::vector<ui::Rect> covers;
    covers.reserve(shown.size());
    for (const adsdk::ScreenRect& r : shown)
        covers.push_back(ui::Rect::fromTopLeft(static_cast<float>(r.x), static_cast<float>(r.y),
                                               static_cast<float>(r.width), static_cast<float>(r.height),
                                               world.screenSize().y));

    std::vector<ui::DrawItem> items;
    ui::collectDrawList(world, items);
    int checked = 0;
    for (const ui::DrawItem& item : items) {
        if (!item.widget->visible() || topLevel(*item.widget)->coversWholeScreen) continue;
        ++checked;
        for (const ui::Rect& cover : covers)
            EXPECT_FALSE(overlap(item.rect, cover)) << item.widget->object().name() << " lies under a banner";
    }
    EXPECT_GT(checked, 10); // the coins, the mission, the buttons, the controls
}

// The laptop's screen under a top banner: the mission panel, pushed down by the banner, and
// the order card below it stay apart, and no control of the card lies under the banner.
TEST_F(ShopHudWithBanners, TheLaptopScreenKeepsTheMissionAndTheOrderCardApart) {
    auto banner = adsdk::BannerView::create(
        "test-banner", AdSize::currentOrientationAnchoredAdaptive(AdSize::kFullWidth), AdPosition::Top);
    banner->loadAd({});
    frames(180);
    eng::World& world = host->world();
    auto* manager = world.findComponent<MySuperMarketGameManager>();
    ASSERT_NE(manager, nullptr);
    world.findWithTag("Player")->setPosition(manager->Screen_destination->position());
    frames(3);
    ASSERT_TRUE(manager->Market_panel->activeInHierarchy());
    std::vector<adsdk::ScreenRect> shown;
    adsdk::Network::current().bannerRects(shown);
    ASSERT_EQ(shown.size(), 1u);
    const ui::Rect top = ui::Rect::fromTopLeft(static_cast<float>(shown[0].x), static_cast<float>(shown[0].y),
                                               static_cast<float>(shown[0].width),
                                               static_cast<float>(shown[0].height), world.screenSize().y);
    const ui::Rect mission = manager->Mission_panel->getComponent<ui::Widget>()->screenRect();
    const ui::Rect card = manager->Market_panel->getComponent<ui::Widget>()->screenRect();
    EXPECT_FALSE(overlap(mission, top));
    EXPECT_FALSE(overlap(mission, card));
    EXPECT_FALSE(overlap(card, top));
}

// The pause panel brings up the medium rectangle at the bottom left. The overlay it dims stays
// where it was (a modal panel's ad needs no room beneath it), and takes its place again once the
// game resumes.
TEST_F(ShopHudWithBanners, TheOverlayUnderThePausePanelKeepsItsPlace) {
    std::vector<adsdk::ScreenRect> shown;
    for (int i = 0; i < 3000 && shown.empty(); ++i) { // the shop's own banner along the top
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the network answers on its thread
        adsdk::Network::current().closeFullScreenAd();             // the start's app-open ad
        adsdk::Network::current().bannerRects(shown);
    }
    ASSERT_EQ(shown.size(), 1u);
    frames(2);
    eng::World& world = host->world();
    auto* manager = world.findComponent<MySuperMarketGameManager>();
    ASSERT_NE(manager, nullptr);
    // What the overlay draws, by widget: the mission panel steps aside for the pause, and
    // comes back typed out whole, so the two lists need not hold the same widgets.
    using Drawn = std::vector<std::pair<const ui::Widget*, ui::Rect>>;
    const auto hudRects = [&] {
        Drawn rects;
        std::vector<ui::DrawItem> items;
        ui::collectDrawList(world, items);
        for (const ui::DrawItem& item : items) {
            if (!topLevel(*item.widget)->coversWholeScreen) rects.emplace_back(item.widget, item.rect);
        }
        return rects;
    };
    const Drawn before = hudRects();
    manager->PauseFunction();
    for (int i = 0; i < 3000 && shown.size() < 2; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        adsdk::Network::current().bannerRects(shown);
    }
    ASSERT_EQ(shown.size(), 2u) << "the pause panel's banner never came";
    frames(2);
    // Every widget drawn in both keeps its rectangle, and most of the overlay is drawn in both.
    const auto same = [](const Drawn& a, const Drawn& b) {
        size_t common = 0;
        for (const auto& [widget, rect] : a) {
            for (const auto& [other, otherRect] : b) {
                if (other != widget) continue;
                ++common;
                if (rect.min != otherRect.min || rect.max != otherRect.max) return false;
            }
        }
        return common * 2 > std::max(a.size(), b.size());
    };
    EXPECT_TRUE(same(hudRects(), before)) << "the dimmed overlay moved";
    manager->ResumeBtn();
    frames(3);
    EXPECT_TRUE(same(hudRects(), before));
}

INSTANTIATE_TEST_SUITE_P(Banners, ShopHudWithBanners,
                         ::testing::Values(AdPosition::Top, AdPosition::BottomLeft, AdPosition::Bottom));

// A phone held sideways (844 x 390 CSS pixels) with its notch on one side and its home bar along
// the bottom, 47 and 21 CSS pixels, as a browser reports them; then turned the other way.
struct Notch {
    const char* name;
    device::ScreenInsets css;
};
constexpr Notch kNotches[] = {
    {"notch_left", {.left = 47.0f, .bottom = 21.0f}},
    {"notch_right", {.bottom = 21.0f, .right = 47.0f}},
};

class ShopHudWithInsets : public ::testing::TestWithParam<Notch> {
protected:
    void SetUp() override {
        app::Options options;
        options.headless = true;
        options.dataDir = data.path().string();
        options.extra = {"ads.fill=0"}; // no banner: the insets alone
        host = std::make_unique<app::GameHost>(options);
        host->world().loadSceneNow(2);
    }

    testsupport::TempDir data;
    std::unique_ptr<app::GameHost> host;
};

TEST_P(ShopHudWithInsets, NoControlOrTextLiesInTheNotch) {
    eng::World& world = host->world();
    auto* device = dynamic_cast<device::HeadlessDevice*>(world.service<device::DeviceServices>());
    ASSERT_NE(device, nullptr);
    const eng::Vec2 css{844.0f, 390.0f};
    const float perCss = ui::layoutHeightFor(css.y) / css.y;
    world.setScreenSize(css * perCss);
    const device::ScreenInsets notch = GetParam().css;
    device->setScreenInsets(
        {notch.left * perCss, notch.bottom * perCss, notch.right * perCss, notch.top * perCss});
    testsupport::stepFrames(*host, 3);

    const eng::Vec2 screen = world.screenSize();
    const ui::Rect safe{{notch.left * perCss, notch.bottom * perCss},
                        {screen.x - notch.right * perCss, screen.y - notch.top * perCss}};
    auto* manager = world.findComponent<MySuperMarketGameManager>();
    ASSERT_NE(manager, nullptr);
    // The HUD as it first is, then with the stocking buttons and a prompt over it.
    for (const char* shown : {"", "Canvas/Controls_panel/Restock", "Canvas/PlaceSoda"}) {
        SCOPED_TRACE(shown);
        if (*shown != '\0') {
            eng::SceneObject* object = world.find(shown);
            ASSERT_NE(object, nullptr);
            object->setActive(true);
            testsupport::stepFrames(*host, 1);
        }
        std::vector<ui::DrawItem> items;
        ui::collectDrawList(world, items);
        int checked = 0;
        for (const ui::DrawItem& item : items) {
            if (!item.widget->visible() || topLevel(*item.widget)->coversWholeScreen) continue;
            ++checked;
            EXPECT_TRUE(item.rect.min.x >= safe.min.x && item.rect.min.y >= safe.min.y &&
                        item.rect.max.x <= safe.max.x && item.rect.max.y <= safe.max.y)
                << item.widget->object().path() << " reaches into the notch";
        }
        EXPECT_GT(checked, 10); // the coins, the mission, the buttons, the controls
    }
}

INSTANTIATE_TEST_SUITE_P(Notches, ShopHudWithInsets, ::testing::ValuesIn(kNotches),
                         [](const ::testing::TestParamInfo<Notch>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
