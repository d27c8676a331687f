/*
 * Loads banners from a scripted ad network and checks which events they raise and where they
 * appear on the screen. make creates a view whose events go into log as text, run lets time pass,
 * and visibleBanners fetches the current screen model. A test calls loadAd, runs past the latency,
 * then compares the log and the rectangles.
 */
#include "NetworkFixture.h"

#include "platform/ads/BannerView.h"

namespace {

using adsdk::AdPosition;
using adsdk::AdSize;
using adsdk::BannerView;

class Banner : public adstest::NetworkFixture {
protected:
    // With each unscripted load taking 1 s, 0.5 s is still loading and 1.1 s is loaded.
    Banner() : NetworkFixture(fixedLatency(1.0)) {}

    // The handlers capture only the fixture, not the view, so the returned pointer can be the last
    // one and several views can share one log.
    std::shared_ptr<BannerView> make(AdSize size = AdSize::banner(), AdPosition position = AdPosition::Top) {
        auto view = BannerView::create("banner-unit", size, position);
        view->onBannerAdLoaded += [this] { log.push_back("loaded"); };
        view->onBannerAdLoadFailed +=
            [this](const adsdk::LoadAdError& e) { log.push_back("failed " + e.message); };
        view->onAdImpressionRecorded += [this] { log.push_back("impression"); };
        view->onAdPaid += [this](const adsdk::AdValue& v) {
            log.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode);
        };
        return view;
    }
    // Refreshes screen before counting, so a test must call this before it reads screen.banners.
    size_t visibleBanners() {
        network.screen(screen);
        return screen.banners.size();
    }

    std::vector<std::string> log;
    adsdk::ScreenModel screen;
};

TEST_F(Banner, ShowsItselfWhenItsAdHasLoaded) {
    auto view = make();
    view->loadAd({});
    run(0.5);
    EXPECT_EQ(visibleBanners(), 0u);
    run(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "impression", "paid 1500 USD"}));
    ASSERT_EQ(visibleBanners(), 1u);
    EXPECT_TRUE(view->isLoaded());
    const adsdk::ScreenRect rect = screen.banners[0].rect;
    EXPECT_EQ(rect.width, 320);
    EXPECT_EQ(rect.height, 50);
    // Centred on a screen 1280 wide: (1280 - 320) / 2 = 480.
    EXPECT_EQ(rect.x, (1280 - 320) / 2);
    EXPECT_EQ(rect.y, 0);
}

TEST_F(Banner, ALoadedHandlerThatHidesItKeepsItOutOfSightWithoutAnImpression) {
    auto view = make();
    // Captured by reference, because a copied shared_ptr inside the view's own handler would keep
    // the view alive for good.
    view->onBannerAdLoaded += [&view] { view->hide(); };
    view->loadAd({});
    run(1.1);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded"}));
    EXPECT_EQ(visibleBanners(), 0u);
    // The hidden ad is still loaded, so show() brings it up without a second request.
    view->show();
    EXPECT_EQ(visibleBanners(), 1u);
    EXPECT_EQ(network.requests().size(), 1u);
}

TEST_F(Banner, FailedLoadRaisesTheErrorAndShowsNothing) {
    // This script replaces the usual 1 s success with a failure after 0.2 s.
    network.scriptLoad(adsdk::AdFormat::Banner, {0.2, false, adsdk::LoadErrorKind::NoFill});
    auto view = make();
    view->loadAd({});
    // Asking for the banner before the load ends does not make a failed one appear.
    view->show();
    run(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"failed No fill."}));
    EXPECT_EQ(visibleBanners(), 0u);
    EXPECT_FALSE(view->isLoaded());
}

TEST_F(Banner, DestroyedWhileLoadingRaisesNothing) {
    auto view = make();
    view->loadAd({});
    view->destroy();
    // Runs well past the 1 s latency, so a result that outlived destroy() would be logged by now.
    run(1.5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(network.bannerViewCount(), 0u);
    // A view released without destroy() leaves the screen too.
    auto other = make();
    other->loadAd({});
    run(1.1);
    EXPECT_EQ(visibleBanners(), 1u);
    other.reset();
    EXPECT_EQ(visibleBanners(), 0u);
}

TEST_F(Banner, PositionsFollowTheScreen) {
    struct Case {
        AdPosition position;
        int x;
        int y;
    };
    // The screen is 1280 by 720 and the banner 320 by 50, so right is 1280 - 320 = 960, bottom is
    // 720 - 50 = 670 and the middle is (720 - 50) / 2 = 335.
    const Case cases[] = {{AdPosition::Top, 480, 0},        {AdPosition::Bottom, 480, 670},
                          {AdPosition::TopLeft, 0, 0},      {AdPosition::TopRight, 960, 0},
                          {AdPosition::BottomLeft, 0, 670}, {AdPosition::BottomRight, 960, 670},
                          {AdPosition::Center, 480, 335}};
    // Holds the views for the whole test, since a released view leaves the screen.
    std::vector<std::shared_ptr<BannerView>> views;
    for (const Case& c : cases) {
        views.push_back(make(AdSize::banner(), c.position));
        views.back()->loadAd({});
    }
    run(1.1);
    // The loop below indexes banners by case, so the counts must match first; it also relies on
    // banners being listed in the order of creation.
    ASSERT_EQ(visibleBanners(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(screen.banners[i].rect.x, cases[i].x) << i;
        EXPECT_EQ(screen.banners[i].rect.y, cases[i].y) << i;
    }
}

TEST_F(Banner, AnAdaptiveBannerIsAsWideAsTheScreenWhenItIsCreated) {
    // The size is worked out in create, so the screen must be set before make; no load is needed.
    // Width follows the screen, and the height comes out as 90 at 720 wide and 50 at 320.
    world.setScreenSize({720.0f, 1280.0f});
    auto view = make(AdSize::currentOrientationAnchoredAdaptive(AdSize::kFullWidth), AdPosition::Bottom);
    EXPECT_EQ(view->adSize().width, 720);
    EXPECT_EQ(view->adSize().height, 90);
    EXPECT_EQ(view->adSize().orientation, adsdk::Orientation::Portrait);
    world.setScreenSize({320.0f, 480.0f});
    auto narrow = make(AdSize::currentOrientationAnchoredAdaptive(AdSize::kFullWidth));
    EXPECT_EQ(narrow->adSize().width, 320);
    EXPECT_EQ(narrow->adSize().height, 50);
}

} // namespace
