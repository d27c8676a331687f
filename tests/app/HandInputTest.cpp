// The shop played through SDL's event queue, as a hand plays it: the captured pointer, the stick
// dragged with the mouse, aiming with the view's centre at the counter copies and clicking, and
// taps that land on an open panel. Runs without a display: only SDL's event subsystem is used.
#include "DeviceEvents.h"

#include "ads/AdTableAccess.h"
#include "ads/AdmobManager.h"
#include "app/DeviceInput.h"
#include "app/GameFrame.h"
#include "app/GameHost.h"
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCounterProductTouch.h"
#include "game/customers/MyCustomersController.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/stock/BoxPlacings.h"
#include "game/stock/RackHolders.h"
#include "platform/ads/Network.h"
#include "platform/ads/ScreenModel.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/FirstPersonWalker.h"
#include "platform/fpkit/Interactable.h"
#include "platform/fpkit/LookRay.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/AdsOverlay.h"
#include "platform/settings/SettingsStore.h"
#include "platform/touch/Joystick.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widget.h"
#include "scenes/Scenes.h"
#include "scenes/ShopSceneLayout.h"
#include "support/FrameSteps.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kDt = app::GameHost::kFixedFrame;
const eng::Vec3 kCashierPlace{1.2f, 0.0f, 1.8f};

// Wraps a difference of angles so that a turn across north compares as a small number: 350 becomes
// 890, then 170 after the fmod, then -10. Inputs below -540 would come out under -180, because
// fmod keeps the sign of its argument.
float signedDegrees(float degrees) {
    return std::fmod(degrees + 540.0f, 360.0f) - 180.0f;
}

