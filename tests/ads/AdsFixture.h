#pragma once

#include "ads/AdmobManager.h"
#include "ads/ConsentController.h"
#include "ads/QuillAdsCalling.h"
#include "platform/ads/Consent.h"
#include "platform/ads/Network.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"
#include "support/FrameSteps.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace adstest {

inline adsdk::NetworkConfig quickNetwork(double loadLatency = 0.5) {
    adsdk::NetworkConfig config;
    config.minLatency = loadLatency;
    config.maxLatency = loadLatency;
    config.initLatency = 0.0;
    config.consentLatency = 0.0;
    config.geography = adsdk::ConsentGeography::Other;
    return config;
}

// Unit records "banner-0", "inter-0", ... for each format.
inline void addUnits(AdmobManager& m, int banners, int interstitials, int rewarded,
                     int rewardedInterstitials) {
    for (int i = 0; i < banners; ++i) {
        _bannerAd record;
        record.ANDROID = "banner-" + std::to_string(i);
        m._BannerAdUnit.push_back(record);
    }
    for (int i = 0; i < interstitials; ++i)
        m._InterstitialAdUnit.push_back({"inter-" + std::to_string(i), ""});
    for (int i = 0; i < rewarded; ++i)
        m._RewardedAdUnit.push_back({"rewarded-" + std::to_string(i), ""});
    for (int i = 0; i < rewardedInterstitials; ++i) {
        m._RewardedInterstitalAdUnit.push_back({"rewinter-" + std::to_string(i), ""});
    }
}

// A world with a scripted network, a headless device and a fresh settings store; the ads
// layer's class-wide state starts over as in a new process. The network and the device are
// declared before the world so that they outlive it.
class AdsWorld : public ::testing::Test {
protected:
    explicit AdsWorld(adsdk::NetworkConfig config = quickNetwork()) : network(std::move(config)) {
        settings::installStore(settings::SettingsStore::openInMemory());
        AdmobManager::resetInitializationState();
        ConsentController::Showform = nullptr;
        world = std::make_unique<eng::World>();
        attach();
    }
    ~AdsWorld() override {
        network.detach();
        world.reset();
        settings::uninstallStore();
    }

    // The process goes on with a new world (the class-wide state stays), or starts over.
    void newWorld(bool newProcess) {
        network.detach();
        world.reset();
        if (newProcess) AdmobManager::resetInitializationState();
        world = std::make_unique<eng::World>();
        attach();
        manager = nullptr;
        controller = nullptr;
    }

    // A manager (with its consent controller) on one object; `configure` sets its fields.
    AdmobManager& makeManager(const std::function<void(AdmobManager&)>& configure = {}) {
        world->build([&] {
            eng::SceneObject& object = world->createObject("Ads");
            controller = &object.addComponent<ConsentController>();
            manager = &object.addComponent<AdmobManager>();
            manager->_consentController = eng::Ref<ConsentController>(controller);
            if (configure) configure(*manager);
        });
        return *manager;
    }

    static void units(AdmobManager& m, int banners, int interstitials, int rewarded,
                      int rewardedInterstitials) {
        addUnits(m, banners, interstitials, rewarded, rewardedInterstitials);
    }

    void run(double seconds) { testsupport::stepSeconds(*world, seconds); }
    void frame() { world->step(testsupport::kFrame); }

    size_t requestCount(adsdk::AdFormat format) const { return network.requests(format).size(); }
    size_t visibleBanners() {
        network.screen(screen);
        return screen.banners.size();
    }
    bool fullScreen(adsdk::AdFormat format) {
        network.screen(screen);
        return screen.fullScreenShown && screen.fullScreen.format == format;
    }

    adsdk::Network network;
    device::HeadlessDevice device{4096};
    std::unique_ptr<eng::World> world;
    AdmobManager* manager = nullptr;
    ConsentController* controller = nullptr;
    adsdk::ScreenModel screen;
    eng::CapturingLogSink log;

private:
    void attach() {
        network.attach(*world);
        world->setService<device::DeviceServices>(&device);
    }
};

} // namespace adstest
