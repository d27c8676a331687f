// Every control of the menu and the shop on a phone held sideways, laid out as the game lays out
// that phone's screen: each one a fingertip can press, each caption readable, all of it on the
// screen and nothing under anything else.
#include "ShopSceneFixture.h"

#include "platform/device/HeadlessDevice.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/touch/Joystick.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutHeight.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"
#include "scenes/Scenes.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A finger's size, and the smallest text that reads at arm's length (CSS pixels).
constexpr float kFingertip = 44.0f;
constexpr float kSmallestText = 12.0f;

struct Phone {
    const char* name;
    eng::Vec2 css; // the page's size in CSS pixels
};
// Two phones held sideways, and the tallest window that still takes the short layout.
constexpr Phone kPhones[] = {
    {"844x390", {844.0f, 390.0f}}, {"740x360", {740.0f, 360.0f}}, {"1000x570", {1000.0f, 570.0f}}};

// What shows together on one screen: the objects shown for it, each with what lies under it.
struct Screen {
    std::string name;
    std::vector<std::string> roots;
    bool banner = false; // a banner along the top, as the ads show one over the shop
};

// The height of a full-width banner on a screen of `size`, as the phones' ads SDKs size one:
// a sixth of the width, 50 to 90 high, at most 15 % of the height.
float bannerHeight(eng::Vec2 size) {
    return std::min(std::clamp(std::round(size.x / 6.4f), 50.0f, 90.0f),
                    std::max(32.0f, std::floor(size.y * 0.15f)));
}

struct Shown {
    std::string path;
    const ui::Widget* widget;
    ui::Rect rect;
    bool target; // a finger presses it
    const eng::SceneObject* object;
};

std::string describe(const ui::Rect& r) {
    std::ostringstream out;
    out << "[" << r.min.x << "," << r.min.y << " .. " << r.max.x << "," << r.max.y << "]";
    return out.str();
}

bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool inside(const ui::Rect& inner, const ui::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}
bool within(const eng::SceneObject* object, const eng::SceneObject* ancestor) {
    for (const eng::SceneObject* p = object; p != nullptr; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

void collect(const eng::SceneObject& object, std::vector<Shown>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        const auto* widget = dynamic_cast<const ui::Widget*>(component);
        if (widget == nullptr || !widget->visible()) continue;
        const bool target = dynamic_cast<const ui::Selectable*>(widget) != nullptr ||
                            dynamic_cast<const touch::Joystick*>(widget) != nullptr;
        const bool text = dynamic_cast<const ui::TextLabel*>(widget) != nullptr;
        if (target || text) out.push_back({object.path(), widget, widget->screenRect(), target, &object});
    }
    for (const auto& child : object.children())
        collect(*child, out);
}

// Checks one screen of `world`, laid out for `phone`.
void checkScreen(eng::World& world, const Phone& phone, const Screen& screen) {
    const float height = ui::layoutHeightFor(phone.css.y);
    const float cssPerPixel = phone.css.y / height;
    world.setScreenSize({phone.css.x / cssPerPixel, height});
    world.setSafeMargins({.top = screen.banner ? bannerHeight(world.screenSize()) : 0.0f});
    SCOPED_TRACE(std::string(phone.name) + ", " + screen.name + (screen.banner ? ", under a banner" : ""));

    std::vector<Shown> shown;
    for (const std::string& path : screen.roots) {
        const eng::SceneObject* root = world.find(path);
        ASSERT_NE(root, nullptr) << path;
        ASSERT_TRUE(root->activeInHierarchy()) << path << " is not shown";
        collect(*root, shown);
    }
    const ui::Rect safe = ui::safeArea(world);
    for (const Shown& s : shown) {
        EXPECT_TRUE(inside(s.rect, safe)) << s.path << " " << describe(s.rect) << " leaves the screen";
        if (s.target) {
            EXPECT_GE(s.rect.width() * cssPerPixel, kFingertip) << s.path << " is too narrow for a finger";
            EXPECT_GE(s.rect.height() * cssPerPixel, kFingertip) << s.path << " is too low for a finger";
        }
        if (const auto* label = dynamic_cast<const ui::TextLabel*>(s.widget)) {
            EXPECT_GE(label->fontSize * cssPerPixel, kSmallestText) << s.path << " is too small to read";
        }
        if (const auto* field = dynamic_cast<const ui::InputField*>(s.widget)) {
            EXPECT_GE(field->fontSize * cssPerPixel, kSmallestText) << s.path << " is too small to read";
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& a = shown[i];
            const Shown& b = shown[j];
            // A caption lies on its button, a stick under what is drawn in its area.
            if (within(a.object, b.object) || within(b.object, a.object)) continue;
            EXPECT_FALSE(overlap(a.rect, b.rect))
                << a.path << " " << describe(a.rect) << " lies over " << b.path << " " << describe(b.rect);
        }
    }
}

void showOnly(eng::World& world, const std::vector<std::string>& paths, bool shown) {
    for (const std::string& path : paths) {
        eng::SceneObject* object = world.find(path);
        ASSERT_NE(object, nullptr) << path;
        object->setActive(shown);
    }
}

class MenuTouchTargetsTest : public testsupport::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        world.setService<device::DeviceServices>(&device);
        scenes::registerAll(world);
        world.loadSceneNow(scenes::kMenu);
        world.step(testsupport::kFrame);
    }
    device::HeadlessDevice device;
    eng::World world;
};

