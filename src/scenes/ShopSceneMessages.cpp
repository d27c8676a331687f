// The shop's short messages over the view (coins, shelves, trays, change). They share one place
// under the mission panel, on a plate of their own, and a newer one replaces the older.
#include "game/flow/MySuperMarketGameManager.h"
#include "game/interaction/MyAutoHide.h"
#include "game/interaction/OneMessageAtATime.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/kit/Widgets.h"

namespace scenes {

namespace {

constexpr eng::Vec2 kMessageSize{560.0f, 56.0f};
constexpr float kGapUnderMission = 12.0f;
// A short screen has little room between the mission panel and a bill's pad: the message is
// lower there, and reaches from the restock bar to the screen's right edge.
constexpr float kCompactHeight = 44.0f;
constexpr float kCompactGap = 4.0f;
constexpr float kCompactLeft = kCompactRestockBar.x + 216.0f + 16.0f;
// Over the mission panel and the bill panels' pads, under the pause and the batch's end.
constexpr int kMessageSortOrder = 9;

} // namespace

eng::SceneObject& hudMessage(ShopSceneContext& context, const std::string& name, const std::string& text,
                             ui::Color color, float seconds) {
    eng::SceneObject& object = makeHidden(context.world, name, &context.canvas);
    const ui::RectLayout rect = ui::RectLayout::anchored(
        {0.5f, 1.0f}, kMessageSize, {0.0f, -kMissionPanelBottom - kGapUnderMission}, {0.5f, 1.0f});
    const float compactTop = -kCompactMissionPanelBottom - kCompactGap;
    const ui::RectLayout compactRect{
        {0.0f, 1.0f}, {1.0f, 1.0f}, {kCompactLeft, compactTop - kCompactHeight}, {-16.0f, compactTop}};
    auto& plate = object.addComponent<ui::Image>();
    plate.rect = rect;
    plate.compactRect = compactRect;
    plate.color = kMessagePlate;
    plate.sortOrder = kMessageSortOrder;
    addLabel(object, text, rect, {.fontSize = 26.0f, .color = color}).compactRect = compactRect;
    addAutoHide(object, seconds);
    context.messages.push_back(&object);
    return object;
}

void letMessagesReplaceEachOther(ShopSceneContext& context) {
    showOneMessageAtATime(context.messages, context.manager.PausePnl);
}

} // namespace scenes
