// A game host brings its own ad network: a host made after another one in the same process
// starts its ads from the beginning, as the first one did.
#include "app/GameHost.h"
#include "platform/ads/Network.h"
#include "platform/engine/World.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Runs the shop until the host's network is initialised (the ads layer asks after the consent
// step, which the network answers on its own thread); false when it never is.
bool adsInitialise(app::GameHost& host) {
    host.world().loadSceneNow(scenes::kShop);
    for (int frame = 0; frame < 3000; ++frame) {
        if (adsdk::Network::current().initializeCalls() > 0) return true;
        host.step(app::GameHost::kFixedFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(GameHost, EachHostInitialisesItsOwnAdNetwork) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first host" : "second host");
        testsupport::TempDir data;
        app::Options options;
        options.headless = true;
        options.dataDir = data.path().string();
        app::GameHost host(options);
        EXPECT_TRUE(adsInitialise(host));
        host.shutdown();
    }
}

} // namespace