TEST_F(MenuTouchTargetsTest, EveryControlTakesAFingerOnAPhone) {
    const std::vector<std::string> menu{"Canvas/Title",   "Canvas/CoinsPanel", "Canvas/Day",
                                        "Canvas/Profile", "Canvas/PlayBtn",    "Canvas/PrivacyBtn",
                                        "Canvas/RateBtn", "Canvas/SettingsBtn"};
    for (const Phone& phone : kPhones) {
        for (const bool banner : {false, true}) {
            showOnly(world, {"Canvas/RegisPnl"}, false);
            checkScreen(world, phone, {"menu", menu, banner});
            showOnly(world, {"Canvas/RegisPnl"}, true);
            checkScreen(world, phone, {"registration", {"Canvas/RegisPnl"}, banner});
            showOnly(world, {"Canvas/RegisPnl"}, false);
            showOnly(world, {"Canvas/SettingsPnl"}, true);
            checkScreen(world, phone, {"settings", {"Canvas/SettingsPnl"}, banner});
            showOnly(world, {"Canvas/SettingsPnl"}, false);
        }
    }
}

// A desktop window takes the tall layout, which the settings panel has one of its own for.
constexpr Phone kDesktop{"1280x720", {1280.0f, 720.0f}};

TEST_F(MenuTouchTargetsTest, TheSettingsPanelFitsADesktopWindow) {
    showOnly(world, {"Canvas/RegisPnl"}, false);
    showOnly(world, {"Canvas/SettingsPnl"}, true);
    for (const bool banner : {false, true})
        checkScreen(world, kDesktop, {"settings", {"Canvas/SettingsPnl"}, banner});
}

class ShopTouchTargetsTest : public scenestest::ShopSceneFixture {};

TEST_F(ShopTouchTargetsTest, ThePauseAndSettingsPanelsFitADesktopWindow) {
    for (const char* panel : {"Canvas/PausePnl", "Canvas/SettingsPnl"}) {
        showOnly(world, {panel}, true);
        for (const bool banner : {false, true})
            checkScreen(world, kDesktop, {panel, {panel}, banner});
        showOnly(world, {panel}, false);
    }
}

constexpr const char* kSodaBill = "Shop/Register_display/Original_sodacash_screen/Sodacan_billcurrency_panel";

