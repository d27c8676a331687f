#include "game/flow/TrashDropHandler.h"
#include "game/Show.h"

#include "game/flow/MyCheckPoints.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/MyUiTypeWritter.h"
#include "game/flow/PrefsKeys.h"
#include "game/interaction/MyPickorderboxpanel.h"
#include "game/stock/MyOrderProducts.h"
#include "game/stock/OrderedBoxes.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Interactable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/settings/SettingsStore.h"

namespace {

constexpr float kDestroyAfterLastBoxSeconds = 0.2f;

using game::show;

// Null entries and objects without a box collider are passed over, so a list may have gaps.
void enableBoxColliders(const std::vector<eng::ObjectRef>& objects) {
    for (const eng::ObjectRef& object : objects) {
        if (!object) continue;
        if (auto* collider = object->getComponent<physics::BoxCollider>()) collider->setEnabled(true);
    }
}

// Points the quest at the first entry only; an empty list leaves the earlier target in place.
void setTarget(MySuperMarketGameManager& manager, const std::vector<eng::ObjectRef>& list) {
    MyQuestManager* quest = manager.Quest.get();
    if (quest != nullptr && !list.empty()) quest->currentQuestPosition = list.front();
}

void runTypewriter(MySuperMarketGameManager& manager) {
    if (MyUiTypeWritter* typewriter = manager.myUiTypeWritter.get()) typewriter->Start();
}

} // namespace

const eng::ClassInfo& TrashDropHandler::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<TrashDropHandler>("TrashDropHandler")
            .field<&TrashDropHandler::mySuperMarketGameManager>("mySuperMarketGameManager");
    return info;
}

void TrashDropHandler::onTriggerEnter(eng::Component& other) {
    eng::SceneObject& trashBox = other.object();
    if (!trashBox.compareTag("Trashbox")) return;
    MySuperMarketGameManager* manager = mySuperMarketGameManager.get();
    if (manager == nullptr) return;

    settings::SettingsStore& store = settings::store();
    // A marker can outlive its box: a box emptied before a kill or a quit comes back whole and
    // waits outside, and until it is emptied again its kind is not on the shelves.
    const bool sodaAndMilkEmptied = store.getString(prefs::kPro) == prefs::kSodaBoxEmptied &&
                                    store.getString(prefs::kPro_) == prefs::kMilkBoxEmptied &&
                                    !ordered_boxes::waitsOutside(ordered_boxes::Kind::Sodacan) &&
                                    !ordered_boxes::waitsOutside(ordered_boxes::Kind::Milk);
    if (sodaAndMilkEmptied) {
        show(manager->Congrats_panel, true);
        throwAway(trashBox);
        finishSodaAndMilk(*manager);
        eng::Log::write("complete");
        // The short delay applies only when soda and milk are both done; the other path destroys
        // the box without one.
        world().destroy(&object(), kDestroyAfterLastBoxSeconds);
        return;
    }
    // Example: with soda emptied, milk not, and no crackers marker, this is false and the player
    // is sent outside for another box.
    const bool crackerzEmptied = store.getString(prefs::kProduct) == prefs::kCrackerzBoxEmptied;
    throwAway(trashBox);
    show(manager->Mission_panel, true);
    askForNextStep(*manager, crackerzEmptied);
    world().destroy(&object());
}

// The box is no longer carried, the trash box goes quiet and the box's pick panel goes.
void TrashDropHandler::throwAway(eng::SceneObject& trashBox) {
    if (auto* carried = object().getComponent<fpkit::Interactable>()) carried->clearPickedUp();
    // Nothing in this handler switches the collider or the first child back on, so the trash box
    // stays out of use until other code does.
    if (auto* collider = trashBox.getComponent<physics::MeshCollider>()) collider->setEnabled(false);
    if (eng::SceneObject* indicator = trashBox.child(0)) indicator->setActive(false);
    if (auto* panel = object().getComponent<MyPickorderboxpanel>()) show(panel->Pick_product_panel, false);
}

// Both the soda and the milk box are on the shelves: on to the prices of both.
void TrashDropHandler::finishSodaAndMilk(MySuperMarketGameManager& manager) {
    enableBoxColliders(manager.Price_badges);
    setTarget(manager, manager.Price_badges);
    show(manager.Cans_destination, true);
    show(manager.Milks_destination, true);
}

void TrashDropHandler::askForNextStep(MySuperMarketGameManager& manager, bool crackerzEmptied) {
    MyQuestManager* quest = manager.Quest.get();
    if (crackerzEmptied) {
        show(manager.Crackerz_destination, true);
        if (quest != nullptr)
            quest->UpdateQuest("Now you have to set the Crackerz products price on Crackerz Rack");
        setTarget(manager, manager.CrackerzPrice_badges);
        runTypewriter(manager);
        enableBoxColliders(manager.CrackerzPrice_badges);
        return;
    }
    // The next box is the one that waits; with none waiting and an order still to make (the soda
    // box emptied before the milk was ordered), the laptop comes first.
    const MyOrderProducts* order = world().findComponent<MyOrderProducts>();
    const eng::ObjectRef next = order != nullptr ? order->waitingBox(&object()) : eng::ObjectRef();
    if (!next && order != nullptr && order->canOrder()) {
        if (quest != nullptr) {
            quest->UpdateQuest(
                "There is a list of various items in the laptop for ordering,Go and order them");
            quest->currentQuestPosition = manager.Screen_destination;
        }
        if (eng::SceneObject* spot = manager.Screen_destination.get()) {
            if (auto* checkpoint = spot->getComponent<MyCheckPoints>()) checkpoint->armOnceLeft();
        }
        runTypewriter(manager);
        return;
    }
    if (quest != nullptr) {
        quest->UpdateQuest("Now you have to pick the products box from outside the shop");
        if (next) quest->currentQuestPosition = next;
    }
    runTypewriter(manager);
}
