#include "game/customers/MyCustomersController.h"
#include "game/CopiedList.h"
#include "game/Show.h"

#include "game/customers/CheckoutCounter.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/stock/RackHolders.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Instance.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"

MyCustomersController* MyCustomersController::instance = nullptr;

namespace {

constexpr double kPickReachSeconds = 1.0; // from stopping to taking from the shelf
constexpr double kPickHoldSeconds = 3.0;  // from taking to walking on

using Kind = MyCustomersController::Kind;

// The shelf list a kind's stopper tests, or none when the manager has no holder for it.
const std::vector<eng::ObjectRef>* shelfOf(const CheckoutCounter* manager, Kind kind) {
    if (manager == nullptr) return nullptr;
    switch (kind) {
    case Kind::Can: {
        const MySodaCanRackHolder* holder = manager->mySodaCanRackHolder.get();
        return holder != nullptr ? &holder->SodacanRacks : nullptr;
    }
    case Kind::Milk: {
        const MilkRackHolder* holder = manager->milkRackHolder.get();
        return holder != nullptr ? &holder->MilkRacks : nullptr;
    }
    case Kind::Crackerz: {
        const MyCrackerzRackHolder* holder = manager->myCrackerzRackHolder.get();
        return holder != nullptr ? &holder->SodacanRacks : nullptr;
    }
    }
    return nullptr;
}

bool shelfShowsStock(const CheckoutCounter* manager, Kind kind) {
    const std::vector<eng::ObjectRef>* racks = shelfOf(manager, kind);
    return racks != nullptr && stock::showsStock(*racks);
}

// The take of a kind's holder, or none when the manager has no holder for it.
SharedIndexList takeFrom(CheckoutCounter* manager, Kind kind) {
    if (manager == nullptr) return nullptr;
    switch (kind) {
    case Kind::Can:
        if (MySodaCanRackHolder* holder = manager->mySodaCanRackHolder.get())
            return holder->DeactivateRandomSodacans();
        break;
    case Kind::Milk:
        if (MilkRackHolder* holder = manager->milkRackHolder.get()) return holder->DeactivateRandomMilk();
        break;
    case Kind::Crackerz:
        if (MyCrackerzRackHolder* holder = manager->myCrackerzRackHolder.get())
            return holder->DeactivateRandomSodacans();
        break;
    }
    return nullptr;
}

using game::show;

void snapTo(eng::SceneObject& customer, const eng::SceneObject& place) {
    customer.setPositionAndRotation(place.position(), place.rotation());
}

bool isEmpty(const SharedIndexList& list) {
    return list == nullptr || list->empty();
}

eng::Vec3 positionOf(const eng::ObjectRef& marker) {
    return marker ? marker->position() : eng::Vec3(0.0f);
}

} // namespace

const eng::ClassInfo& MyCustomersController::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<MyCustomersController>("MyCustomersController")
            .operation<&MyCustomersController::Counter_products_active>("Counter_products_active")
            .operation<&MyCustomersController::DestroyAllInstantiatedItems>("DestroyAllInstantiatedItems")
            .field<&MyCustomersController::Shopping_bag>("Shopping_bag")
            .field<&MyCustomersController::Cash>("Cash")
            .field<&MyCustomersController::instantiatedCans>("instantiatedCans")
            .field<&MyCustomersController::instantiatedMilks>("instantiatedMilks")
            .field<&MyCustomersController::instantiatedCrackerz>("instantiatedCrackerz");
    return info;
}

void MyCustomersController::awake() {
    if (instance == nullptr) instance = this;
}

void MyCustomersController::onDestroy() {
    eng::releaseInstance(instance, this);
}

// --- trigger dispatch -------------------------------------------------------------------------

