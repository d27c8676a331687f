// Where the missions send the player and how the way is shown: the destination volumes, the
// arrow and pin of the destination indicator, and the controls that hand out the missions.
#include "game/flow/IntelligentDistanceCalculator.h"
#include "game/flow/MissionRecall.h"
#include "game/flow/MyCheckPoints.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/stock/WaitingBoxes.h"
#include "platform/engine/SceneObject.h"
#include "platform/touch/ActionBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextLabel.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/ShopSceneLayout.h"
#include "scenes/kit/Volumes.h"
#include "scenes/kit/Widgets.h"

namespace scenes {

namespace {

constexpr eng::Vec3 kLaptopDestination{-1.2f, 0.0f, 5.0f};
constexpr eng::Vec3 kCounterDestination{1.2f, 0.0f, 1.8f};
constexpr eng::Vec3 kSignDestination{0.0f, 0.0f, -1.6f};
// The wording quotes the label of the button made in buildShopMissionControls, so the two change
// together.
constexpr const char* kFirstMission = "Welcome to your new supermarket! Press Start to get your first job";

// A distance shown over the view, on a plate of its own: the world behind it may be as light
// as the white text, and the pin under the marker's is green.
ui::TextLabel& distanceLabel(eng::World& world, const std::string& name, eng::SceneObject& parent,
                             const ui::RectLayout& rect) {
    // Plate and label sit on one object with the same rect, so they show, hide and move together.
    // The text starts empty.
    eng::SceneObject& object = makeObject(world, name, &parent);
    auto& plate = object.addComponent<ui::Image>();
    plate.rect = rect;
    plate.color = kMessagePlate;
    return addLabel(object, "", rect);
}

} // namespace

// Must run before buildShopMissionControls, which copies Screen_destination as the first mission's
// target; run the other way round, that mission would start without one.
void buildShopDestinations(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;
    eng::SceneObject& destinations = makeObject(world, "Destinations", &context.shop);
    // The laptop's checkpoint is the one created with true as its last argument, and the one the
    // first mission points at.
    MyCheckPoints& laptopCheckpoint =
        checkpoint(world, "Screen_destination", destinations, kLaptopDestination, true);
    laptopCheckpoint.screen = true;
    manager.Screen_destination = laptopCheckpoint.object();
    MyCheckPoints& counterCheckpoint =
        checkpoint(world, "Counter_destination", destinations, kCounterDestination, false);
    // Set on the counter's checkpoint alone: customers are built standing still, and reaching the
    // counter lets the first one in.
    counterCheckpoint.coustomers_active = true;
    manager.Counter_destination = counterCheckpoint.object();
    // Parented to the street rather than to Destinations, since the sign is viewed from in front
    // of the shop.
    manager.Shopbadge_destination =
        checkpoint(world, "Shopbadge_destination", context.outside, kSignDestination, false).object();
    // The three shelf destinations share this x, half a unit off the aisle's, and each takes its z
    // from its own shelf, so moving a shelf in the layout moves its destination too.
    const eng::Vec3 aisle{layout::kAisleX + 0.5f, 0.0f, 0.0f};
    manager.Cans_destination =
        checkpoint(world, "Cans_destination", destinations, {aisle.x, 0.0f, layout::kSodaShelf.z}, false)
            .object();
    manager.Milks_destination =
        checkpoint(world, "Milks_destination", destinations, {aisle.x, 0.0f, layout::kMilkShelf.z}, false)
            .object();
    manager.Crackerz_destination = checkpoint(world, "Crackerz_destination", destinations,
                                              {aisle.x, 0.0f, layout::kCrackerzShelf.z}, false)
                                       .object();
}

// Builds two ways of pointing at a target under one hidden root: an arrow near the top of the
// screen and a pin, each with its own distance text. The pin is hidden separately as well, so
// activating the root brings up the arrow but not the pin.
void buildShopIndicator(ShopSceneContext& context) {
    eng::World& world = context.world;
    eng::SceneObject& canvas = context.canvas;
    eng::SceneObject& indicatorObject = makeHidden(world, "DestinationIndicator", &canvas);
    auto& indicator = indicatorObject.addComponent<IntelligentDistanceCalculator>();
    eng::SceneObject& arrow = makeObject(world, "Arrow", &indicatorObject);
    auto& arrowImage = arrow.addComponent<ui::Image>();
    arrowImage.sprite = "arrow";
    arrowImage.color = kDestinationColor;
    arrowImage.rect = ui::RectLayout::anchored({0.5f, 1.0f}, {72.0f, 72.0f}, {0.0f, -200.0f});
    indicator.arrow2D_Object = arrow;
    indicator.arrowImage = &arrowImage;
    // The text is a child of the root, not of the arrow, so hiding the arrow object alone leaves
    // it showing. Their centres are 56 apart and their half heights are 36 and 16, which leaves a
    // gap of 4.
    indicator.distanceWithArrow_Text =
        &distanceLabel(world, "ArrowDistance", indicatorObject,
                       ui::RectLayout::anchored({0.5f, 1.0f}, {120.0f, 32.0f}, {0.0f, -256.0f}));
    eng::SceneObject& markerObject = makeHidden(world, "Marker", &indicatorObject);
    auto& markerImage = markerObject.addComponent<ui::Image>();
    markerImage.sprite = "destination";
    markerImage.color = kDestinationColor;
    markerImage.rect = ui::RectLayout::anchored({0.5f, 0.5f}, {48.0f, 48.0f});
    indicator.destinatonImage = &markerImage;
    // A child of the marker, so it hides with the pin. It hangs from the pin's top edge: centre 16
    // up, half height 14, so it clears the pin by 2.
    indicator.distanceOnDestination_Text =
        &distanceLabel(world, "MarkerDistance", markerObject,
                       ui::RectLayout::anchored({0.5f, 1.0f}, {120.0f, 28.0f}, {0.0f, 16.0f}));
    // The manager gets a plain pointer, valid only as long as the indicator's object lives.
    context.manager.IDC = &indicator;
}

// Needs the waiting boxes, the quest and the laptop's destination from earlier builders; the first
// two are dereferenced without a check.
void buildShopMissionControls(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;
    eng::SceneObject& canvas = context.canvas;
    auto& start = button(world, "StartMission", canvas, "Start",
                         ui::RectLayout::anchored({0.5f, 0.5f}, {220.0f, 72.0f}, {0.0f, -40.0f}));
    // One press makes both calls, Update_mission being registered ahead of Destination. The Show
    // way button makes only the second, so it does not update the mission.
    callManager(start, context, eng::operationName<&MySuperMarketGameManager::Update_mission>());
    callManager(start, context, eng::operationName<&MySuperMarketGameManager::Destination>());
    start.object().addComponent<touch::ActionBinding>(touch::Action::Mission);
    // The waiting boxes are built before this button exists, so they receive their reference to it
    // here.
    context.waitingBoxes->startButton = start.object();
    // The listener outlives this function, so it captures its own object reference by value and
    // tests it before use.
    const eng::ObjectRef startRef(start.object());
    start.onClick.addListener([startRef] {
        if (startRef) startRef->setActive(false); // the first job is handed out once
    });
    // Placed on the controls layer, not the canvas, so it hides while the laptop has the view. Its
    // top right corner is the pivot: it covers 20 to 170 in from the right edge and 96 to 152
    // down.
    auto& way =
        button(world, "ShowTheWay", controlsLayer(context), "Show way",
               ui::RectLayout::anchored({1.0f, 1.0f}, {150.0f, 56.0f}, {-20.0f, -96.0f}, {1.0f, 1.0f}));
    callManager(way, context, eng::operationName<&MySuperMarketGameManager::Destination>());
    way.object().addComponent<touch::ActionBinding>(touch::Action::Way);
    // The way and what to do there go together: the mission's text comes back with it.
    way.onClick.addPersistent<&MissionRecall::Recall>(manager.Quest->object());

    auto& congrats = panel(world, "Congrats_panel", canvas,
                           ui::RectLayout::anchored({0.5f, 0.5f}, {560.0f, 300.0f}), false);
    // Parts built later add to the same canvas, so the panel's place in the stack is set
    // explicitly rather than left to creation order.
    congrats.sortOrder = 10;
    label(world, "Title", congrats.object(), "Congratulations!",
          ui::RectLayout::anchored({0.5f, 1.0f}, {520.0f, 64.0f}, {0.0f, -70.0f}), {36.0f});
    auto& next = button(world, "Continue", congrats.object(), "Continue",
                        ui::RectLayout::anchored({0.5f, 0.0f}, {200.0f, 60.0f}, {0.0f, 60.0f}));
    // Continue does more than dismiss the panel: it calls the manager's Restart.
    callManager(next, context, eng::operationName<&MySuperMarketGameManager::Restart>());
    manager.Congrats_panel = congrats.object();

    // The first mission: welcome, then the laptop. Built after the mission holder, so this
    // first text and target are the scene's.
    MyQuestManager& quest = *manager.Quest;
    // Text and target describe the same job, so change them as a pair.
    quest.quest_ = kFirstMission;
    quest.currentQuestPosition = manager.Screen_destination;
}

} // namespace scenes
