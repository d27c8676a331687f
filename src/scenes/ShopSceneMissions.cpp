// The mission panel with its typed-out label, the button that brings it back, the counter's
// hint line, the hint badges, and the player's look and tap handlers on the player camera.
#include "game/customers/CounterHint.h"
#include "game/flow/MissionRecall.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/MyUiTypeWritter.h"
#include "game/interaction/MyPlayerRaycastAction_.h"
#include "game/interaction/MyTouchHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/touch/ActionBinding.h"
#include "platform/touch/ControlButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextLabel.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/kit/Widgets.h"

#include <string>

namespace scenes {

namespace {

constexpr float kTypingSoundSeconds = 0.5f;
// While the mission panel is away the recall button and the counter's hint stand in its place:
// the button at its left end, the hint beside it.
constexpr eng::Vec2 kRecallSize{150.0f, 56.0f};
constexpr float kHintLeft = 232.0f + kRecallSize.x + 16.0f;

// Brings the mission panel back while it is away: the M key and the pad's Back press it too.
void recallButton(eng::World& world, eng::SceneObject& canvas, MyQuestManager& quest,
                  MySuperMarketGameManager& manager) {
    eng::SceneObject& object = makeHidden(world, "MissionBtn", &canvas);
    auto& made = object.addComponent<touch::ControlButton>(touch::Action::Mission);
    made.rect = ui::RectLayout::anchored({0.0f, 1.0f}, kRecallSize, {232.0f, -20.0f}, {0.0f, 1.0f});
    made.compactRect = ui::RectLayout::anchored({0.0f, 1.0f}, kRecallSize, {232.0f, -16.0f}, {0.0f, 1.0f});
    made.sortOrder = 2; // with the mission panel, over the laptop's screen
    label(world, kCaptionName, object, "Mission", ui::RectLayout::fill(),
          {22.0f, ui::TextAlignment::MiddleCenter, ui::Color::kBlack});
    auto& recall = quest.object().addComponent<MissionRecall>();
    recall.panel = manager.Mission_panel;
    recall.recallButton = object;
    recall.stepsAsideFor = manager.PausePnl;
    made.onClick.addPersistent<&MissionRecall::Recall>(quest.object());
}

// The next act of a sale at the counter, told while the mission panel is away.
eng::SceneObject& counterHint(eng::World& world, eng::SceneObject& canvas,
                              MySuperMarketGameManager& manager) {
    eng::SceneObject& holder = makeObject(world, "CounterHint", &canvas);
    eng::SceneObject& line = makeHidden(world, "HintLine", &holder);
    const ui::RectLayout rect{{0.0f, 1.0f}, {1.0f, 1.0f}, {kHintLeft, -76.0f}, {-186.0f, -20.0f}};
    // Two lines on a short screen, whose narrower band wraps the longer acts.
    const ui::RectLayout compactRect{{0.0f, 1.0f}, {1.0f, 1.0f}, {kHintLeft, -88.0f}, {-186.0f, -16.0f}};
    auto& plate = line.addComponent<ui::Image>();
    plate.rect = rect;
    plate.compactRect = compactRect;
    plate.color = kMessagePlate;
    auto& text = addLabel(line, "", rect, {.fontSize = 24.0f});
    text.compactRect = compactRect;
    auto& hint = holder.addComponent<CounterHint>();
    hint.line = line;
    hint.label = &text;
    hint.missionPanel = manager.Mission_panel;
    hint.stepsAsideFor = manager.PausePnl;
    return line;
}

// A hidden hint image in the lower middle of the screen, above the controls.
eng::SceneObject& hintBadge(eng::World& world, const std::string& name, eng::SceneObject& canvas,
                            const std::string& sprite, float x) {
    eng::SceneObject& badge = makeHidden(world, name, &canvas);
    auto& image = badge.addComponent<ui::Image>();
    image.sprite = sprite;
    image.rect = ui::RectLayout::anchored({0.5f, 0.0f}, {96.0f, 96.0f}, {x, 200.0f});
    return badge;
}

} // namespace

void buildShopMissions(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;

    // The mission holder comes first, so that its start step writes the first text into the
    // label before the typewriter's start step types that label out.
    auto& quest = makeObject(world, "QuestManager", nullptr).addComponent<MyQuestManager>();
    quest.quest_ = "Walk to the laptop and order stock";
    manager.Quest = &quest;

    eng::SceneObject& panel = makeObject(world, "Mission_panel", &context.canvas);
    auto& background = panel.addComponent<ui::Panel>();
    // Along the top, between the coins on the left and the pause and "Show way" buttons on the
    // right, however wide the safe area is.
    background.rect =
        ui::RectLayout{{0.0f, 1.0f}, {1.0f, 1.0f}, {232.0f, -kMissionPanelBottom}, {-186.0f, -20.0f}};
    // Taller on a short screen, whose narrower panel wraps a long step onto more lines.
    background.compactRect =
        ui::RectLayout{{0.0f, 1.0f}, {1.0f, 1.0f}, {232.0f, -kCompactMissionPanelBottom}, {-186.0f, -16.0f}};
    // Dark enough for the white text to read whatever the camera sees behind it.
    background.color = ui::Color{0.0f, 0.0f, 0.0f, 0.78f};
    background.sortOrder = 2; // over the laptop's screen, which it tells what to order on
    manager.Mission_panel = panel;

    eng::SceneObject& labelObject = makeObject(world, "QuestText", &panel);
    // The text keeps clear of the OK button in the panel's right corner, wrapping a long step
    // onto a second line rather than running under it.
    const ui::RectLayout textArea{{0.0f, 0.0f}, {1.0f, 1.0f}, {16.0f, 16.0f}, {-136.0f, -16.0f}};
    quest.questTextDisplay = &addLabel(labelObject, "", textArea, {.fontSize = 26.0f});
    auto& typing = labelObject.addComponent<audio::AudioSource>();
    typing.clip = audio::AudioClip::make("typing", kTypingSoundSeconds);
    typing.loop = true;
    auto& typewriter = labelObject.addComponent<MyUiTypeWritter>();
    manager.myUiTypeWritter = &typewriter;

    // Shown once the text is typed out; it puts the panel away until the next mission step.
    auto& ok = button(world, "MissionOk", panel, "OK",
                      ui::RectLayout::anchored({1.0f, 0.0f}, {120.0f, 48.0f}, {-68.0f, 32.0f}),
                      {.caption = {.fontSize = 22.0f, .color = ui::Color::kBlack}});
    ok.compactRect = ui::RectLayout::anchored({1.0f, 0.0f}, {120.0f, 56.0f}, {-68.0f, 36.0f});
    ok.object().addComponent<touch::ActionBinding>(touch::Action::Mission);
    const eng::ObjectRef panelRef(panel);
    ok.onClick.addListener([panelRef] {
        if (panelRef) panelRef->setActive(false);
    });
    typewriter.myButton = &ok;
    recallButton(world, context.canvas, quest, manager);
    context.counterHintLine = &counterHint(world, context.canvas, manager);

    manager.Tap_badge = hintBadge(world, "Tap_badge", context.canvas, "hint_tap", -120.0f);
    manager.Opendoor = hintBadge(world, "Opendoor", context.canvas, "hint_open_door", 0.0f);
    manager.Dropbox = hintBadge(world, "Dropbox", context.canvas, "hint_drop_box", 120.0f);

    eng::SceneObject& camera = *context.playerCamera;
    auto& look = camera.addComponent<MyPlayerRaycastAction_>();
    // What the player may look at; taps count on the first five.
    look.targetTags = {"Sodapriceset",    "Milkpriceset", "Crackerzpriceset", "Shopclosedbadge",
                       "Checkoutcounter", "Shopdoors",    "Trashbox"};
    camera.addComponent<MyTouchHandler>();
}

} // namespace scenes
