/*
 * Extends the ads world with the facade and its countdown overlay, so that a test can drive ads
 * through QuillAdsCalling and look at the label, the panels and the time scale. A test calls
 * makeFacade first; the facade and overlay pointers are null until then. The access struct
 * forwards to the two countdown calls with a fixed first argument of 0 and leaves the flags to the
 * test.
 */
#pragma once

#include "AdsFixture.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextLabel.h"

struct QuillAdsCallingTestAccess {
    static void interstitialCountdown(QuillAdsCalling& facade, bool showWhenLoaded, bool showBackground,
                                      bool pause) {
        facade.ShowInterstitial_Loading(0, showWhenLoaded, showBackground, pause);
    }
    static void rewardedCountdown(QuillAdsCalling& facade, QuillAdsCalling::Action reward,
                                  QuillAdsCalling::Action failed, bool showWhenLoaded, bool showBackground,
                                  bool pause) {
        facade.ShowRewarded_Loading(0, std::move(reward), std::move(failed), showWhenLoaded, showBackground,
                                    pause);
    }
};

namespace adstest {

// Loads take 1 s and initialisation never completes (nothing is preloaded) unless a test
// configures the network otherwise.
inline adsdk::NetworkConfig facadeNetwork() {
    auto config = quickNetwork(1.0);
    config.initWithStatus = false;
    return config;
}

// The ads object as a scene has it: consent controller, manager and facade on one object,
// with the countdown overlay (canvas, timer panel with its label, background) below it.
class FacadeWorld : public AdsWorld {
protected:
    explicit FacadeWorld(adsdk::NetworkConfig config = facadeNetwork()) : AdsWorld(std::move(config)) {}

    // The manager's callback runs before the facade component exists. The facade's callback runs
    // last, when the manager and overlay references are set, so it can override them or make calls
    // that come before the first frame.
    QuillAdsCalling& makeFacade(const std::function<void(AdmobManager&)>& configureManager = {},
                                const std::function<void(QuillAdsCalling&)>& configureFacade = {}) {
        world->build([&] {
            eng::SceneObject& object = world->createObject("Ads");
            controller = &object.addComponent<ConsentController>();
            manager = &object.addComponent<AdmobManager>();
            manager->_consentController = eng::Ref<ConsentController>(controller);
            if (configureManager) configureManager(*manager);
            facade = &object.addComponent<QuillAdsCalling>();
            facade->_admobManager = eng::Ref<AdmobManager>(manager);
            canvas = &world->createObject("Canvas", &object);
            panel = &world->createObject("Timer_Panel", canvas);
            display = &panel->addComponent<ui::TextLabel>();
            background = &world->createObject("BackGround", canvas);
            facade->_LoadingAdStuff.Canvas = canvas;
            facade->_LoadingAdStuff._Timer_Panel = panel;
            facade->_LoadingAdStuff._BackGround = background;
            facade->_LoadingAdStuff._CountdownDisplay = eng::Ref<ui::TextLabel>(display);
            if (configureFacade) configureFacade(*facade);
        });
        // One frame lets the start steps run, so the test begins with the overlay hidden and the
        // manager ready for requests.
        frame();
        return *facade;
    }

    // The world owns what these point to. After newWorld, call makeFacade again before using them,
    // since newWorld clears only the manager and controller pointers.
    QuillAdsCalling* facade = nullptr;
    eng::SceneObject* canvas = nullptr;
    eng::SceneObject* panel = nullptr;
    eng::SceneObject* background = nullptr;
    ui::TextLabel* display = nullptr;
};

} // namespace adstest
