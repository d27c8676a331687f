// The shop's screen overlay: coin label, the pause button with its panel, the loading panel.
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/touch/ActionBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextLabel.h"
#include "scenes/SettingsScreen.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/kit/Widgets.h"

namespace scenes {

namespace {

const ui::Color kDim{0.0f, 0.0f, 0.0f, 0.65f};
// Behind the overlay's white texts: dark enough for them to read over a white wall.
const ui::Color kHudPlate{0.0f, 0.0f, 0.0f, 0.78f};
const ui::Color kButtonBlue = ui::Color::fromBytes(58, 110, 180);

// A button with a caption, calling one of the game manager's operations.
ui::Button& managerButton(ShopSceneContext& context, const std::string& name, eng::SceneObject& parent,
                          const std::string& caption, const ui::RectLayout& rect,
                          eng::OperationName operation) {
    auto& made = button(context.world, name, parent, caption, rect,
                        {.color = kButtonBlue, .caption = {.fontSize = 26.0f}});
    callManager(made, context, operation);
    return made;
}

ui::Image& fullScreenPanel(ShopSceneContext& context, const std::string& name, const std::string& title) {
    eng::SceneObject& object = makeHidden(context.world, name, &context.canvas);
    auto& panel = object.addComponent<ui::Panel>();
    panel.color = kDim;
    panel.coversWholeScreen = true;
    panel.holdsSafeArea = true; // the overlay it dims keeps its place under its ads
    panel.sortOrder = 10;       // over the controls and the mission panel
    label(context.world, "Title", object, title,
          ui::RectLayout::anchored({0.5f, 0.5f}, {600.0f, 80.0f}, {0.0f, 160.0f}), {.fontSize = 44.0f})
        .compactRect = ui::RectLayout::anchored({0.5f, 0.5f}, {600.0f, 70.0f}, {0.0f, 115.0f});
    return panel;
}

} // namespace

void buildShopHud(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;

    // On a dark plate, so that a white ceiling light behind it does not wash it out.
    eng::SceneObject& coinPlate = makeObject(world, "CoinsPlate", &context.canvas);
    auto& plate = coinPlate.addComponent<ui::Image>();
    plate.rect = ui::RectLayout::anchored({0.0f, 1.0f}, {200.0f, 48.0f}, {16.0f, -16.0f}, {0.0f, 1.0f});
    plate.color = kHudPlate;
    manager.Coins = &label(world, "Coins", coinPlate, "", ui::RectLayout::fill(8.0f),
                           {.fontSize = 28.0f, .alignment = ui::TextAlignment::MiddleLeft});

    managerButton(context, "PauseBtn", context.canvas, "II",
                  ui::RectLayout::anchored({1.0f, 1.0f}, {64.0f, 64.0f}, {-20.0f, -20.0f}, {1.0f, 1.0f}),
                  eng::operationName<&MySuperMarketGameManager::PauseFunction>())
        .object()
        .addComponent<touch::ActionBinding>(touch::Action::Pause);

    ui::Image& pause = fullScreenPanel(context, "PausePnl", "Paused");
    const auto row = [](float y) {
        return ui::RectLayout::anchored({0.5f, 0.5f}, {280.0f, 64.0f}, {0.0f, y});
    };
    // Esc and the pad's Start resume here: the pause button stays shown under the panel.
    managerButton(context, "ResumeBtn", pause.object(), "Resume", row(40.0f),
                  eng::operationName<&MySuperMarketGameManager::ResumeBtn>())
        .object()
        .addComponent<touch::ActionBinding>(touch::Action::Pause, true);
    managerButton(context, "RestartBtn", pause.object(), "Restart", row(-40.0f),
                  eng::operationName<&MySuperMarketGameManager::Restartbtn>());
    managerButton(context, "HomeBtn", pause.object(), "Menu", row(-120.0f),
                  eng::operationName<&MySuperMarketGameManager::HomeBtn>());
    manager.PausePnl = pause.object();
    // Over the pause panel, which it hides while it shows; beside Menu on a short screen.
    eng::SceneObject& settingsPanel = buildSettingsPanel(world, context.canvas, pause.object(), 15);
    settingsButton(world, pause.object(), settingsPanel, row(-200.0f), 26.0f).compactRect =
        ui::RectLayout::anchored({0.5f, 0.5f}, {280.0f, 64.0f}, {300.0f, -120.0f});

    ui::Image& loading = fullScreenPanel(context, "Loadingpnl", "Loading...");
    loading.sortOrder = 20;
    manager.Loadingpnl = loading.object();
}

} // namespace scenes
