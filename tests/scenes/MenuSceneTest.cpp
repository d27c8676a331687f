// The bootstrap and menu scenes as the game builds them, driven by presses on their widgets.
#include "frontend/WebAddresses.h"
#include "game/flow/PrefsKeys.h"
#include "platform/anim/Animator.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/TextLabel.h"
#include "platform/visual/Sprites.h"
#include "scenes/Scenes.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::kFrame;

// Boots the real bootstrap and menu scenes against a headless device and a preference store, with
// a marker scene in place of the shop. Tests put any saved preferences in the store first, then
// call boot(), step simulated time and press widgets by their path. They judge the result by label
// texts, by which objects are active and by what reached the store or the device. Order matters:
// the registration window opens by itself about two seconds after the menu on a first run, and it
// then keeps presses from the menu behind it.
class MenuSceneTest : public testsupport::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The addresses outlive a single test, so they are reset here and again in TearDown; a
        // rating page set by one test would otherwise leak into the next.
        frontend::webAddresses().reset();
        world.setService<device::DeviceServices>(&device);
        // A fixed clock makes the day label predictable: the first-run test expects exactly
        // "Wednesday".
        device.setLocalNow(device::makeLocalDateTime(2023, 1, 4, 9)); // a Wednesday
        scenes::registerAll(world);
        // The shop is other parts' business here; a marker tells that it was loaded.
        world.registerScene(scenes::kShop, [](eng::World& w) { w.createObject("ShopMarker"); });
    }
    void TearDown() override {
        frontend::webAddresses().reset();
        StoreFixture::TearDown();
    }
    // Bootstrap has to hand over to the menu within one frame; the second step gives the menu a
    // frame of its own before a test reads it. A failed ASSERT here leaves only boot(), not the
    // test that called it.
    void boot() {
        world.loadSceneNow(scenes::kBootstrap);
        world.step(kFrame);
        ASSERT_EQ(world.sceneIndex(), scenes::kMenu);
        world.step(kFrame);
    }
    // Finds inactive objects as well, which shown() depends on when it asks about a panel that is
    // still closed.
    eng::SceneObject& object(const std::string& path) {
        eng::SceneObject* found = world.find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class T> T& component(const std::string& path) {
        T* found = object(path).getComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string text(const std::string& path) { return component<ui::TextLabel>(path).text; }
    // Presses the middle of the widget at `path`, as a finger would, and tells whether it acted.
    bool press(const std::string& path) {
        const ui::Widget& widget = component<ui::Widget>(path);
        const ui::PressResult result = ui::press(world, widget.screenRect().center());
        // Comparing the widget matters: a press that lands on something lying over the target
        // counts as a failure even though that other widget acted.
        return result.pressed() && result.widget == &widget;
    }
    // The press proves the field can be reached; the text is then inserted into the field directly
    // rather than key by key.
    void type(const std::string& inputPath, const std::string& typed) {
        ASSERT_TRUE(press(inputPath));
        component<ui::InputField>(inputPath).insertText(typed);
    }
    // Also false when the object itself is on but one of its parents is off, as with parts of a
    // closed panel.
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }

    eng::World world;
    device::HeadlessDevice device;
    const std::string window = "Canvas/RegisPnl/Window/";
};

TEST_F(MenuSceneTest, AFirstRunShowsNoCoinsAndOpensTheRegistrationAfterTwoSeconds) {
    boot();
    EXPECT_EQ(text("Canvas/CoinsPanel/Coins"), "$ 0");
    EXPECT_EQ(text("Canvas/Day"), "Wednesday");
    EXPECT_FALSE(shown("Canvas/RegisPnl"));
    // The two checks bracket the two-second delay: still closed after 1.8 s, open after 1.8 + 0.3
    // = 2.1 s.
    testsupport::stepSeconds(world, 1.8);
    EXPECT_FALSE(shown("Canvas/RegisPnl"));
    testsupport::stepSeconds(world, 0.3);
    EXPECT_TRUE(shown("Canvas/RegisPnl"));
    EXPECT_FALSE(component<anim::Animator>("Canvas/Title").enabled());
    // The default names are in the store before the player has confirmed anything.
    EXPECT_EQ(store().getString(prefs::kNamePlayer), "Shopkeeper");
    EXPECT_EQ(store().getString(prefs::kStoreName), "SuperStore");
}

