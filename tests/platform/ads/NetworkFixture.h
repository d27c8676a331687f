#pragma once

#include "platform/ads/MobileAds.h"
#include "platform/ads/Network.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

namespace adstest {

// A world with a simulated network attached, events raised on the main thread and a fresh
// settings store in memory. The network is declared first so that it outlives the world.
class NetworkFixture : public ::testing::Test {
protected:
    explicit NetworkFixture(adsdk::NetworkConfig config = {}) : network(std::move(config)) {
        settings::installStore(settings::SettingsStore::openInMemory());
        network.attach(world);
        adsdk::MobileAds::setRaiseAdEventsOnMainThread(true);
    }
    ~NetworkFixture() override {
        network.detach();
        settings::uninstallStore();
    }

    // Steps the world at 60 frames a second for about `seconds`.
    void run(double seconds) { testsupport::stepSeconds(world, seconds); }
    void frame() { world.step(testsupport::kFrame); }

    static adsdk::NetworkConfig fixedLatency(double latency, double fill = 1.0) {
        adsdk::NetworkConfig config;
        config.minLatency = latency;
        config.maxLatency = latency;
        config.fillRate = fill;
        config.initLatency = 0.0;
        config.consentLatency = 0.0;
        return config;
    }

    adsdk::Network network;
    eng::World world;
};

} // namespace adstest
