#include "scenes/AdsObject.h"

#include "ads/AdEventController.h"
#include "ads/AdmobManager.h"
#include "ads/ConsentController.h"
#include "ads/QuillAdsCalling.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextLabel.h"

namespace scenes {

namespace {

// Stand-ins until the game's own units are registered; test mode uses the network's test units.
constexpr const char* kBannerUnit = "ca-app-pub-0000000000000000/0000000001";
constexpr const char* kInterstitialUnit = "ca-app-pub-0000000000000000/0000000002";
constexpr const char* kRewardedUnit = "ca-app-pub-0000000000000000/0000000003";
constexpr const char* kRewardedInterstitialUnit = "ca-app-pub-0000000000000000/0000000004";
constexpr const char* kAppOpenUnit = "ca-app-pub-0000000000000000/0000000005";

// The unit is the same for each banner, so the records differ only in position and size; the
// fields not set here keep their defaults.
_bannerAd banner(int32_t position, BannerAdSize size) {
    _bannerAd record;
    record.ANDROID = kBannerUnit;
    record._AdPosition = position;
    record.adSize = size;
    return record;
}

// The countdown shown before a full-screen ad, over everything else. Its dark background lies
// inside the timer panel's object, so that it goes with the countdown: the overlay's root stays
// up after an ad was shown, and a background beside the panel would dim the game for good.
// The panel's object holds no widget itself, so the background under it still covers the screen.
void buildCountdown(eng::World& world, eng::SceneObject& ads, QuillAdsCalling& facade) {
    eng::SceneObject& canvas = world.createObject("AdsCanvas", &ads);
    eng::SceneObject& timerPanel = world.createObject("Timer_Panel", &canvas);
    eng::SceneObject& background = world.createObject("BackGround", &timerPanel);
    auto& dim = background.addComponent<ui::Image>();
    dim.color = ui::Color{0.0f, 0.0f, 0.0f, 0.7f};
    dim.sortOrder = 100;
    background.setActive(false);
    eng::SceneObject& box = world.createObject("Box", &timerPanel);
    auto& panel = box.addComponent<ui::Panel>();
    panel.color = ui::Color::fromBytes(30, 40, 70, 235);
    panel.sortOrder = 101;
    panel.rect = ui::RectLayout::anchored({0.5f, 0.5f}, {420.0f, 160.0f});
    auto& display = world.createObject("CountdownDisplay", &box).addComponent<ui::TextLabel>();
    display.fontSize = 30.0f;
    display.color = ui::Color::kWhite;
    display.alignment = ui::TextAlignment::MiddleCenter;
    timerPanel.setActive(false);

    facade._LoadingAdStuff.Canvas = canvas;
    facade._LoadingAdStuff._Timer_Panel = timerPanel;
    facade._LoadingAdStuff._BackGround = background;
    facade._LoadingAdStuff._CountdownDisplay = &display;
    facade._LoadingAdStuff._CountdownTime = 5;
}

} // namespace

eng::SceneObject& buildAds(eng::World& world) {
    eng::SceneObject& ads = world.createObject("Ads");
    auto& consent = ads.addComponent<ConsentController>();
    auto& manager = ads.addComponent<AdmobManager>();
    manager._consentController = &consent;
    manager.StopShowingAdsOnLowEndDevices = true;
    manager.minRamSize_GB = 2;
    manager._BannerAdUnit = {banner(0, BannerAdSize::adaptiveSize), banner(4, BannerAdSize::MediumRectangle),
                             banner(1, BannerAdSize::Banner)};
    manager._InterstitialAdUnit = {_InterstitialAd{kInterstitialUnit, ""}};
    manager._RewardedAdUnit = {_RewardedAd{kRewardedUnit, ""}};
    manager._RewardedInterstitalAdUnit = {_RewardedInterstitalAd{kRewardedInterstitialUnit, ""}};
    manager._AppOpenAdUnit = _appOpen{kAppOpenUnit, ""};
    auto& facade = ads.addComponent<QuillAdsCalling>();
    facade.TestMode = true;
    facade._admobManager = &manager;
    buildCountdown(world, ads, facade);
    return ads;
}

void addRectangleBanner(eng::SceneObject& panel) {
    auto& controller = panel.addComponent<AdEventController>();
    controller.onEnableEvent.addPersistent<&AdEventController::Show_MrectBanner_BottomLeft>(panel);
    controller.onDisableEvent.addPersistent<&AdEventController::Hide_MrectBanner_BottomLeft>(panel);
}

} // namespace scenes