void MyCustomersController::onTriggerEnter(eng::Component& other) {
    const eng::SceneObject& stopper = other.object();
    const CheckoutCounter* manager = CheckoutCounter::current();
    // Every line that matches runs; the tests are independent of each other.
    if (stopper.compareTag("Canstopper") && shelfShowsStock(manager, Kind::Can))
        StopCustomerAndPickItem(other, pick_can_daley());
    if (stopper.compareTag("Milkstopper") && shelfShowsStock(manager, Kind::Milk))
        StopCustomerAndPickItem(other, pick_milk_daley());
    if (stopper.compareTag("Crackerzstopper") && shelfShowsStock(manager, Kind::Crackerz))
        StopCustomerAndPickItem(other, pick_crackerz_daley());
    if (stopper.compareTag("Counterstopper")) HandleCounterStopper(other);
    if (stopper.compareTag("waitstopper") || stopper.compareTag("waitstopper2")) HandleWaitStopper(other);
}

void MyCustomersController::stopWalking(const char* animation) {
    if (auto* walker = object().getComponent<MyCustomersWaypoints>()) walker->isMoving = false;
    if (auto* animator = object().getComponent<anim::Animator>()) animator->play(animation);
}

void MyCustomersController::resumeWalking() {
    if (auto* walker = object().getComponent<MyCustomersWaypoints>()) walker->isMoving = true;
    if (auto* animator = object().getComponent<anim::Animator>()) animator->play("walk");
}

// --- shelves ----------------------------------------------------------------------------------

void MyCustomersController::StopCustomerAndPickItem(eng::Component& other, eng::Sequence sequence) {
    stopWalking("pickitem");
    snapTo(object(), other.object());
    startSequence(std::move(sequence));
}

eng::Sequence MyCustomersController::pick_can_daley() {
    return pickThenWalkOn(Kind::Can);
}

eng::Sequence MyCustomersController::pick_milk_daley() {
    return pickThenWalkOn(Kind::Milk);
}

eng::Sequence MyCustomersController::pick_crackerz_daley() {
    return pickThenWalkOn(Kind::Crackerz);
}

eng::Sequence MyCustomersController::pickThenWalkOn(Kind kind) {
    co_await eng::wait(kPickReachSeconds);
    SharedIndexList taken = takeFrom(CheckoutCounter::current(), kind);
    if (taken == nullptr) co_return; // no holder: the customer stays where it stopped
    takenList(kind) = std::move(taken);
    co_await eng::wait(kPickHoldSeconds);
    resumeWalking();
}

SharedIndexList& MyCustomersController::takenList(Kind kind) {
    switch (kind) {
    case Kind::Can:
        return customerDeactivatedCans;
    case Kind::Milk:
        return customerDeactivatedMilks;
    case Kind::Crackerz:
        return customerDeactivatedCrackerz;
    }
    return customerDeactivatedCans;
}

// --- counter ----------------------------------------------------------------------------------

bool MyCustomersController::tookNothing() const {
    return isEmpty(customerDeactivatedCans) && isEmpty(customerDeactivatedMilks) &&
           isEmpty(customerDeactivatedCrackerz);
}

void MyCustomersController::HandleCounterStopper(eng::Component& other) {
    CheckoutCounter* manager = CheckoutCounter::current();
    if (manager == nullptr) return;
    // With nothing to put down the customer could never pay, and the counter would stay
    // closed for good: such a customer walks on and, while a shelf shows stock, goes to the
    // back of the line like a customer that has been served. A customer who took the shelves'
    // last items stops all the same: walking on it would circle the empty shop for good.
    if (tookNothing()) {
        const bool anyStock = shelfShowsStock(manager, Kind::Can) || shelfShowsStock(manager, Kind::Milk) ||
                              shelfShowsStock(manager, Kind::Crackerz);
        if (anyStock) goToBackOfLine(*manager);
        return;
    }

    show(manager->Counter_bag, true);
    show(manager->Customer_wait_stopper, true);
    stopWalking("idle");
    if (const eng::SceneObject* standingPlace = other.object().child(0)) snapTo(object(), *standingPlace);
    show(Shopping_bag, false);
    // The counter takes the front of the waiting list. Customers walk at once after a sale, so
    // the one arriving need not be the front: put it there, or the counter would serve a
    // customer with no items while the one with items stood unserved, and the sale would
    // never end.
    goToFrontOfLine(*manager);
    manager->ProcessNextCustomer();
    InstantiateCustomerSpecificItems();
    manager->ActivateNextCustomer();
    Counter_products_active();
    // No one else stops at the counter until the sale is done and the stopper is shown again.
    other.object().setActive(false);
}

