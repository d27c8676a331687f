// The shop's screen overlay: coin label, pause and loading panels.
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "scenes/ShopSceneContext.h"

namespace scenes {

void buildShopHud(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;

    eng::SceneObject& coins = makeObject(world, "Coins", &context.canvas);
    auto& coinLabel = coins.addComponent<ui::TextLabel>();
    coinLabel.rect.anchorMin = {0.0f, 1.0f};
    coinLabel.rect.anchorMax = {0.0f, 1.0f};
    coinLabel.rect.offsetMin = {20.0f, -60.0f};
    coinLabel.rect.offsetMax = {260.0f, -20.0f};
    coinLabel.fontSize = 28.0f;
    coinLabel.color = ui::Color::kWhite;
    manager.Coins = &coinLabel;

    eng::SceneObject& pause = makeHidden(world, "PausePnl", &context.canvas);
    pause.addComponent<ui::Image>();
    manager.PausePnl = pause;
    eng::SceneObject& loading = makeHidden(world, "Loadingpnl", &context.canvas);
    loading.addComponent<ui::Image>();
    manager.Loadingpnl = loading;
}

} // namespace scenes