TEST_F(MenuSceneTest, TheRegistrationIsDrivenByPressesAndTheProfileShowsIt) {
    boot();
    testsupport::stepSeconds(world, 2.1);
    type(window + "NameInput", "Ann");
    ASSERT_TRUE(press(window + "NameOkBtn"));
    EXPECT_EQ(text(window + "Display"), "Ann");
    // No OK press follows this one, so confirming must take the store name from the field itself.
    type(window + "StoreInput", "Ann's Corner");
    // Two avatars are pressed in turn to show that the later choice replaces the earlier: mark 0
    // goes on and mark 2 goes off.
    ASSERT_TRUE(press(window + "Avatar2"));
    ASSERT_TRUE(press(window + "Avatar0"));
    EXPECT_TRUE(shown(window + "Avatar0/OnAvtr"));
    EXPECT_FALSE(shown(window + "Avatar2/OnAvtr"));
    // The mark is a ring laid round the whole face, not a patch beside it.
    const ui::Rect face = component<ui::Button>(window + "Avatar0").screenRect();
    const auto& mark = component<ui::Image>(window + "Avatar0/OnAvtr");
    EXPECT_EQ(mark.sprite, visual::sprites::kAvatarSelected);
    EXPECT_LT(mark.screenRect().min.x, face.min.x);
    EXPECT_LT(mark.screenRect().min.y, face.min.y);
    EXPECT_GT(mark.screenRect().max.x, face.max.x);
    EXPECT_GT(mark.screenRect().max.y, face.max.y);
    ASSERT_TRUE(press(window + "ConfirmBtn"));

    EXPECT_EQ(store().getString(prefs::kNamePlayer), "Ann");
    EXPECT_EQ(store().getString(prefs::kStoreName), "Ann's Corner");
    EXPECT_EQ(store().getInt(prefs::kPlayerAvatar), 0);
    // The value 2 marks a registered player; other tests store it before boot() to keep the
    // registration window from opening.
    EXPECT_EQ(store().getInt(prefs::kRegistrations), 2);
    EXPECT_FALSE(shown("Canvas/RegisPnl"));
    EXPECT_TRUE(component<anim::Animator>("Canvas/Title").enabled());
    EXPECT_EQ(text("Canvas/Profile/PlayerName"), "Ann");
    EXPECT_EQ(text("Canvas/Profile/StoreName"), "Ann's Corner");
    EXPECT_TRUE(shown("Canvas/Profile/ProfileAvatar0"));
}

TEST_F(MenuSceneTest, AfterConfirmingTheProfileShowsOnlyTheNewAvatar) {
    boot();
    EXPECT_TRUE(shown("Canvas/Profile/ProfileAvatar0")) << "nothing chosen yet: the first avatar";
    testsupport::stepSeconds(world, 2.1);
    // Avatar 3 differs from the default 0, so the test fails if confirming shows the new face
    // without hiding the old one.
    ASSERT_TRUE(press(window + "Avatar3"));
    ASSERT_TRUE(press(window + "ConfirmBtn"));
    EXPECT_TRUE(shown("Canvas/Profile/ProfileAvatar3"));
    EXPECT_FALSE(shown("Canvas/Profile/ProfileAvatar0"));
}

TEST_F(MenuSceneTest, ConfirmingUntouchedInputsRegistersEmptyNames) {
    boot();
    testsupport::stepSeconds(world, 2.1);
    ASSERT_TRUE(press(window + "ConfirmBtn"));
    // The empty input replaces the default name already in the store instead of leaving it there.
    EXPECT_EQ(store().getString(prefs::kNamePlayer), "");
    EXPECT_EQ(text("Canvas/Profile/PlayerName"), "");
    EXPECT_TRUE(shown("Canvas/Profile/ProfileAvatar0"));
}

TEST_F(MenuSceneTest, TheOpenPanelKeepsPressesFromTheMenuBehindIt) {
    boot();
    testsupport::stepSeconds(world, 2.1);
    // press() is false because the button's middle no longer reaches the button; the loading panel
    // staying closed confirms that it did not act.
    EXPECT_FALSE(press("Canvas/PlayBtn"));
    EXPECT_FALSE(shown("Canvas/LoadingPnl"));
}