void MyCustomersController::goToFrontOfLine(CheckoutCounter& manager) {
    const eng::ObjectRef self(object());
    if (manager.Customers.empty() || manager.Customers.front() == self) return;
    if (game::removeByCopy(manager.Customers, self)) game::prependByCopy(manager.Customers, self);
}

void MyCustomersController::goToBackOfLine(CheckoutCounter& manager) {
    // The counter takes the front of the waiting list, whoever arrives: a customer that walks
    // on must not stay in front of the one that comes to pay.
    const eng::ObjectRef self(object());
    if (game::removeByCopy(manager.Customers, self)) manager.AddCustomerToArray(self);
}

void MyCustomersController::HandleWaitStopper(eng::Component& other) {
    if (CheckoutCounter* manager = CheckoutCounter::current()) show(manager->Customer_wait_stopper2, true);
    stopWalking("idle");
    snapTo(object(), other.object());
    other.object().setActive(false);
}

void MyCustomersController::InstantiateCustomerSpecificItems() {
    const CheckoutCounter* manager = CheckoutCounter::current();
    if (manager == nullptr) return;
    InstantiateItems(customerDeactivatedCans, manager->sodacanTemplate,
                     positionOf(manager->cancounterPosition), instantiatedCans, {0.2f, 0.0f, 0.0f},
                     {-90.0f, 90.0f, 90.0f});
    InstantiateItems(customerDeactivatedMilks, manager->milkTemplate,
                     positionOf(manager->milkcounterPosition), instantiatedMilks, {0.2f, 0.0f, 0.0f},
                     {0.0f, 90.0f, 0.0f});
    InstantiateItems(customerDeactivatedCrackerz, manager->crackerzTemplate,
                     positionOf(manager->crackerzcounterPosition), instantiatedCrackerz, {0.0f, 0.0f, 0.3f},
                     {-90.0f, 0.0f, -30.0f});
}

void MyCustomersController::InstantiateItems(SharedIndexList& indices, const eng::ObjectRef& itemTemplate,
                                             eng::Vec3 basePosition, std::vector<eng::ObjectRef>& copies,
                                             eng::Vec3 offsetIncrement, eng::Vec3 rotation) {
    if (isEmpty(indices)) return;
    const eng::SceneObject* original = itemTemplate.get();
    if (original == nullptr) return;
    const eng::Quat orientation = eng::quatFromEuler(rotation);
    // Only the number of entries counts; the indices themselves are not used.
    const size_t count = indices->size();
    for (size_t i = 0; i < count; ++i) {
        eng::SceneObject& copy = world().instantiate(
            *original, basePosition + offsetIncrement * static_cast<float>(i), orientation, nullptr);
        // Templates wait hidden in the scene; a copy on the counter is shown at once.
        copy.setActive(true);
        copies.push_back(copy);
        if (auto* collider = copy.getComponent<physics::BoxCollider>()) collider->setEnabled(false);
        if (auto* outline = copy.getComponent<outline::Outline>()) outline->setEnabled(false);
    }
    indices->clear();
}

void MyCustomersController::Counter_products_active() {
    for (auto* list : {&instantiatedCans, &instantiatedMilks, &instantiatedCrackerz}) {
        for (const eng::ObjectRef& item : *list)
            ActivateItem(item.get());
    }
}

void MyCustomersController::ActivateItem(eng::SceneObject* item) {
    if (item == nullptr) return;
    if (auto* collider = item->getComponent<physics::BoxCollider>()) collider->setEnabled(true);
    if (auto* outline = item->getComponent<outline::Outline>()) outline->setEnabled(true);
}

void MyCustomersController::DestroyAllInstantiatedItems() {
    for (auto* list : {&instantiatedCans, &instantiatedMilks, &instantiatedCrackerz}) {
        for (const eng::ObjectRef& item : *list)
            world().destroy(item.get());
        list->clear();
    }
}
