/*
 * Runs the menu's buttons and coin label against an in-memory settings store and a headless device
 * that records the addresses it is asked to open. The fixture registers a menu scene and a
 * cut-down shop scene, so a test can follow the balance from one to the other and back. Time
 * passes only through stepped frames, and waits are checked a little before and a little after
 * they are due. The last test needs no world: it feeds addresses straight to the object that
 * accepts or refuses them.
 */
#include "frontend/MenuScripts.h"
#include "frontend/WebAddresses.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::kFrame;

class MenuScriptsTest : public testsupport::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The addresses are shared by the whole process, so they are reset both before and after a
        // test; otherwise a page set by one test would change what the next one opens.
        frontend::webAddresses().reset();
        // The fixture keeps the device and the world gets only its address, so a test can take the
        // service away and still ask the device what was opened.
        world.setService<device::DeviceServices>(&device);
        // The builder stores the new components in the fixture, so menu and coins are null until
        // scene 1 has been loaded, and point at that load's objects.
        world.registerScene(1, [this](eng::World& w) {
            menu = &w.createObject("MenuScripts").addComponent<MenuScripts>();
            coins = &w.createObject("Coins").addComponent<ui::TextLabel>();
            menu->coins = coins;
            eng::SceneObject& loading = w.createObject("LoadingPnl");
            // Starts hidden so that a visible panel can only be the work of the Play button.
            loading.setActive(false);
            menu->LoadingPnl = loading;
        });
        // The shop as far as the coins go: its game manager seeds the balance when it starts.
        world.registerScene(2, [](eng::World& w) {
            auto& manager = w.createObject("GameManager").addComponent<MySuperMarketGameManager>();
            manager.Coins = &w.createObject("Coins").addComponent<ui::TextLabel>();
            eng::SceneObject& pause = w.createObject("PausePnl");
            pause.setActive(false);
            manager.PausePnl = pause;
            eng::SceneObject& loading = w.createObject("Loadingpnl");
            loading.setActive(false);
            manager.Loadingpnl = loading;
        });
    }
    void TearDown() override {
        frontend::webAddresses().reset();
        StoreFixture::TearDown();
    }
    // The step after the load gives the new components a frame to run before a test looks at them.
    // Anything the menu should read must be in the store before this call.
    void openMenu() {
        world.loadSceneNow(1);
        world.step(kFrame);
    }

    eng::World world;
    device::HeadlessDevice device;
    MenuScripts* menu = nullptr;
    ui::TextLabel* coins = nullptr;
};

TEST_F(MenuScriptsTest, TheCoinLabelShowsTheStoredBalance) {
    struct Case {
        std::optional<float> stored;
        const char* shown;
    };
    for (const Case& c : {Case{std::nullopt, "$ 0"}, Case{0.0f, "$ 0"}, Case{13.0f, "$ 13"},
                          Case{10.89f, "$ 10.89"}, Case{3.67000055f, "$ 3.67"}}) {
        // A new store for each case makes the absent key really absent, whatever the case before
        // it wrote.
        settings::installStore(settings::SettingsStore::openInMemory());
        if (c.stored) store().setFloat(prefs::kTotalCurrency, *c.stored);
        // Loads scene 1 again, so coins now points at this case's label. For 3.67000055 the label
        // must read "$ 3.67": the float's excess digits are not shown, and a whole amount such as
        // 13 gets no decimals.
        openMenu();
        EXPECT_EQ(coins->text, c.shown);
    }
}

TEST_F(MenuScriptsTest, FirstRunShowsNoCoinsUntilTheShopHasSeededThem) {
    openMenu();
    EXPECT_EQ(coins->text, "$ 0");
    EXPECT_FALSE(store().hasKey(prefs::kTotalCurrency)) << "the menu only reads the balance";

    menu->PlayBtns();
    // The wait is five seconds; the extra tenth keeps the check clear of rounding when seconds are
    // turned into frames.
    testsupport::stepSeconds(world, 5.1);
    ASSERT_EQ(world.sceneIndex(), 2);
    // Gives the shop's game manager frames to start and seed the balance before the player goes
    // home.
    testsupport::stepSeconds(world, 0.1);
    MySuperMarketGameManager::ins->HomeBtn();
    testsupport::stepSeconds(world, 4.6);
    ASSERT_EQ(world.sceneIndex(), 1);
    // The 13 was seeded by the shop and not by the menu, which showed 0 and left the key absent on
    // the first visit.
    EXPECT_EQ(coins->text, "$ 13");
}