TEST_F(MenuSceneTest, ARegisteredPlayerGoesStraightToPlay) {
    // The preferences must be stored before boot(), since the menu's texts are checked right after
    // it.
    store().setInt(prefs::kRegistrations, 2);
    store().setString(prefs::kNamePlayer, "Zoe");
    store().setString(prefs::kStoreName, "Zoe's");
    store().setInt(prefs::kPlayerAvatar, 3);
    store().setFloat(prefs::kTotalCurrency, 10.89f);
    boot();
    EXPECT_EQ(text("Canvas/CoinsPanel/Coins"), "$ 10.89");
    EXPECT_EQ(text("Canvas/Profile/PlayerName"), "Zoe");
    EXPECT_EQ(text("Canvas/Profile/StoreName"), "Zoe's");
    EXPECT_TRUE(shown("Canvas/Profile/ProfileAvatar3"));
    EXPECT_FALSE(shown("Canvas/Profile/ProfileAvatar0"));
    // Well past the two seconds after which an unregistered player would get the window.
    testsupport::stepSeconds(world, 3.0);
    EXPECT_FALSE(shown("Canvas/RegisPnl"));

    ASSERT_TRUE(press("Canvas/PlayBtn"));
    EXPECT_TRUE(shown("Canvas/LoadingPnl"));
    // Loading takes about five seconds: still the menu at 4.9 s, the shop by 4.9 + 0.2 = 5.1 s.
    testsupport::stepSeconds(world, 4.9);
    EXPECT_EQ(world.sceneIndex(), scenes::kMenu);
    testsupport::stepSeconds(world, 0.2);
    EXPECT_EQ(world.sceneIndex(), scenes::kShop);
    EXPECT_NE(world.find("ShopMarker"), nullptr);
}

TEST_F(MenuSceneTest, ThePrivacyAndRateButtonsOpenOnlyConfiguredPages) {
    store().setInt(prefs::kRegistrations, 2);
    boot();
    // No rating page is set yet, so this press acts but opens nothing; the list below holds the
    // privacy page alone.
    ASSERT_TRUE(press("Canvas/RateBtn"));
    ASSERT_TRUE(press("Canvas/PrivacyBtn"));
    EXPECT_EQ(device.openedUrls(),
              std::vector<std::string>{std::string(frontend::WebAddresses::kDefaultPrivacyPolicy)});
    // Set after the menu was built, so the button has to look the address up when it is pressed.
    ASSERT_TRUE(frontend::webAddresses().setRatingPage("https://store.example/rate"));
    ASSERT_TRUE(press("Canvas/RateBtn"));
    EXPECT_EQ(device.openedUrls().back(), "https://store.example/rate");
}

