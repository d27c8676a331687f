/*
 * Checks the start-up calls and settings of the simulated ad network. A test that needs a delay
 * reconfigures the network before calling initialize, then steps the world until the callback is
 * due. Settings go in through MobileAds and are read back from the network object. The ad unit
 * check needs neither and runs without the fixture.
 */
#include "NetworkFixture.h"

namespace {

class MobileAdsInit : public adstest::NetworkFixture {
protected:
    MobileAdsInit() : NetworkFixture(fixedLatency(0.0)) {}
};

TEST_F(MobileAdsInit, CompletesWithAStatusOrWithNone) {
    for (bool withStatus : {true, false}) {
        auto config = fixedLatency(0.0);
        config.initWithStatus = withStatus;
        config.initLatency = 0.5;
        network.configure(config);
        int calls = 0;
        bool gotStatus = false;
        adsdk::MobileAds::initialize([&](const adsdk::InitializationStatus* status) {
            ++calls;
            gotStatus = status != nullptr && !status->adapters.empty();
        });
        // The delay is 0.5 s: after 0.4 s the callback must still be pending, and after about 0.6
        // s it must have run exactly once.
        run(0.4);
        EXPECT_EQ(calls, 0);
        run(0.2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(gotStatus, withStatus);
    }
    EXPECT_EQ(network.initializeCalls(), 2);
}

TEST_F(MobileAdsInit, KeepsTheSettingsItIsGiven) {
    EXPECT_TRUE(network.raisesEventsOnMainThread());
    EXPECT_FALSE(network.requestConfiguration().has_value());
    adsdk::RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = adsdk::TagForChildDirectedTreatment::False;
    configuration.sameAppKeyEnabled = true;
    adsdk::MobileAds::setRequestConfiguration(configuration);
    adsdk::MobileAds::setIosAppPauseOnBackground(true);
    ASSERT_TRUE(network.requestConfiguration().has_value());
    EXPECT_TRUE(network.requestConfiguration()->sameAppKeyEnabled);
    EXPECT_EQ(network.requestConfiguration()->tagForChildDirectedTreatment,
              adsdk::TagForChildDirectedTreatment::False);
    EXPECT_TRUE(network.iosAppPauseOnBackground());
}

TEST(MobileAdsTestUnits, OnePerFormatAllDifferent) {
    std::vector<std::string_view> ids;
    for (int f = 0; f < adsdk::kAdFormatCount; ++f) {
        ids.push_back(adsdk::testAdUnitId(static_cast<adsdk::AdFormat>(f)));
        EXPECT_FALSE(ids.back().empty());
    }
    // std::unique drops only equal neighbours, so the ids are sorted first; it then returns end()
    // just when no id repeats.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

} // namespace
