/*
 * Checks how AdmobManager looks after its banner slots: the view, the loaded flag and the showing
 * flag of each, set against what the simulated network was asked for and what its screen holds.
 * The fixture builds a manager with three banner units and steps one frame before a test body
 * runs, so the tables exist by then. A test calls the manager, steps time past the load with run()
 * and reads the flags and the request count. The last test needs no world and looks only at the
 * size a record computes.
 */
#include "AdsFixture.h"

namespace {

using adsdk::AdFormat;

// Banners load in 1 s; initialisation never completes, so nothing else is requested.
adsdk::NetworkConfig bannerNetwork() {
    // Lower and upper latency are both set from this one value, so an unscripted load takes 1 s
    // and run(1.1) is enough to pass it.
    auto config = adstest::quickNetwork(1.0);
    config.initWithStatus = false;
    return config;
}

class ManagerBanner : public adstest::AdsWorld {
protected:
    ManagerBanner() : AdsWorld(bannerNetwork()) {
        // The records go in while the object is being built, ahead of the step that follows,
        // because the tables are made from them.
        makeManager([](AdmobManager& m) {
            units(m, 3, 0, 0, 0);
            // Slot 1 differs from its neighbours in size and place, so a test can tell that the
            // slot's own record was used.
            m._BannerAdUnit[1].adSize = BannerAdSize::MediumRectangle;
            m._BannerAdUnit[1]._AdPosition = 4;
        });
        frame();
    }
    // The index is not checked here, so it must be 0 to 2.
    bool loaded(int i) const { return manager->_bannerLoaded[static_cast<size_t>(i)]; }
    // Set as soon as a show is asked for, even with nothing loaded: it holds the wish, not what is
    // on the screen.
    bool showing(int i) const { return manager->_bannerShowing[static_cast<size_t>(i)]; }
};

TEST_F(ManagerBanner, ShowOnAnEmptySlotAppearsWhenLoaded) {
    manager->Show_BannerAd(1);
    EXPECT_TRUE(showing(1));
    EXPECT_FALSE(loaded(1));
    EXPECT_EQ(visibleBanners(), 0u);
    run(1.1);
    EXPECT_TRUE(loaded(1));
    EXPECT_TRUE(showing(1));
    // visibleBanners() also refreshes `screen`, so it has to run before the entries below are
    // read.
    ASSERT_EQ(visibleBanners(), 1u);
    EXPECT_EQ(screen.banners[0].size, adsdk::AdSize::mediumRectangle());
    EXPECT_EQ(screen.banners[0].position, adsdk::AdPosition::BottomLeft);
}

TEST_F(ManagerBanner, HiddenWhileLoadingStaysHiddenAndShowsLaterWithoutANewRequest) {
    manager->Show_BannerAd(0);
    manager->Hide_BannerAd(0);
    run(1.1);
    EXPECT_TRUE(loaded(0));
    EXPECT_FALSE(showing(0));
    EXPECT_EQ(visibleBanners(), 0u); // the loaded handler hid the banner the SDK put up
    manager->Show_BannerAd(0);
    EXPECT_EQ(visibleBanners(), 1u);
    // The second show reuses the view that loaded while hidden.
    EXPECT_EQ(requestCount(AdFormat::Banner), 1u);
}

TEST_F(ManagerBanner, LoadAndShowAloneKeepsTheBannerHidden) {
    manager->LoadAndShow_BannerAd(2);
    run(1.1);
    EXPECT_TRUE(loaded(2));
    EXPECT_FALSE(showing(2));
    EXPECT_EQ(visibleBanners(), 0u);
}

TEST_F(ManagerBanner, TwoShowsMakeOneViewAndOneRequest) {
    manager->Show_BannerAd(0);
    auto first = manager->_bannerViews[0];
    manager->Show_BannerAd(0);
    EXPECT_EQ(manager->_bannerViews[0], first);
    EXPECT_EQ(network.bannerViewCount(), 1u);
    run(1.1);
    EXPECT_EQ(requestCount(AdFormat::Banner), 1u);
    EXPECT_EQ(visibleBanners(), 1u);
}

TEST_F(ManagerBanner, DestroyThenShowMakesANewViewAndRequest) {
    manager->Show_BannerAd(0);
    run(1.1);
    // Held here so the view can still be questioned after its slot is emptied.
    auto old = manager->_bannerViews[0];
    manager->Destroy_BannerAd(0);
    EXPECT_FALSE(manager->_bannerViews[0]);
    EXPECT_FALSE(loaded(0));
    EXPECT_FALSE(showing(0));
    EXPECT_TRUE(old->isDestroyed());
    EXPECT_EQ(visibleBanners(), 0u);
    manager->Show_BannerAd(0);
    EXPECT_NE(manager->_bannerViews[0], old);
    // Two views have been made by now, but the destroyed one no longer counts.
    EXPECT_EQ(network.bannerViewCount(), 1u);
    run(1.1);
    EXPECT_EQ(requestCount(AdFormat::Banner), 2u);
    EXPECT_EQ(visibleBanners(), 1u);
}

TEST_F(ManagerBanner, AFailedSlotIsNotRetriedUntilDestroyed) {
    // The scripted failure is used up by the first request; the one after Destroy_BannerAd
    // succeeds in the usual 1 s.
    network.scriptLoad(AdFormat::Banner, {0.5, false, adsdk::LoadErrorKind::NoFill});
    manager->Show_BannerAd(0);
    run(0.6);
    EXPECT_FALSE(loaded(0));
    // The failed view stays in its slot, and an occupied slot gets no second request.
    EXPECT_TRUE(manager->_bannerViews[0]);
    manager->Hide_BannerAd(0);
    manager->Show_BannerAd(0);
    run(2.0);
    EXPECT_TRUE(showing(0));
    EXPECT_EQ(requestCount(AdFormat::Banner), 1u);
    EXPECT_EQ(visibleBanners(), 0u);
    manager->Destroy_BannerAd(0);
    manager->Show_BannerAd(0);
    run(1.1);
    EXPECT_EQ(requestCount(AdFormat::Banner), 2u);
    EXPECT_EQ(visibleBanners(), 1u);
}

TEST_F(ManagerBanner, IndicesOutsideTheTableChangeNothing) {
    // Three units give indices 0 to 2, so these lie just below and just past the table.
    for (int index : {-1, 3}) {
        manager->Show_BannerAd(index);
        manager->LoadAndShow_BannerAd(index);
        manager->Hide_BannerAd(index);
        manager->Destroy_BannerAd(index);
    }
    run(1.1);
    EXPECT_EQ(network.bannerViewCount(), 0u);
    EXPECT_EQ(requestCount(AdFormat::Banner), 0u);
    EXPECT_EQ(manager->_bannerShowing, std::vector<bool>(3, false));
}

TEST_F(ManagerBanner, AnUnknownStoredSizeMakesNoView) {
    manager->_BannerAdUnit[2].adSize = static_cast<BannerAdSize>(9);
    manager->Show_BannerAd(2);
    run(1.1);
    EXPECT_FALSE(manager->_bannerViews[2]);
    EXPECT_EQ(requestCount(AdFormat::Banner), 0u);
}

TEST(BannerRecord, SizesForEachStoredValue) {
    struct Case {
        BannerAdSize stored;
        int width;
        int height;
        bool adaptive;
    };
    const Case cases[] = {{BannerAdSize::Banner, 320, 50, false},
                          {BannerAdSize::MediumRectangle, 300, 250, false},
                          {BannerAdSize::IABBanner, 468, 60, false},
                          {BannerAdSize::Leaderboard, 728, 90, false},
                          {BannerAdSize::adaptiveSize, adsdk::AdSize::kFullWidth, 0, true}};
    for (const Case& c : cases) {
        // A new record for each case, since a record keeps the size it last computed.
        _bannerAd record;
        record.adSize = c.stored;
        const auto size = record._AdSize();
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
        EXPECT_EQ(size->type == adsdk::AdSize::Type::AnchoredAdaptive, c.adaptive);
    }
    _bannerAd unknown;
    unknown.adSize = static_cast<BannerAdSize>(7);
    EXPECT_FALSE(unknown._AdSize().has_value());
    unknown.adSize = BannerAdSize::Leaderboard;
    // Called for its side effect: 728 by 90 stays in the record, so the unknown value set next
    // still yields it, while the untouched record above gave nothing.
    unknown._AdSize();
    unknown.adSize = static_cast<BannerAdSize>(7);
    EXPECT_EQ(unknown._AdSize(), adsdk::AdSize::leaderboard()); // the size computed before
}

} // namespace