class HandInputTest : public ::testing::Test {
protected:
    // The order matters: the world belongs to the host, and the device layer is built on that
    // world. Giving setGeometry the same size twice lets the tests use layout sizes as window
    // sizes, with only y to flip.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        options_.headless = true;
        options_.dataDir = (dir_.path() / "data").string();
        host_ = std::make_unique<app::GameHost>(options_);
        world().loadSceneNow(scenes::kShop);
        devices_ = std::make_unique<app::DeviceInput>(world());
        devices_->sdl().setGeometry(world().screenSize(), world().screenSize());
        player_ = world().findWithTag("Player");
        ASSERT_NE(player_, nullptr);
        walker_ = player_->getComponent<fpkit::FirstPersonWalker>();
        ASSERT_NE(walker_, nullptr);
        frames(5);
    }
    // GoogleTest runs this even when an assertion in SetUp failed, so host_ may still be null. The
    // device layer goes before the host whose world it was given, and the queue is flushed so that
    // no unread event reaches the next test.
    void TearDown() override {
        devices_.reset();
        if (host_) host_->shutdown();
        host_.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    eng::World& world() { return host_->world(); }
    void frames(int count) {
        app::GameFrame frame(*host_, devices_.get());
        for (int i = 0; i < count; ++i)
            frame.run(kDt);
    }
    // Window points: y runs down from the top.
    void click(eng::Vec2 at) {
        testapp::pushMouseButton(true, at);
        frames(1);
        testapp::pushMouseButton(false, at);
        frames(1);
    }
    void mouseMotion(eng::Vec2 at, eng::Vec2 relative) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<int>(at.x);
        event.motion.y = static_cast<int>(at.y);
        event.motion.xrel = static_cast<int>(relative.x);
        event.motion.yrel = static_cast<int>(relative.y);
        testapp::pushEvent(event);
    }
    void key(SDL_Keycode code) {
        testapp::pushKey(code, true);
        testapp::pushKey(code, false);
        frames(1);
    }
    void fingerTap(eng::Vec2 layoutPoint) {
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            testapp::pushFinger(type, 3, layoutPoint, world().screenSize());
            frames(1);
        }
    }
    void padButton(Uint8 button) {
        for (bool down : {true, false}) {
            testapp::pushPadButton(button, down);
            frames(1);
        }
    }
    eng::Vec2 windowCentre() { return world().screenSize() * 0.5f; }
    // A full-screen ad that came up meanwhile is closed by its button, as a player does.
    void closeAnyAd() {
        adsdk::ScreenModel screen;
        adsdk::Network::current().screen(screen);
        if (!screen.fullScreenShown) return;
        const eng::Vec2 close = render::layoutAds(screen, world().screenSize()).close.center();
        click({close.x, world().screenSize().y - close.y});
    }
    void capture() {
        closeAnyAd();
        click(windowCentre());
        ASSERT_TRUE(devices_->sdl().pointerCaptured());
    }
    // Turns the captured view with mouse motion until its centre rests on `target`, as a hand
    // does: by the target's place on the screen, a step at a time.
    bool aimAt(const eng::SceneObject& target, eng::Vec3 point) {
        eng::Camera* camera = eng::Camera::main(world());
        for (int step = 0; step < 40; ++step) {
            const fpkit::LookTarget* seen = fpkit::lookTarget(world());
            if (seen != nullptr && seen->object == &target) return true;
            const eng::Vec3 screen = camera->worldToScreenPoint(point);
            const eng::Vec2 off = eng::Vec2(screen.x, screen.y) - windowCentre();
            // Half the way each time; SDL's y runs down.
            mouseMotion(windowCentre(), {std::round(off.x * 0.5f), std::round(-off.y * 0.5f)});
            frames(1);
        }
        return false;
    }
    void clickAtTheAim() {
        testapp::pushMouseButton(true,
                                 {0.0f, 0.0f}); // wherever the hidden pointer is, the click is at the aim
        frames(1);
        testapp::pushMouseButton(false, {0.0f, 0.0f});
        frames(1);
    }
    std::string caption(const std::string& button) {
        eng::SceneObject* object = world().find(button + "/Caption");
        const auto* label = object != nullptr ? object->getComponent<ui::TextLabel>() : nullptr;
        return label != nullptr ? label->text : "<no caption on " + button + ">";
    }
    // The soda box shown outside, with the player a step from it and looking at it.
    eng::SceneObject& lookAtTheSodaBox() {
        eng::SceneObject& box = *world().find("Outside/Boxes/Sodabox");
        box.setActive(true);
        fpkit::placePlayer(*player_, {box.position().x, 0.0f, box.position().z + 1.5f}, 180.0f);
        fpkit::lookAt(*player_, *world().findWithTag("MainCamera"), box.position());
        frames(2);
        return box;
    }
    std::vector<eng::SceneObject*> copiesAtTheCounter() {
        auto* manager = MySuperMarketGameManager::ins;
        const auto stock = [&](auto& holder) {
            for (int i = 0; i < 6; ++i) {
                eng::SceneObject& item = world().createObject("ShelfItem", &holder.object());
                item.setLocalPosition({0.0f, 1.0f, 0.1f * static_cast<float>(i)});
                holder.AddIcecream(item);
            }
        };
        stock(*manager->mySodaCanRackHolder);
        stock(*manager->milkRackHolder);
        stock(*manager->myCrackerzRackHolder);
        for (const eng::ObjectRef& customer : manager->Customers)
            customer->setActive(true);
        eng::SceneObject& first = *manager->Customers.front();
        first.getComponent<MyCustomersWaypoints>()->isMoving = true;
        EXPECT_TRUE(testsupport::stepUntil(
            *host_, [&] { return !manager->myCounterCustomerHandler->Counter_customers.empty(); }, 120.0,
            "a customer at the counter"));
        std::vector<eng::SceneObject*> copies;
        auto* controller = first.getComponent<MyCustomersController>();
        for (const auto* list : {&controller->instantiatedCans, &controller->instantiatedMilks,
                                 &controller->instantiatedCrackerz})
            for (const eng::ObjectRef& copy : *list)
                copies.push_back(copy.get());
        return copies;
    }

    // Members are destroyed in reverse order, so the directory declared first outlasts the host
    // that keeps its data in it.
    testsupport::TempDir dir_;
    app::Options options_;
    std::unique_ptr<app::GameHost> host_;
    std::unique_ptr<app::DeviceInput> devices_;
    // Both pointers are borrowed from the host's world and dangle once TearDown has reset the
    // host.
    eng::SceneObject* player_ = nullptr;
    fpkit::FirstPersonWalker* walker_ = nullptr;
};