TEST_F(MenuSceneTest, EveryShownWidgetFitsTheScreenAndEveryControlCanBePressed) {
    boot();
    const ui::Rect screen{{0.0f, 0.0f}, world.screenSize()};
    // Every shown widget must fit; the controls under `front` (the panel on top) must be
    // reachable by a press on their middle.
    const auto check = [&](const std::string& front, size_t expectedControls) {
        SCOPED_TRACE(front);
        size_t controls = 0;
        world.forEachObject([&](eng::SceneObject& object) {
            if (!object.activeInHierarchy()) return;
            for (auto* component : object.components()) {
                auto* widget = dynamic_cast<ui::Widget*>(component);
                if (widget == nullptr) continue;
                const ui::Rect rect = widget->screenRect();
                EXPECT_GT(rect.width(), 0.0f) << object.path();
                EXPECT_GT(rect.height(), 0.0f) << object.path();
                EXPECT_GE(rect.min.x, screen.min.x) << object.path();
                EXPECT_GE(rect.min.y, screen.min.y) << object.path();
                EXPECT_LE(rect.max.x, screen.max.x) << object.path();
                EXPECT_LE(rect.max.y, screen.max.y) << object.path();
                if (auto* label = dynamic_cast<ui::TextLabel*>(widget)) {
                    EXPECT_GE(rect.height(), label->fontSize) << object.path() << " is too low for its text";
                }
                auto* control = dynamic_cast<ui::Selectable*>(widget);
                // Controls outside the front panel are still checked for fit but not for reach,
                // because the panel may rightly cover them.
                if (control != nullptr && object.path().starts_with(front)) {
                    ++controls;
                    EXPECT_EQ(ui::hitTest(world, rect.center()), control) << object.path() << " is covered";
                }
            }
        });
        // The exact count catches a control that is missing or hidden, which the loop alone would
        // pass over silently.
        EXPECT_EQ(controls, expectedControls);
    };
    check("Canvas", 4); // play, privacy, rate, settings

    // The parts of the menu sit side by side, none over another.
    std::vector<std::pair<std::string, ui::Rect>> parts;
    for (eng::SceneObject* part : object("Canvas").children()) {
        const ui::Widget* widget = part->getComponent<ui::Widget>();
        if (part->activeInHierarchy() && widget != nullptr)
            parts.emplace_back(part->name(), widget->screenRect());
    }
    // Guards the pair loop below, which would pass without comparing anything if the list were
    // empty.
    ASSERT_GE(parts.size(), 6u);
    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const ui::Rect& a = parts[i].second;
            const ui::Rect& b = parts[j].second;
            // Two rectangles are apart when one ends before the other starts on either axis.
            // Touching is allowed: spans 0 to 100 and 100 to 200 pass, 0 to 101 and 100 to 200 do
            // not, unless the other axis separates them.
            const bool apart =
                a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
            EXPECT_TRUE(apart) << parts[i].first << " overlaps " << parts[j].first;
        }
    }

    // The settings are checked before any more time is stepped, while the registration window has
    // not yet opened by itself.
    object("Canvas/SettingsPnl").setActive(true);
    check("Canvas/SettingsPnl", 8); // two sliders, four switches, reset, back
    object("Canvas/SettingsPnl").setActive(false);

    testsupport::stepSeconds(world, 2.1);
    check("Canvas/RegisPnl", 9); // two inputs, two OK buttons, four avatars, confirm
    object("Canvas/RegisPnl").setActive(false);
    object("Canvas/LoadingPnl").setActive(true);
    // The loading panel has no controls, so only the fit of the shown widgets is tested here.
    check("Canvas/LoadingPnl", 0);
}

// What the menu shows keeps inside the safe area (the screen less its insets and any banner
// still up from the shop), on the first start with the registration window and while loading;
// only the full-screen backdrops reach under it.
TEST_F(MenuSceneTest, EveryWidgetLiesInsideTheSafeArea) {
    const eng::World::ScreenMargins cases[] = {
        {0.0f, 0.0f, 0.0f, 90.0f},   // a banner along the top
        {44.0f, 60.0f, 44.0f, 0.0f}, // a banner along the bottom, a phone's side insets
    };
    boot();
    testsupport::stepSeconds(world, 2.1); // the registration opens
    ASSERT_TRUE(shown("Canvas/RegisPnl"));
    for (const eng::World::ScreenMargins& margins : cases) {
        // The margins change after the menu was built, so its layout has to follow them without a
        // reload.
        world.setSafeMargins(margins);
        for (const char* shownPanel : {"Canvas/RegisPnl", "Canvas/LoadingPnl", "Canvas/SettingsPnl"}) {
            SCOPED_TRACE(std::string(shownPanel) + " with margins " + std::to_string(margins.left) + " " +
                         std::to_string(margins.bottom) + " " + std::to_string(margins.right) + " " +
                         std::to_string(margins.top));
            // The registration is already open in the first round; from then on each panel is
            // opened here and closed at the end of its round, so they are checked one at a time.
            object(shownPanel).setActive(true);
            const ui::Rect safe = ui::safeArea(world);
            std::vector<ui::DrawItem> items;
            ui::collectDrawList(world, items);
            int checked = 0;
            for (const ui::DrawItem& item : items) {
                if (item.widget->coversWholeScreen) continue; // a backdrop
                ++checked;
                const ui::Rect& r = item.rect;
                EXPECT_TRUE(r.min.x >= safe.min.x && r.min.y >= safe.min.y && r.max.x <= safe.max.x &&
                            r.max.y <= safe.max.y)
                    << item.widget->object().name() << " reaches out of the safe area";
            }
            // Keeps the check from passing on an empty draw list or on one made of backdrops only.
            EXPECT_GT(checked, 10);
            object(shownPanel).setActive(false);
        }
    }
}

} // namespace