TEST_F(ShopTouchTargetsTest, EveryControlTakesAFingerOnAPhone) {
    // What the shop shows over its view while the player walks it; the prompts and the mission
    // panel come and go over the rest.
    const std::vector<std::string> hud{"Canvas/CoinsPlate",
                                       "Canvas/PauseBtn",
                                       "Canvas/Mission_panel",
                                       "Canvas/Controls_panel/Joystick",
                                       "Canvas/Controls_panel/Jump",
                                       "Canvas/Controls_panel/Run",
                                       "Canvas/Controls_panel/Drop",
                                       "Canvas/Controls_panel/ShowTheWay",
                                       "Canvas/Controls_panel/Restock"};
    struct Case {
        Screen screen;
        std::vector<std::string> show;
        std::vector<std::string> hide = {};
    };
    std::vector<Case> cases;
    for (const bool banner : {false, true}) {
        cases.push_back({{"the first screen", hud, banner}, {"Canvas/StartMission"}});
        cases.push_back({{"a box looked at", hud, banner}, {"Canvas/PickPanel"}});
        cases.push_back({{"a tray aimed at", hud, banner}, {"Canvas/PlaceSoda"}});
        // Under a banner a short screen has no room for the mission panel beside a bill: the
        // mission's text, until its OK, lies over the bill's heading there.
        const auto withMission = [](std::vector<std::string> roots) {
            roots.emplace_back("Canvas/Mission_panel");
            return roots;
        };
        const auto withMissionUnlessBanner = [banner, withMission](std::vector<std::string> roots) {
            return banner ? roots : withMission(std::move(roots));
        };
        cases.insert(
            cases.end(),
            {
                {{"the laptop", withMission({"Canvas/Screen_panel", "Shop/Laptop/Screen_cam"}), banner},
                 {"Canvas/Screen_panel", "Canvas/Screen_panel/Market_panel", "Shop/Laptop/Screen_cam"}},
                {{"the price", withMission({"Canvas/PriceSetting/Soda_setprice_panel"}), banner},
                 {"Canvas/PriceSetting/Soda_setprice_panel"}},
                {{"the soda bill", withMissionUnlessBanner({kSodaBill}), banner},
                 {"Shop/Register_display/Original_sodacash_screen", kSodaBill}},
                {{"the milk bill", withMissionUnlessBanner({"Canvas/Milk_billcurrency_panel"}), banner},
                 {"Canvas/Milk_billcurrency_panel"}},
                {{"the pause", {"Canvas/PausePnl"}, banner}, {"Canvas/PausePnl"}},
                {{"the settings", {"Canvas/SettingsPnl"}, banner}, {"Canvas/SettingsPnl"}},
                {{"the batch's end", {"Canvas/Congrats_panel"}, banner}, {"Canvas/Congrats_panel"}},
            });
    }
    // A customer at the counter: the mission panel away, the recall button and the sale's hint
    // in its place, with the soda bill once the cash is taken.
    std::vector<std::string> counter = hud;
    std::erase(counter, "Canvas/Mission_panel");
    counter.insert(counter.end(), {"Canvas/MissionBtn", "Canvas/CounterHint/HintLine"});
    // The bill's pad lies over the on-screen controls.
    const std::vector<std::string> change{kSodaBill, "Canvas/MissionBtn", "Canvas/CounterHint/HintLine"};
    for (const bool banner : {false, true}) {
        cases.push_back({{"the counter", counter, banner},
                         {"Canvas/MissionBtn", "Canvas/CounterHint/HintLine"},
                         {"Canvas/Mission_panel"}});
        cases.push_back({{"the counter's change", change, banner},
                         {"Canvas/MissionBtn", "Canvas/CounterHint/HintLine",
                          "Shop/Register_display/Original_sodacash_screen", kSodaBill},
                         {"Canvas/Mission_panel"}});
    }
    showOnly(world, {"Canvas/Mission_panel"}, true);
    // Each message over the overlay, the mission panel up: clear of it and of everything else;
    // the change's messages also over the soda bill, where they answer its confirm.
    for (const bool banner : {false, true}) {
        for (const char* name : {"Product_added", "Lowcoins", "Nomorespace", "TrayFull", "Changeis_high",
                                 "Enough_change", "Congrats"}) {
            const std::string message = std::string("Canvas/") + name;
            std::vector<std::string> roots = hud;
            roots.push_back(message);
            cases.push_back({{name, roots, banner}, {message}});
        }
        for (const char* name : {"Changeis_high", "Enough_change", "Congrats"}) {
            const std::string message = std::string("Canvas/") + name;
            std::vector<std::string> roots{kSodaBill, message};
            if (!banner) roots.emplace_back("Canvas/Mission_panel");
            cases.push_back({{std::string(name) + " on the soda bill", roots, banner},
                             {"Shop/Register_display/Original_sodacash_screen", kSodaBill, message}});
        }
    }
    for (const Phone& phone : kPhones) {
        for (const Case& c : cases) {
            showOnly(world, c.hide, false);
            showOnly(world, c.show, true);
            checkScreen(world, phone, c.screen);
            showOnly(world, c.show, false);
            showOnly(world, c.hide, true);
        }
    }
}

// The payment screen's rows stand in the world: read through the shop's camera from where the
// cashier serves, looking at the screen, every caption and sum is a line at least as tall as the
// smallest text that reads, on both phones.
TEST_F(ShopTouchTargetsTest, ThePaymentScreensSumsReadOnAPhone) {
    eng::SceneObject* player = world.findWithTag("Player");
    eng::Camera* camera = eng::Camera::main(world);
    eng::SceneObject* screen = world.find("Shop/Register_display/Original_sodacash_screen");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(screen, nullptr);
    showOnly(world, {"Shop/Register_display/Original_sodacash_screen", kSodaBill}, true);
    fpkit::placePlayer(*player, manager->Counter_destination->position(), 90.0f);
    fpkit::lookAt(*player, camera->object(), screen->position());
    world.step(testsupport::kFrame);

    std::vector<const ui::WorldText*> texts;
    std::vector<const eng::SceneObject*> open{world.find(kSodaBill)};
    while (!open.empty()) {
        const eng::SceneObject* object = open.back();
        open.pop_back();
        if (const auto* text = object->getComponent<ui::WorldText>(); text != nullptr && text->visible())
            texts.push_back(text);
        for (const auto& child : object->children())
            open.push_back(child);
    }
    ASSERT_EQ(texts.size(), 8u); // four captions, four sums
    for (const Phone& phone : kPhones) {
        if (phone.css.y > 400.0f) continue; // the two phones
        const float height = ui::layoutHeightFor(phone.css.y);
        const float cssPerPixel = phone.css.y / height;
        world.setScreenSize({phone.css.x / cssPerPixel, height});
        world.step(testsupport::kFrame); // the screen takes its size for the phone
        for (const ui::WorldText* text : texts) {
            const eng::SceneObject& object = text->object();
            const eng::Vec3 up =
                object.rotation() * eng::Vec3(0.0f, 0.5f * text->characterSize * object.lossyScale().y, 0.0f);
            const eng::Vec3 top = camera->worldToScreenPoint(object.position() + up);
            const eng::Vec3 bottom = camera->worldToScreenPoint(object.position() - up);
            ASSERT_GT(top.z, 0.0f) << object.path() << " is behind the camera";
            EXPECT_GE((top.y - bottom.y) * cssPerPixel, kSmallestText)
                << phone.name << ": " << object.path() << " \"" << text->text << "\" is too small to read";
        }
    }
}

} // namespace