TEST_F(HandInputTest, AClickOnTheViewCapturesThePointerAndEscLetsItGo) {
    const float yaw = walker_->yaw();
    capture();
    EXPECT_NEAR(signedDegrees(walker_->yaw() - yaw), 0.0f, 1e-3f); // the capturing click does nothing else
    mouseMotion({0.0f, 0.0f}, {50.0f, -20.0f});
    frames(1);
    const float perPixel = devices_->router().mouseDegreesPerPixel;
    EXPECT_NEAR(signedDegrees(walker_->yaw() - yaw), 50.0f * perPixel, 0.01f);
    // SDL's y runs down, so a motion of -20 looks up and raises the pitch by 20 steps. No starting
    // value is subtracted, so the pitch has to be zero when the pointer is captured.
    EXPECT_NEAR(walker_->pitch(), 20.0f * perPixel, 0.01f);

    key(SDLK_ESCAPE);
    EXPECT_FALSE(devices_->sdl().pointerCaptured());
    EXPECT_TRUE(MySuperMarketGameManager::ins->PausePnl->activeInHierarchy());
    // Loose again, the pointer's motion turns nothing.
    const float before = walker_->yaw();
    mouseMotion({100.0f, 100.0f}, {80.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(signedDegrees(walker_->yaw() - before), 0.0f, 1e-3f);
}

TEST_F(HandInputTest, EveryPanelThatNeedsThePointerReleasesIt) {
    auto* manager = MySuperMarketGameManager::ins;
    struct Case {
        const char* name;
        eng::ObjectRef object;
        // The value is passed straight to setActive to cause the release, and its opposite undoes
        // it. The controls row is false, so it hides that panel and then shows it again; the other
        // rows show first and hide afterwards.
        bool shownReleases; // false: hiding it does
    };
    const Case cases[] = {
        {"controls hidden (the laptop)", manager->Controls_panel, false},
        {"price panel", manager->Milk_setprice_panel, true},
        {"milk bill panel", manager->Milk_billcurrency_panel, true},
        {"congratulations", manager->Congrats_panel, true},
        {"soda bill buttons", manager->Sodacan_billcurrency_panel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.object);
        // Each case needs a fresh capture because the one before ended with the pointer loose.
        // That works only since the loop puts the panel back and runs a frame before going round.
        capture();
        // The soda panel sits on the register's screen, hidden with it.
        if (c.object == manager->Sodacan_billcurrency_panel)
            manager->Original_sodacash_screen->setActive(true);
        c.object->setActive(c.shownReleases);
        frames(1);
        EXPECT_FALSE(devices_->sdl().pointerCaptured());
        // A click on the view beside the panel captures nothing.
        click({40.0f, 320.0f});
        EXPECT_FALSE(devices_->sdl().pointerCaptured());
        c.object->setActive(!c.shownReleases);
        manager->Original_sodacash_screen->setActive(false);
        frames(1);
    }
}

TEST_F(HandInputTest, AMouseDragOnTheStickWalks) {
    auto* stick = world().findComponent<touch::Joystick>();
    ASSERT_NE(stick, nullptr);
    const eng::Vec2 screen = world().screenSize();
    const eng::Vec2 centre = stick->screenRect().center();
    const eng::Vec2 at{centre.x, screen.y - centre.y};
    const eng::Vec3 start = player_->position();
    const eng::Vec3 ahead = player_->forward();
    testapp::pushMouseButton(true, at);
    mouseMotion(at - eng::Vec2(0.0f, 120.0f), {0.0f, -120.0f});
    frames(30);
    EXPECT_TRUE(stick->held());
    EXPECT_FALSE(devices_->sdl().pointerCaptured());
    EXPECT_GT(glm::dot(player_->position() - start, ahead), 0.8f);
    testapp::pushMouseButton(false, at - eng::Vec2(0.0f, 120.0f));
    frames(1);
    EXPECT_FALSE(stick->held());
}

TEST_F(HandInputTest, EveryCounterCopyIsScannedByAimingAndClicking) {
    const std::vector<eng::SceneObject*> copies = copiesAtTheCounter();
    ASSERT_FALSE(copies.empty());
    fpkit::placePlayer(*player_, kCashierPlace, 90.0f);
    frames(2);
    capture();
    eng::SceneObject* reticle = world().find("Canvas/Controls_panel/Reticle");
    ASSERT_NE(reticle, nullptr);
    for (eng::SceneObject* copy : copies) {
        SCOPED_TRACE(copy->name());
        const eng::ObjectRef ref(*copy);
        // What it shows: the middle of the top of its box.
        const auto* box = copy->getComponent<physics::BoxCollider>();
        const eng::Vec3 top = copy->position() + eng::Vec3(0.0f, box->size.y * 0.25f, 0.0f);
        ASSERT_TRUE(aimAt(*copy, top));
        EXPECT_TRUE(fpkit::lookTarget(world())->usable);
        EXPECT_TRUE(reticle->activeSelf());
        testapp::pushMouseButton(true, {0.0f, 0.0f}); // wherever the hidden pointer is, the tap is at the aim
        frames(1);
        testapp::pushMouseButton(false, {0.0f, 0.0f});
        frames(1);
        EXPECT_TRUE(copy->getComponent<MyCounterProductTouch>()->scanned());
        frames(90);
    }
}

TEST_F(HandInputTest, ATapOnAnOpenPanelNeverReachesTheWorldBehindIt) {
    auto* manager = MySuperMarketGameManager::ins;
    eng::SceneObject& badge = *manager->Price_badges[0];
    // The collider is switched on by hand so that the look ray can hit the badge without first
    // playing the game up to that point.
    badge.getComponent<physics::BoxCollider>()->setEnabled(true);
    eng::SceneObject& camera = *world().findWithTag("MainCamera");
    fpkit::placePlayer(*player_, {-3.3f, 0.0f, badge.position().z}, -90.0f);
    fpkit::lookAt(*player_, camera, badge.position());
    frames(2);
    // Proves that the badge really is under the view's centre. Without this, the later checks that
    // its panel stays shut could pass merely because the taps missed.
    ASSERT_EQ(fpkit::lookTarget(world())->object.get(), &badge);
    manager->Milk_setprice_panel->setActive(true);
    frames(1);
    // A finger on the badge's place, which the milk panel covers; then a tap as a script gives
    // it, straight into the input state.
    fingerTap(windowCentre());
    EXPECT_FALSE(manager->Soda_setprice_panel->activeSelf());
    auto* input = world().service<input::InputState>();
    // This touch skips SDL and the device layer, so the open panel has to stop it inside the game
    // as well. The centre is the same point whichever way y runs, so it needs no flip.
    input->beginTouch(7, windowCentre());
    frames(1);
    input->endTouch(7);
    frames(1);
    EXPECT_FALSE(manager->Soda_setprice_panel->activeSelf());
    // With the panel gone the same tap opens the badge's own panel.
    manager->Milk_setprice_panel->setActive(false);
    frames(1);
    // The counterpart to the refusals above: the same tap now works, so it was the milk panel that
    // held it back.
    fingerTap(windowCentre());
    EXPECT_TRUE(manager->Soda_setprice_panel->activeSelf());
}

// A player with too few coins for any box can still leave the laptop, by each device; standing
// on the laptop's spot does not open it again, walking out and back in does.
TEST_F(HandInputTest, TheLaptopClosesByEveryDeviceAndOpensAgainOnTheWayBack) {
    auto* manager = MySuperMarketGameManager::ins;
    settings::store().setFloat(prefs::kTotalCurrency, 2.0f);
    const eng::Vec3 spot = manager->Screen_destination->position();
    // Steps two units out and then back, with frames after each move, because the laptop opens on
    // entering the spot and not on standing there. Returns whether its panel is really visible.
    const auto openTheLaptop = [&] {
        player_->setPosition(spot + eng::Vec3{0.0f, 0.0f, -2.0f});
        frames(3);
        player_->setPosition(spot);
        frames(3);
        return manager->Screen_panel->activeInHierarchy();
    };
    const eng::SceneObject* close = manager->Screen_cam->findChild("CloseLaptop");
    ASSERT_NE(close, nullptr);
    const ui::Widget& closeButton = *close->getComponent<ui::Widget>();
    const eng::Vec2 size = world().screenSize();
    struct Case {
        const char* device;
        std::function<void()> press;
    };
    // The button's rectangle is read inside the lambdas, so it is taken when the laptop is open
    // and not when this table is built. The mouse row flips y itself, while fingerTap does its own
    // conversion.
    const Case cases[] = {
        {"mouse",
         [&] {
             const eng::Vec2 at = closeButton.screenRect().center();
             click({at.x, size.y - at.y});
         }},
        {"touch", [&] { fingerTap(closeButton.screenRect().center()); }},
        {"pad", [&] { padButton(SDL_CONTROLLER_BUTTON_B); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        ASSERT_TRUE(openTheLaptop());
        frames(60); // the mission typed out
        closeAnyAd();
        c.press();
        EXPECT_FALSE(manager->Screen_panel->activeInHierarchy());
        EXPECT_FALSE(manager->Screen_cam->activeInHierarchy());
        EXPECT_TRUE(manager->Controls_panel->activeInHierarchy());
        EXPECT_TRUE(manager->Mission_panel->activeInHierarchy());
        // The player has not moved off the spot, so these frames would show a laptop that reopens
        // just because someone stands on it.
        frames(60);
        EXPECT_FALSE(manager->Screen_panel->activeInHierarchy()) << "opened again under the player";
    }
    EXPECT_TRUE(openTheLaptop());
    EXPECT_FLOAT_EQ(settings::store().getFloat(prefs::kTotalCurrency), 2.0f);
}

// The mission panel put away by its OK (or M) comes back by every device, with the mission's
// text whole and its OK up, without the mission's step running again.
TEST_F(HandInputTest, TheMissionTextComesBackByEveryDevice) {
    auto* manager = MySuperMarketGameManager::ins;
    eng::SceneObject& panel = *manager->Mission_panel;
    const auto* text = world().find("Canvas/Mission_panel/QuestText")->getComponent<ui::TextLabel>();
    eng::SceneObject* recall = world().find("Canvas/MissionBtn");
    ASSERT_NE(recall, nullptr);
    const std::string mission = manager->Quest->quest_;
    const auto windowPoint = [&](const eng::SceneObject& object) {
        const eng::Vec2 at = object.getComponent<ui::Widget>()->screenRect().center();
        return eng::Vec2(at.x, world().screenSize().y - at.y);
    };
    struct Case {
        const char* device;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"M", [&] { key(SDLK_m); }},
        {"Tab", [&] { key(SDLK_TAB); }},
        {"the pad's Back", [&] { padButton(SDL_CONTROLLER_BUTTON_BACK); }},
        {"a click on Mission", [&] { click(windowPoint(*recall)); }},
        {"a finger on Mission",
         [&] { fingerTap(recall->getComponent<ui::Widget>()->screenRect().center()); }},
    };
    frames(6 * 60); // the welcome typed out, its OK up
    closeAnyAd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        ASSERT_TRUE(panel.activeInHierarchy());
        ASSERT_EQ(text->text, mission);
        key(SDLK_m); // as the OK does
        ASSERT_FALSE(panel.activeInHierarchy());
        EXPECT_TRUE(recall->activeInHierarchy());
        c.press();
        EXPECT_TRUE(panel.activeInHierarchy());
        EXPECT_FALSE(recall->activeInHierarchy());
        EXPECT_EQ(text->text, mission) << "typed out again";
        EXPECT_TRUE(world().find("Canvas/Mission_panel/MissionOk")->activeInHierarchy());
        EXPECT_EQ(manager->Quest->quest_, mission);
    }
    // The pause's title would lie over the text: the panel steps aside, and comes back after.
    key(SDLK_ESCAPE);
    EXPECT_TRUE(manager->PausePnl->activeInHierarchy());
    EXPECT_FALSE(panel.activeInHierarchy());
    EXPECT_FALSE(recall->activeInHierarchy());
    click(windowPoint(*world().find("Canvas/PausePnl/ResumeBtn")));
    EXPECT_FALSE(manager->PausePnl->activeInHierarchy());
    EXPECT_TRUE(panel.activeInHierarchy());
    EXPECT_EQ(text->text, mission);
}

TEST_F(HandInputTest, ContinueTakesTheFirstPressAfterTheInterstitial) {
    auto* manager = MySuperMarketGameManager::ins;
    // The panel as the stocking of both boxes shows it: the game runs on, and the interstitial
    // follows a moment later.
    // The simulated network loads on its own thread: wait (frames, with a breath between) until
    // an interstitial is ready.
    AdmobManager* ads = world().findComponent<AdmobManager>();
    ASSERT_NE(ads, nullptr);
    // Stepping frames advances only the game's time; the delay gives the network's thread real
    // time to load. The loop may also end on its count, so readiness is asserted again afterwards.
    for (int i = 0; i < 5000 && !adReadyAt(ads->_interstitialAd, 0); ++i) {
        frames(1);
        SDL_Delay(1);
    }
    ASSERT_TRUE(adReadyAt(ads->_interstitialAd, 0));
    manager->Congrats_panel->setActive(true);
    adsdk::ScreenModel screen;
    for (int i = 0; i < 600 && !screen.fullScreenShown; ++i) {
        frames(1);
        adsdk::Network::current().screen(screen);
    }
    ASSERT_TRUE(screen.fullScreenShown);
    const render::AdsLayout layout = render::layoutAds(screen, world().screenSize());
    const eng::Vec2 size = world().screenSize();
    const auto toWindow = [&](eng::Vec2 p) { return eng::Vec2(p.x, size.y - p.y); };
    click(toWindow(layout.close.center()));
    adsdk::Network::current().screen(screen);
    // The click has already run two frames, so the ad must be gone by now. The panel must still be
    // open, which shows that the closing click did not go through to Continue.
    ASSERT_FALSE(screen.fullScreenShown);
    ASSERT_TRUE(manager->Congrats_panel->activeInHierarchy());
    // The next click, at once, closes the panel for good.
    auto* next = world().find("Canvas/Congrats_panel/Continue")->getComponent<ui::Widget>();
    click(toWindow(next->screenRect().center()));
    EXPECT_FALSE(manager->Congrats_panel->activeInHierarchy());
    // A late reaction to the ad or to the press could bring the panel back, so its absence is
    // checked again after 240 more frames.
    frames(240);
    EXPECT_FALSE(manager->Congrats_panel->activeInHierarchy());
}

// A click of the captured pointer does what the prompt for the aim offers: it picks up the box
// the reticle rests on and places onto the tray it rests on, as the keys the prompts name do.
TEST_F(HandInputTest, ACapturedClickDoesWhatTheAimsPromptOffers) {
    fpkit::placePlayer(*player_, {-1.6f, 0.0f, -1.7f}, 0.0f); // the box not yet in view
    frames(2);
    capture();
    eng::SceneObject& box = lookAtTheSodaBox();
    ASSERT_TRUE(aimAt(box, box.position()));
    ASSERT_TRUE(world().find("Canvas/PickPanel/PickUp")->activeInHierarchy());
    EXPECT_EQ(caption("Canvas/PickPanel/PickUp"), "Pick up (E)");
    clickAtTheAim();
    ASSERT_TRUE(box.getComponent<fpkit::Interactable>()->isPickedUp());
    EXPECT_TRUE(devices_->sdl().pointerCaptured());

    fpkit::placePlayer(*player_, {scenes::layout::kAisleX + 0.5f, 0.0f, scenes::layout::kSodaShelf.z},
                       -90.0f);
    eng::SceneObject& tray = *world().find("Shop/Shelves/SodaShelf/SodaTray2");
    const eng::Vec3 front = tray.position() + eng::Vec3(0.25f, 0.15f, 0.0f);
    fpkit::lookAt(*player_, *world().findWithTag("MainCamera"), front);
    frames(2);
    ASSERT_TRUE(aimAt(tray, front));
    ASSERT_TRUE(world().find("Canvas/PlaceSoda")->activeInHierarchy());
    EXPECT_EQ(caption("Canvas/PlaceSoda"), "Place (F)");
    const auto* placing = box.getComponent<MySodaCanPlacing>();
    clickAtTheAim();
    EXPECT_EQ(placing->placedCount(), 1);
    clickAtTheAim();
    EXPECT_EQ(placing->placedCount(), 2);
}

// Each prompt names the key of the device last used: the keyboard's, the pad's, none for a
// finger, which presses the prompt itself.
TEST_F(HandInputTest, ThePromptNamesTheKeyOfTheDeviceInUse) {
    lookAtTheSodaBox();
    ASSERT_TRUE(world().find("Canvas/PickPanel/PickUp")->activeInHierarchy());
    struct Case {
        const char* device;
        std::function<void()> use;
        const char* caption;
    };
    const eng::Vec2 screen = world().screenSize();
    const Case cases[] = {
        {"pad", [&] { padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }, "Pick up (X)"},
        {"keyboard", [&] { key(SDLK_LSHIFT); }, "Pick up (E)"},
        // On the coin label, which takes no press.
        {"touch",
         [&] {
             fingerTap({60.0f, screen.y - 40.0f});
         },
         "Pick up"},
        {"mouse",
         [&] {
             click({screen.x - 5.0f, screen.y * 0.5f});
         },
         "Pick up (E)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        c.use();
        frames(1);
        EXPECT_EQ(caption("Canvas/PickPanel/PickUp"), c.caption);
    }
}

} // namespace
