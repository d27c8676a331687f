// The customers and their path, the line to the counter, and the counter itself with its
// copy positions, its bag and the templates of the copies laid on it.
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCustomersController.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/outline/Outline.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/ShopSceneLayout.h"
#include "scenes/kit/Volumes.h"
#include "scenes/kit/Widgets.h"

#include <string>
#include <vector>

namespace scenes {

namespace {

constexpr int kCustomerCount = 4;
constexpr float kBeepSeconds = 0.3f;
constexpr const char* kMoveToBagState = "MoveToBag";

// A product as it is laid on the counter: tappable once its customer stands there, with the
// animation that moves it into the bag and the scanner's beep. `size` is what it shows; its box
// is bigger by the copies' margin.
eng::SceneObject& productTemplate(eng::World& world, const std::string& name, const std::string& tag,
                                  eng::SceneObject& parent, eng::Vec3 size) {
    eng::SceneObject& item = makeObject(world, name, &parent, eng::Vec3(0.0f), tag);
    addBox(item, size + eng::Vec3(2.0f * layout::kCounterCopyMargin));
    item.addComponent<outline::Outline>().setEnabled(false);
    auto& animator = item.addComponent<anim::Animator>();
    animator.states = {{kMoveToBagState, 0.6f, false}};
    animator.defaultState = kMoveToBagState;
    animator.setEnabled(false); // enabled by the scan, which plays the move into the bag
    auto& beep = item.addComponent<audio::AudioSource>();
    beep.clip = audio::AudioClip::make("scanner_beep", kBeepSeconds);
    // The scanning behaviour of the counter copies is attached here by the checkout part.
    return item;
}

eng::SceneObject& makeCustomer(eng::World& world, int number, eng::SceneObject& parent,
                               const std::vector<eng::ObjectRef>& path) {
    const std::string name = "Customer" + std::to_string(number + 1);
    const eng::Vec3 position =
        layout::kSpawn + eng::Vec3(layout::kCustomerSpacing * static_cast<float>(number), 0, 0);
    eng::SceneObject& customer = makeHidden(world, name, &parent);
    customer.setPosition(position);
    addStandingBox(customer, layout::kCustomerSize, false);

    auto& walker = customer.addComponent<MyCustomersWaypoints>();
    walker.waypoints = path;
    walker.speed = layout::kCustomerSpeed;
    walker.isMoving = false; // the counter checkpoint lets the first one in

    auto& animator = customer.addComponent<anim::Animator>();
    animator.states = {
        {"walk", 1.0f, true}, {"idle", 2.0f, true}, {"pickitem", 1.5f, true}, {"paycash", 1.0f, true}};
    animator.defaultState = "idle";

    auto& controller = customer.addComponent<MyCustomersController>();
    eng::SceneObject& bag = makeObject(world, "Shopping_bag", &customer, {0.3f, 0.6f, 0.0f});
    controller.Shopping_bag = bag;
    eng::SceneObject& cash = makeHidden(world, "Cash", &customer);
    cash.setLocalPosition({0.0f, 1.1f, 0.4f});
    addBox(cash, {0.16f, 0.02f, 0.08f});
    controller.Cash = cash;
    return customer;
}

} // namespace

void buildShopCustomers(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;

    // --- the path and the line --------------------------------------------------------------
    eng::SceneObject& pathRoot = makeObject(world, "CustomerPath", &context.shop);
    std::vector<eng::ObjectRef> path;
    for (size_t i = 0; i < layout::kCustomerPath.size(); ++i)
        path.emplace_back(
            makeObject(world, "Waypoint" + std::to_string(i), &pathRoot, layout::kCustomerPath[i]));

    eng::SceneObject& line = makeObject(world, "CounterLine", &context.shop);
    // A customer who waits in the line looks down it, toward the counter (-z).
    constexpr float kDownTheLine = 180.0f;
    manager.Customer_wait_stopper2 = stopper(world, "Customer_wait_stopper2", "waitstopper2", line,
                                             layout::kWaitStopper2, kDownTheLine, false);
    manager.Customer_wait_stopper = stopper(world, "Customer_wait_stopper", "waitstopper", line,
                                            layout::kWaitStopper, kDownTheLine, false);
    eng::SceneObject& counterStopper = stopper(world, "Customer_counter_stopper", "Counterstopper", line,
                                               layout::kCounterStopper, kDownTheLine);
    manager.Customer_counter_stopper = counterStopper;
    // The stopper's first child is where the customer stands to pay, facing the counter.
    eng::SceneObject& standingPlace = makeObject(world, "StandingPlace", &counterStopper);
    standingPlace.setPosition(layout::kStandingPlace);
    standingPlace.setEulerAngles({0.0f, -90.0f, 0.0f});

    // --- the counter ------------------------------------------------------------------------
    eng::SceneObject& counter =
        makeObject(world, "Counter", &context.shop, layout::kCounter, "Checkoutcounter");
    addStandingBox(counter, layout::kCounterSize, false);
    counter.addComponent<outline::Outline>().setEnabled(false);
    manager.myCounterCustomerHandler = &counter.addComponent<MyCounterCustomerHandler>();
    manager.Shop_counter = counter;
    manager.cancounterPosition = makeObject(world, "cancounterPosition", &counter);
    manager.cancounterPosition->setPosition(layout::kCanCounterPosition);
    manager.milkcounterPosition = makeObject(world, "milkcounterPosition", &counter);
    manager.milkcounterPosition->setPosition(layout::kMilkCounterPosition);
    manager.crackerzcounterPosition = makeObject(world, "crackerzcounterPosition", &counter);
    manager.crackerzcounterPosition->setPosition(layout::kCrackerzCounterPosition);
    eng::SceneObject& bag = makeHidden(world, "Counter_bag", &counter);
    bag.setPosition(layout::kCounterBag);
    manager.Counter_bag = bag;

    // Hidden with their parent; the copies made from them are shown.
    eng::SceneObject& templates = makeHidden(world, "Templates", &context.shop);
    manager.sodacanTemplate = productTemplate(world, "Sodacan", "Can", templates, {0.07f, 0.07f, 0.12f});
    manager.milkTemplate = productTemplate(world, "Milk", "Milk", templates, {0.1f, 0.22f, 0.1f});
    manager.crackerzTemplate =
        productTemplate(world, "Crackerz", "Crackerz", templates, {0.2f, 0.05f, 0.28f});

    // --- the customers ----------------------------------------------------------------------
    manager.Spawn_pos = makeObject(world, "Spawn_pos", &context.outside, layout::kSpawn);
    eng::SceneObject& customers = makeObject(world, "Customers", nullptr);
    std::vector<eng::ObjectRef> waiting;
    waiting.reserve(kCustomerCount);
    for (int i = 0; i < kCustomerCount; ++i)
        waiting.emplace_back(makeCustomer(world, i, customers, path));
    manager.Customers = waiting;
}

} // namespace scenes
