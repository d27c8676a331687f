// What the shop's overlay shows a player, laid out as the scene builds it: the restock bar,
// the warning on a full tray, the laptop's screen, and the camera that must not cut into what
// the player backs against.
#include "ShopSceneFixture.h"

#include "ads/QuillAdsCalling.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/FirstPersonWalker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/TextLabel.h"
#include "platform/visual/MeshRenderer.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testsupport::kFrame;

bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool inside(const ui::Rect& inner, const ui::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

// The contrast ratio of two colours as the web's accessibility guidelines define it
// (4.5 and more reads as body text).
float luminance(const ui::Color& c) {
    const auto channel = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float contrast(const ui::Color& a, const ui::Color& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// `over` seen through the see-through `plate`.
ui::Color through(const ui::Color& plate, const ui::Color& over) {
    const float a = plate.a;
    return ui::Color{plate.r * a + over.r * (1 - a), plate.g * a + over.g * (1 - a),
                     plate.b * a + over.b * (1 - a), 1.0f};
}

// Every message the shop shows over the view.
constexpr const char* kMessages[] = {"Canvas/TrayFull",      "Canvas/Lowcoins",      "Canvas/Nomorespace",
                                     "Canvas/Product_added", "Canvas/Changeis_high", "Canvas/Enough_change",
                                     "Canvas/Congrats"};

class ShopOverlayTest : public scenestest::ShopSceneFixture {
protected:
    // The object at `path`; a failure and a stand-in when there is none.
    eng::SceneObject& object(const std::string& path) {
        if (eng::SceneObject* found = world.find(path)) return *found;
        ADD_FAILURE() << "no " << path;
        return world.createObject("Missing");
    }
    template <class W> W& widget(const std::string& path) {
        eng::SceneObject& o = object(path);
        if (W* found = o.getComponent<W>()) return *found;
        ADD_FAILURE() << path << " has no such widget";
        return o.addComponent<W>();
    }
};

TEST_F(ShopOverlayTest, TheRestockHeadingSitsAboveItsButtonsOnTheirPlate) {
    const std::string bar = "Canvas/Controls_panel/Restock";
    const ui::Rect plate = widget<ui::Image>(bar).screenRect();
    const ui::Rect heading = widget<ui::TextLabel>(bar + "/Title").screenRect();
    EXPECT_TRUE(inside(heading, plate));
    float below = heading.min.y;
    for (const char* name : {"RestockSoda", "RestockMilk", "RestockCrackerz"}) {
        const ui::Rect button = widget<ui::Button>(bar + "/" + name).screenRect();
        SCOPED_TRACE(name);
        EXPECT_TRUE(inside(button, plate));
        EXPECT_LE(button.max.y, below) << "overlaps the heading or the button above it";
        below = button.min.y;
        // Presses in the middle of the button reach it, not what lies behind.
        EXPECT_EQ(ui::hitTest(world, button.center()), &widget<ui::Button>(bar + "/" + name));
    }
}

// A long step wraps beside the OK button instead of running under it.
TEST_F(ShopOverlayTest, TheMissionTextKeepsClearOfItsOkButton) {
    const std::string panel = "Canvas/Mission_panel";
    const ui::Rect text = widget<ui::TextLabel>(panel + "/QuestText").screenRect();
    const ui::Rect ok = widget<ui::Button>(panel + "/MissionOk").screenRect();
    EXPECT_TRUE(inside(text, widget<ui::Panel>(panel).screenRect()));
    EXPECT_FALSE(overlap(text, ok));
}

TEST_F(ShopOverlayTest, TheLaptopsScreenShowsTheMissionAndNoWalkingControls) {
    eng::SceneObject& spot = *manager->Screen_destination;
    eng::SceneObject& player = *world.findWithTag("Player");
    player.setPosition(spot.position());
    world.step(kFrame);
    world.step(kFrame);
    ASSERT_TRUE(manager->Screen_panel->activeInHierarchy());
    EXPECT_FALSE(object("Canvas/Controls_panel/Restock/RestockSoda").activeInHierarchy());
    EXPECT_FALSE(object("Canvas/Controls_panel/ShowTheWay").activeInHierarchy());

    // The mission panel draws over the screen, and clear of the order card below it.
    std::vector<ui::DrawItem> items;
    ui::collectDrawList(world, items);
    const auto drawnAt = [&](const eng::SceneObject& o) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (&items[i].widget->object() == &o) return static_cast<int>(i);
        }
        return -1;
    };
    ASSERT_TRUE(manager->Mission_panel->activeInHierarchy());
    EXPECT_GT(drawnAt(*manager->Mission_panel), drawnAt(*manager->Screen_panel));
    // Nothing else of the shop's overlay shows over the screen (the welcome's Start button, when
    // the player walks to the laptop without it, stays under it); the screen's close button does.
    const auto under = [](const eng::SceneObject& o, const eng::SceneObject& root) {
        for (const eng::SceneObject* p = &o; p != nullptr; p = p->parent()) {
            if (p == &root) return true;
        }
        return false;
    };
    const eng::SceneObject& close = object("Shop/Laptop/Screen_cam/CloseLaptop");
    for (size_t i = static_cast<size_t>(drawnAt(*manager->Screen_panel)); i < items.size(); ++i) {
        const eng::SceneObject& o = items[i].widget->object();
        EXPECT_TRUE(under(o, *manager->Screen_panel) || under(o, *manager->Mission_panel) || under(o, close))
            << o.name() << " shows over the laptop's screen";
    }
    EXPECT_FALSE(overlap(manager->Mission_panel->getComponent<ui::Widget>()->screenRect(),
                         manager->Market_panel->getComponent<ui::Widget>()->screenRect()));
}

TEST_F(ShopOverlayTest, MessagesReadOnTheirPlateOverAnyBackground) {
    const ui::Color backgrounds[] = {ui::Color::kWhite, ui::Color::kBlack, ui::Color{0.1f, 0.2f, 0.35f, 1.0f},
                                     ui::Color{0.88f, 0.16f, 0.2f, 1.0f}, ui::Color{1.0f, 0.85f, 0.2f, 1.0f}};
    for (const char* path : kMessages) {
        SCOPED_TRACE(path);
        eng::SceneObject& message = object(path);
        const auto* plate = message.getComponent<ui::Image>();
        const auto* text = message.getComponent<ui::TextLabel>();
        ASSERT_TRUE(plate && text);
        EXPECT_TRUE(inside(text->screenRect(), plate->screenRect()));
        for (const ui::Color& behind : backgrounds)
            EXPECT_GE(contrast(text->color, through(plate->color, behind)), 4.5f);
    }
    // The mission's white text on its panel, the panel over a white wall.
    const auto* panel = manager->Mission_panel->getComponent<ui::Image>();
    EXPECT_GE(contrast(ui::Color::kWhite, through(panel->color, ui::Color::kWhite)), 4.5f);
}

// On the desktop's screen under a top banner the mission panel comes down: a message still
// shows under it, drawn over whatever else the overlay shows there.
TEST_F(ShopOverlayTest, MessagesShowUnderTheMissionPanelAndOverTheRest) {
    for (const float banner : {0.0f, 90.0f}) {
        world.setSafeMargins({.top = banner});
        SCOPED_TRACE("banner " + std::to_string(banner));
        const ui::Rect mission = manager->Mission_panel->getComponent<ui::Panel>()->screenRect();
        for (const char* path : kMessages) {
            SCOPED_TRACE(path);
            eng::SceneObject& message = object(path);
            message.setActive(true);
            const ui::Rect plate = message.getComponent<ui::Image>()->screenRect();
            EXPECT_FALSE(overlap(plate, mission));
            EXPECT_TRUE(inside(plate, {{0.0f, 0.0f}, world.screenSize() - eng::Vec2(0.0f, banner)}));
            std::vector<ui::DrawItem> items;
            ui::collectDrawList(world, items);
            ASSERT_FALSE(items.empty());
            const ui::Widget* last = items.back().widget;
            EXPECT_TRUE(&last->object() == &message) << last->object().path() << " is drawn over it";
            message.setActive(false);
        }
    }
}

// A countdown that showed its ad leaves the overlay's root up and its timer panel down: nothing
// of the overlay may dim the game from then on.
TEST_F(ShopOverlayTest, TheCountdownsBackgroundGoesWithTheCountdown) {
    auto* facade = world.findComponent<QuillAdsCalling>();
    ASSERT_NE(facade, nullptr);
    const auto& parts = facade->_LoadingAdStuff;
    ASSERT_TRUE(parts.Canvas && parts._Timer_Panel && parts._BackGround);
    const auto drawnUnder = [&](const eng::SceneObject& root) {
        std::vector<ui::DrawItem> items;
        ui::collectDrawList(world, items);
        std::vector<const ui::Widget*> under;
        for (const ui::DrawItem& item : items) {
            for (const eng::SceneObject* p = &item.widget->object(); p != nullptr; p = p->parent())
                if (p == &root) under.push_back(item.widget);
        }
        return under;
    };
    // The countdown with its background: the whole screen dimmed, the count over it.
    parts.Canvas->setActive(true);
    parts._Timer_Panel->setActive(true);
    parts._BackGround->setActive(true);
    const std::vector<const ui::Widget*> counting = drawnUnder(*parts.Canvas);
    ASSERT_GE(counting.size(), 2u);
    EXPECT_EQ(&counting.front()->object(), parts._BackGround.get());
    EXPECT_TRUE(inside(ui::safeArea(world), counting.front()->screenRect()));
    // Done, its ad shown.
    parts._Timer_Panel->setActive(false);
    EXPECT_TRUE(drawnUnder(*parts.Canvas).empty());
}

// Every text the overlay shows stands on a plate, a panel or a button of its own (on its object
// or one above it) and reads on it at 4.5:1 whatever the camera sees behind a see-through one:
// the overlay as a walk shows it, the counter's hint, and every message.
TEST_F(ShopOverlayTest, EveryTextOfTheOverlayReadsOnWhatLiesBehindIt) {
    object("Canvas/CounterHint/HintLine").setActive(true);
    object("Canvas/CounterHint/HintLine").getComponent<ui::TextLabel>()->text =
        "Scan each item on the counter";
    object("Canvas/MissionBtn").setActive(true);
    object("Canvas/DestinationIndicator").setActive(true);
    object("Canvas/DestinationIndicator/Marker").setActive(true);
    for (const char* distance :
         {"Canvas/DestinationIndicator/ArrowDistance", "Canvas/DestinationIndicator/Marker/MarkerDistance"})
        widget<ui::TextLabel>(distance).text = "12 m";
    for (const char* path : kMessages)
        object(path).setActive(true);
    // The nearest button or image under the text's whole rectangle.
    const auto backdrop = [](const eng::SceneObject& o, const ui::Rect& text) -> const ui::Color* {
        for (const eng::SceneObject* p = &o; p != nullptr; p = p->parent()) {
            if (const auto* button = p->getComponent<ui::Button>();
                button && inside(text, button->screenRect()))
                return &button->color;
            if (const auto* image = p->getComponent<ui::Image>(); image && inside(text, image->screenRect()))
                return &image->color;
        }
        return nullptr;
    };
    int checked = 0;
    world.forEachObject([&](eng::SceneObject& o) {
        const auto* text = o.getComponent<ui::TextLabel>();
        if (text == nullptr || !text->visible() || text->text.empty()) return;
        const eng::SceneObject* canvas = &o;
        while (canvas->parent() != nullptr)
            canvas = canvas->parent();
        if (canvas->name() != "Canvas") return;
        SCOPED_TRACE(o.path() + " \"" + text->text + "\"");
        const ui::Color* behind = backdrop(o, text->screenRect());
        ASSERT_NE(behind, nullptr) << "no plate behind it";
        for (const ui::Color& world :
             {ui::Color::kWhite, ui::Color::kBlack, ui::Color{0.5f, 0.5f, 0.5f, 1.0f}})
            EXPECT_GE(contrast(text->color, through(*behind, world)), 4.5f);
        ++checked;
    });
    EXPECT_GT(checked, 10);
}

TEST_F(ShopOverlayTest, TheCamerasNearPlaneStaysInsideThePlayersBody) {
    auto* eye = world.findWithTag("MainCamera")->getComponent<eng::Camera>();
    auto* body = world.findWithTag("Player")->getComponent<fpkit::FirstPersonWalker>();
    ASSERT_TRUE(eye && body);
    // The eye stands on the body's axis; a corner of the near plane is this far from it.
    EXPECT_FLOAT_EQ(eye->object().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(eye->object().localPosition().z, 0.0f);
    for (const float aspect : {4.0f / 3.0f, 16.0f / 9.0f, 21.0f / 9.0f}) {
        world.setScreenSize({720.0f * aspect, 720.0f});
        const float up = std::tan(glm::radians(eye->fieldOfView) * 0.5f);
        const float corner = eye->nearClip * std::sqrt(1.0f + up * up + up * up * aspect * aspect);
        EXPECT_LT(corner, body->radius) << "aspect " << aspect;
    }
}

// Where to stand for the laptop: a strong spot on the floor as wide as the volume that opens
// the laptop, and the pin on the screen in its colour, right above it.
TEST_F(ShopOverlayTest, TheLaptopsSpotAndItsPinShowWhereToStand) {
    eng::SceneObject& spot = *manager->Screen_destination;
    const auto* volume = spot.getComponent<physics::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    const visual::MeshRenderer* widest = nullptr;
    for (auto* component : spot.components()) {
        if (auto* mesh = dynamic_cast<const visual::MeshRenderer*>(component);
            mesh != nullptr && (widest == nullptr || mesh->size.x > widest->size.x))
            widest = mesh;
    }
    ASSERT_NE(widest, nullptr) << "no spot on the floor";
    EXPECT_GE(widest->size.x, volume->size.x * 0.9f);
    EXPECT_GE(widest->color.a, 0.9f);
    // Its rim stands out from both floor tiles.
    for (const ui::Color& tile : {ui::Color{0.93f, 0.91f, 0.86f, 1}, ui::Color{0.80f, 0.86f, 0.90f, 1}})
        EXPECT_GE(contrast(widest->color, tile), 3.0f) << "the spot fades into the floor";

    // The first job handed out: the pin shows over the spot.
    ASSERT_TRUE(widget<ui::Button>("Canvas/StartMission").click());
    testsupport::stepFrames(world, 3);
    auto& pin = widget<ui::Image>("Canvas/DestinationIndicator/Marker");
    ASSERT_TRUE(pin.visible());
    bool sameColour = false;
    for (auto* component : spot.components()) {
        if (auto* mesh = dynamic_cast<const visual::MeshRenderer*>(component))
            sameColour = sameColour || (mesh->color.r == pin.color.r && mesh->color.g == pin.color.g &&
                                        mesh->color.b == pin.color.b);
    }
    EXPECT_TRUE(sameColour) << "the pin and the spot do not read as one";
    const eng::Vec3 onScreen =
        world.findWithTag("MainCamera")->getComponent<eng::Camera>()->worldToScreenPoint(spot.position());
    ASSERT_GT(onScreen.z, 0.0f);
    const ui::Rect at = pin.screenRect();
    EXPECT_NEAR(at.center().x, onScreen.x, 1.0f);
    EXPECT_GT(at.min.y, onScreen.y);
    EXPECT_LT(at.min.y, onScreen.y + 40.0f) << "the pin's point is far from the spot";
}

} // namespace

// The layout is 720 pixels tall on every screen, so on a phone 360 CSS pixels tall a label is drawn
// at half its size: under 18 pixels it is too small to read there.
TEST_F(ShopOverlayTest, EveryCaptionOfTheOverlayReadsOnAPhone) {
    constexpr float kSmallestReadable = 18.0f;
    world.forEachObject([&](eng::SceneObject& o) {
        const auto* label = o.getComponent<ui::TextLabel>();
        if (label == nullptr || label->text.empty()) return;
        EXPECT_GE(label->fontSize, kSmallestReadable) << o.path() << " \"" << label->text << "\"";
    });
}