TEST_F(MenuScriptsTest, PlayShowsTheLoadingPanelAtOnceAndLoadsTheShopFiveSecondsLater) {
    openMenu();
    menu->PlayBtns();
    EXPECT_TRUE(menu->LoadingPnl->activeSelf());
    testsupport::stepSeconds(world, 4.9);
    EXPECT_EQ(world.sceneIndex(), 1);
    testsupport::stepSeconds(world, 0.2);
    EXPECT_EQ(world.sceneIndex(), 2);
}

TEST_F(MenuScriptsTest, ThePlayWaitIsInGameTime) {
    openMenu();
    // Frames go on but game time stands still, so ten seconds of them must not use up any of the
    // five-second wait.
    world.setTimeScale(0.0f);
    menu->PlayBtns();
    testsupport::stepSeconds(world, 10.0);
    EXPECT_EQ(world.sceneIndex(), 1);
    world.setTimeScale(1.0f);
    // The whole wait is still to come, hence 5.1 seconds and not a remainder.
    testsupport::stepSeconds(world, 5.1);
    EXPECT_EQ(world.sceneIndex(), 2);
}

TEST_F(MenuScriptsTest, RateOpensNothingUntilARatingPageIsConfigured) {
    openMenu();
    menu->RateUs();
    // Checked before a page is set, so the single entry expected below must come from the second
    // press.
    EXPECT_TRUE(device.openedUrls().empty());
    ASSERT_TRUE(frontend::webAddresses().setRatingPage("https://store.example/rate?id=7"));
    menu->RateUs();
    EXPECT_EQ(device.openedUrls(), std::vector<std::string>{"https://store.example/rate?id=7"});
}

TEST_F(MenuScriptsTest, PrivacyOpensTheConfiguredPolicyPage) {
    openMenu();
    // Pressed before a policy page is set, so this opens the default; the press after the change
    // must open the new page without the menu being loaded again.
    menu->Privacybtn();
    ASSERT_TRUE(frontend::webAddresses().setPrivacyPolicy("http://maker.example/privacy"));
    menu->Privacybtn();
    EXPECT_EQ(device.openedUrls(),
              (std::vector<std::string>{std::string(frontend::WebAddresses::kDefaultPrivacyPolicy),
                                        "http://maker.example/privacy"}));
}

TEST_F(MenuScriptsTest, WithoutADeviceNothingIsOpened) {
    // Taken away before the scene is built, so the menu never sees a device. The fixture's own
    // device still exists and would show an address that reached it.
    world.setService<device::DeviceServices>(nullptr);
    openMenu();
    ASSERT_TRUE(frontend::webAddresses().setRatingPage("https://store.example/rate"));
    menu->RateUs();
    menu->Privacybtn();
    EXPECT_TRUE(device.openedUrls().empty());
}

TEST(WebAddressesTest, OnlyEmptyOrOpenableWebAddressesAreTaken) {
    struct Case {
        std::string url;
        bool taken;
    };
    // The explicit length 24 covers the 22 characters of the address, the null byte and the x
    // after it. Without it the string would end at the null and become an acceptable address.
    const std::vector<Case> cases = {
        {"https://maker.example/privacy", true},
        {"HTTP://maker.example", true},
        {"", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://maker.example/file", false},
        {"https:///no-host", false},
        {"https://maker.example/a b", false},
        {"https://maker.example/\n", false},
        {"https://maker.example/;$(reboot)", true}, // harmless: it never reaches a shell
        {"; xdg-open https://evil.example", false},
        {"https://caf\xC3\xA9.example", false},
        {std::string("https://maker.example/\0x", 24), false},
        {"https://maker.example/" + std::string(3000, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new object for each case, so a refused address must leave the starting values behind:
        // the default policy page and an empty rating page. An empty string is accepted and does
        // replace the default.
        frontend::WebAddresses addresses;
        EXPECT_EQ(addresses.setPrivacyPolicy(c.url), c.taken);
        EXPECT_EQ(addresses.privacyPolicy(),
                  c.taken ? c.url : std::string(frontend::WebAddresses::kDefaultPrivacyPolicy));
        EXPECT_EQ(addresses.setRatingPage(c.url), c.taken);
        EXPECT_EQ(addresses.ratingPage(), c.taken ? c.url : std::string());
    }
}

} // namespace
