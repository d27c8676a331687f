/*
 * Runs a checkpoint that reacts once to the player walking in, then hides itself after a short
 * delay. Entry shows the next destination and, as the flags choose, opens the laptop view, lets
 * the customers in, or both. `once` and the disabled collider together block a second entry while
 * the hiding is due. armOnceLeft() makes the checkpoint usable again, but holds the collider off
 * until the player is outside the volume.
 */
#include "game/flow/MyCheckPoints.h"
#include "game/Show.h"

#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/MyUiTypeWritter.h"
#include "game/flow/PrefsKeys.h"
#include "game/stock/MyOrderProducts.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Instance.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/FirstPersonWalker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/settings/SettingsStore.h"

MyCheckPoints* MyCheckPoints::_Instance = nullptr;

namespace {

constexpr double kClosingSeconds = 0.3;

using game::show;

// Whether the player's body reaches into the checkpoint's volume, seen from above.
bool standsIn(const eng::SceneObject& player, const eng::SceneObject& checkpoint,
              const physics::BoxCollider& volume) {
    const auto* walker = player.getComponent<fpkit::FirstPersonWalker>();
    const float body = walker != nullptr ? walker->radius : 0.0f;
    const eng::Vec3 centre = checkpoint.position() + checkpoint.rotation() * volume.center;
    // Widening by the body radius makes a touching edge count as inside: a volume 2 wide and a
    // radius of 0.5 give 1 + 0.5 = 1.5, so a player 1.4 from the centre still stands in it. Height
    // is left out of the test below.
    const eng::Vec3 half = volume.size * 0.5f + eng::Vec3{body};
    const eng::Vec3 away = glm::abs(player.position() - centre);
    return away.x < half.x && away.z < half.z;
}

} // namespace

const eng::ClassInfo& MyCheckPoints::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<MyCheckPoints>("MyCheckPoints")
                                           .operation<&MyCheckPoints::DestroyObj>("DestroyObj")
                                           .field<&MyCheckPoints::Next_Destination>("Next_Destination")
                                           .field<&MyCheckPoints::Manager>("Manager")
                                           .field<&MyCheckPoints::Q_Manager>("Q_Manager")
                                           .field<&MyCheckPoints::myUiTypeWritter>("myUiTypeWritter");
    return info;
}

MyCheckPoints* MyCheckPoints::Instance(eng::World& world) {
    // The world is searched only while no instance is cached; later calls reuse the one found.
    if (_Instance == nullptr) _Instance = world.findComponent<MyCheckPoints>();
    return _Instance;
}

void MyCheckPoints::start() {
    // Replaces whatever these fields held, even with null. Without a Manager, openLaptopView() and
    // letCustomersIn() return at once.
    Manager = MySuperMarketGameManager::ins;
    Q_Manager = MyQuestManager::ins;
    myUiTypeWritter = MyUiTypeWritter::ins;
}

void MyCheckPoints::onDestroy() {
    eng::releaseInstance(_Instance, this);
}

void MyCheckPoints::onTriggerEnter(eng::Component& other) {
    if (!other.object().compareTag("Player") || once) return;
    show(Next_Destination, true);
    if (screen) openLaptopView();
    if (coustomers_active) letCustomersIn();
    once = true;
    if (auto* collider = object().getComponent<physics::BoxCollider>()) collider->setEnabled(false);
    DestroyObj();
}

void MyCheckPoints::openLaptopView() {
    MySuperMarketGameManager* manager = Manager.get();
    if (manager == nullptr) return;
    show(manager->Screen_cam, true);
    show(manager->Screen_panel, true);
    show(manager->Controls_panel, false);
    show(manager->Mission_panel, true);
    MyOrderProducts* order = world().findComponent<MyOrderProducts>();
    if (MyQuestManager* quest = Q_Manager.get()) {
        // Any other stored value, or none, leads to the Sodacan request.
        const bool milkStocked = settings::store().getString(prefs::kPro_) == prefs::kMilkBoxEmptied;
        const char* asked = milkStocked ? "Order one box of Crackerz" : "Order one box of Sodacan";
        // With a MyOrderProducts in the world, the mission text is what it returns for this
        // request; otherwise the request is used as it is.
        quest->UpdateQuest(order != nullptr ? order->orderToAskFor(asked) : asked);
    }
    if (MyUiTypeWritter* typewriter = myUiTypeWritter.get()) typewriter->Start();
    manager->Count = 0;
    if (order != nullptr) order->settleOnOpening();
}

void MyCheckPoints::letCustomersIn() {
    MySuperMarketGameManager* manager = Manager.get();
    if (manager == nullptr) return;
    manager->Count = 0;
    // A copy: showing a customer may run code that replaces the waiting list.
    const std::vector<eng::ObjectRef> waiting = manager->Customers;
    for (size_t i = 0; i < waiting.size(); ++i) {
        eng::SceneObject* customer = waiting[i].get();
        if (customer == nullptr) continue;
        customer->setActive(true);
        // Everyone in the list is shown, but only the customer at index 0 is set walking here; the
        // others keep the walking state they had.
        if (i != 0) continue;
        if (auto* animator = customer->getComponent<anim::Animator>()) animator->play("walk");
        if (auto* walker = customer->getComponent<MyCustomersWaypoints>()) walker->isMoving = true;
    }
}

// Nothing is destroyed: the object is hidden after the delay, so armOnceLeft() can bring it back.
void MyCheckPoints::DestroyObj() {
    startSequence(closing());
}

void MyCheckPoints::armOnceLeft() {
    stopAllSequences(); // a closing still due would hide it again
    once = false;
    object().setActive(true);
    auto* volume = object().getComponent<physics::BoxCollider>();
    if (volume == nullptr) return;
    // Off while the player stands in it: switched on under the player, it would fire at once.
    volume->setEnabled(false);
    startSequence(armWhenLeft());
}

eng::Sequence MyCheckPoints::armWhenLeft() {
    // Not tested for null, because armOnceLeft() starts this sequence only after finding the
    // collider.
    auto* volume = object().getComponent<physics::BoxCollider>();
    for (;;) {
        const eng::SceneObject* player = world().findWithTag("Player");
        // Tested before the first wait, so a player already outside costs no extra frame. A
        // missing player counts as having left.
        if (player == nullptr || !standsIn(*player, object(), *volume)) break;
        co_await eng::nextFrame();
    }
    volume->setEnabled(true);
}

eng::Sequence MyCheckPoints::closing() {
    co_await eng::wait(kClosingSeconds);
    object().setActive(false);
    // Entry is allowed again, but the collider is still off from onTriggerEnter(); armWhenLeft()
    // switches it back on.
    once = false;
}
