/*
 * Moves the items of a box onto shelf trays and closes the job when the box is empty. Each frame a
 * ray from the camera picks the aimed tray for the highlight and the prompt; a press casts the ray
 * again, reserves a free slot, starts the glide and hands the item to the shelf stock. The counter
 * is both the index of the next item and the number placed, and update compares it with the item
 * list to finish once. The slot lists and used-slot sets share the index of the tray list, so
 * setup must run before anything is placed.
 */
#include "game/stock/ShelfPlacement.h"

#include "game/flow/MyQuestManager.h"
#include "game/stock/StockPanels.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Interactable.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>

namespace {

constexpr std::string_view kDropTheBoxText = "Drop the empty box into trash box";
// The highlight objects' model: switched by name so that the game does not depend on the
// renderer's layer.
constexpr std::string_view kMeshRendererClass = "MeshRenderer";

// The per-tray lists are filled separately from the tray list and may be shorter, so an index past
// the end counts as no object.
eng::SceneObject* objectAt(const std::vector<eng::ObjectRef>& list, size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

void setMeshRendererEnabled(eng::SceneObject& object, bool enabled) {
    for (auto* component : object.components()) {
        if (component->classInfo().name() == kMeshRendererClass) component->setEnabled(enabled);
    }
}

void setBoxColliderEnabled(eng::SceneObject* object, bool enabled) {
    if (object == nullptr) return;
    if (auto* collider = object->getComponent<physics::BoxCollider>()) collider->setEnabled(enabled);
}

} // namespace

void ShelfPlacement::onEnable() {
    if (!placing_.setUp) setUp();
}

void ShelfPlacement::setUp() {
    placing_.setUp = true;
    for (const eng::ObjectRef& item : sodacans) {
        if (item) item->setActive(true);
    }
    auto& source = object().addComponent<audio::AudioSource>();
    source.clip = placeSound;
    placing_.audioSource = &source;
    // Both lists get an entry for each tray, even one that is missing or has no slot holder. Such
    // a tray keeps an empty slot list and therefore reads as full.
    placing_.trayChildren.assign(trays.size(), {});
    placing_.usedChildIndices.assign(trays.size(), {});
    for (size_t i = 0; i < trays.size(); ++i) {
        eng::SceneObject* tray = trays[i].get();
        if (tray == nullptr || tray->children().empty()) continue;
        for (eng::SceneObject* slot : tray->child(0)->children())
            placing_.trayChildren[i].emplace_back(slot);
    }
    mainCamera = eng::Camera::main(world());
}

void ShelfPlacement::update() {
    UpdateTrayMaterials(inHand() ? GetHitTray() : nullptr);
    // The last placement only raises the counter, and the finish follows here on a later pass,
    // possibly while that item is still gliding. A box with no items finishes on its first update.
    if (!placing_.completed && placing_.counter >= static_cast<int32_t>(sodacans.size())) completeOnce();
}

bool ShelfPlacement::inHand() const {
    // A box that waits outside, or lies where it was put down, offers no tray: a place prompt
    // for it would place nothing, since only the box in hand places.
    const auto* carried = object().getComponent<fpkit::Interactable>();
    return carried == nullptr || carried->isPickedUp();
}

int ShelfPlacement::trayIndexOf(const eng::SceneObject* tray) const {
    // Without this check a null tray would match a list entry whose object is gone and yield a
    // valid index.
    if (tray == nullptr) return -1;
    for (size_t i = 0; i < trays.size(); ++i) {
        if (trays[i].get() == tray) return static_cast<int>(i);
    }
    return -1;
}

eng::SceneObject* ShelfPlacement::GetHitTray() {
    eng::Camera* camera = mainCamera.get();
    physics::PhysicsWorld* physics = physics::PhysicsWorld::of(world());
    if (camera == nullptr || physics == nullptr) return nullptr;
    const eng::SceneObject& eye = camera->object();
    const auto hit =
        physics->raycast(eng::Ray{eye.position(), eye.forward()}, maxRaycastDistance, trayLayerMask);
    // The ray may hit an object that is not one of this box's trays, such as a wall; that counts
    // as aiming at nothing.
    if (!hit || trayIndexOf(hit->object) < 0) return nullptr;
    return hit->object;
}

void ShelfPlacement::UpdateTrayMaterials(eng::SceneObject* hitTray) {
    // All highlights go off before one goes on, so moving the aim from one tray to another needs
    // no memory of the previous tray.
    for (size_t i = 0; i < trays.size(); ++i) {
        eng::SceneObject* highlight = objectAt(trayColors, i);
        if (highlight == nullptr) continue;
        if (auto* outline = highlight->getComponent<outline::Outline>()) outline->setEnabled(false);
        setMeshRendererEnabled(*highlight, false);
    }
    if (hitTray == nullptr) {
        if (placeProducts) placeProducts->setActive(false);
        return;
    }
    for (size_t i = 0; i < trays.size(); ++i) {
        if (trays[i].get() != hitTray) continue;
        if (eng::SceneObject* highlight = objectAt(trayColors, i)) {
            if (auto* outline = highlight->getComponent<outline::Outline>()) outline->setEnabled(true);
            setMeshRendererEnabled(*highlight, true);
        }
        if (placeProducts) placeProducts->setActive(true);
    }
}

// Places one item per call. The checks come before any change to the counter, so a press with no
// tray in view or with a full tray uses up no item. With 6 items, the press at counter 5 places
// the last one and leaves the counter at 6, which blocks further presses.
void ShelfPlacement::PlaceNextSodacansOnTray() {
    if (placing_.counter >= static_cast<int32_t>(sodacans.size())) return;
    eng::SceneObject* tray = GetHitTray();
    const int trayIndex = trayIndexOf(tray);
    if (trayIndex < 0) return;
    const int slotIndex = GetRandomUnusedChildIndex(trayIndex);
    if (slotIndex < 0) {
        if (noMorespace) noMorespace->setActive(true);
        return;
    }
    eng::SceneObject* slot = placing_.trayChildren[trayIndex][slotIndex].get();
    // The slot's position is local to the slot holder. If the slot object is gone, the item lands
    // at the holder's origin.
    const eng::Vec3 slotPosition = slot != nullptr ? slot->localPosition() : eng::Vec3(0.0f);
    const eng::ObjectRef item = sodacans[placing_.counter];
    startSequence(MoveSodacanToTray(item, tray, slotPosition));
    // The item joins the stock list without waiting for the glide to end, so the list follows the
    // placing order.
    addToShelf(item);
    ++placing_.counter;
    if (audio::AudioSource* source = placing_.audioSource.get(); source != nullptr && placeSound)
        source->play();
    UpdateIcecreamPriceObjects(trayIndex);
}

// Collects the free slots of the tray, draws one and marks it used at once, so the next press
// cannot get the same slot while the item is still moving. With 4 slots and 0 and 2 used, the free
// list is 1 and 3, and a draw of 1 returns slot 3. Returns -1 for a bad index or a full tray.
int ShelfPlacement::GetRandomUnusedChildIndex(int trayIndex) {
    if (trayIndex < 0 || trayIndex >= static_cast<int>(placing_.trayChildren.size())) return -1;
    const std::set<int>& used = placing_.usedChildIndices[trayIndex];
    std::vector<int> free;
    free.reserve(placing_.trayChildren[trayIndex].size());
    for (int i = 0; i < static_cast<int>(placing_.trayChildren[trayIndex].size()); ++i) {
        if (used.count(i) == 0) free.push_back(i);
    }
    if (free.empty()) return -1;
    const int chosen = free[static_cast<size_t>(world().random().range(0, static_cast<int>(free.size())))];
    placing_.usedChildIndices[trayIndex].insert(chosen);
    return chosen;
}

// The arguments are taken by value because the sequence outlives the call that starts it. They are
// handles, since the item can be destroyed between two frames.
eng::Sequence ShelfPlacement::MoveSodacanToTray(eng::ObjectRef item, eng::ObjectRef tray,
                                                eng::Vec3 targetPosition) {
    eng::SceneObject* moving = item.get();
    eng::SceneObject* trayObject = tray.get();
    if (moving == nullptr || trayObject == nullptr || trayObject->children().empty()) co_return;
    eng::SceneObject* slotHolder = trayObject->child(0);

    const eng::Vec3 start = moving->position();
    const eng::Quat startRotation = moving->rotation();
    const eng::Vec3 scale = moving->localScale();
    // The item keeps its local scale numbers under its new parent.
    moving->setParent(slotHolder, true);
    // Writes the earlier pose back after the change of parent, so the glide starts where the item
    // was.
    moving->setPositionAndRotation(start, startRotation);
    moving->setLocalScale(scale);
    // The target is turned into a world position once, so the glide heads for where the holder
    // stood at the start.
    const eng::Vec3 end = slotHolder->transformPoint(targetPosition);
    const eng::Quat landed = eng::quatFromEuler(kind_->landedEuler);

    float elapsed = 0.0f;
    // With a duration of 1.0 and frames of 0.3 the item is set at 0, 0.3, 0.6 and 0.9 of the way,
    // and the line after the loop puts it exactly on the slot. A duration of zero skips the loop,
    // and with it the division, and lands the item at once.
    while (elapsed < moveDuration) {
        // Looked up again after each wait; the pointer from the previous frame may no longer be
        // valid.
        moving = item.get();
        if (moving == nullptr) co_return;
        const float t = std::clamp(elapsed / moveDuration, 0.0f, 1.0f);
        moving->setPositionAndRotation(start + (end - start) * t, landed);
        moving->setLocalScale(scale);
        elapsed += world().time().deltaTime;
        co_await eng::nextFrame();
    }
    if ((moving = item.get()) != nullptr) moving->setPositionAndRotation(end, landed);
}

void ShelfPlacement::UpdateIcecreamPriceObjects(int trayIndex) {
    // A tray without a price object of its own is simply passed over.
    if (trayIndex < 0 || trayIndex >= static_cast<int>(icecreamPriceObjects.size())) return;
    eng::SceneObject* price = icecreamPriceObjects[trayIndex].get();
    if (price != nullptr && !price->activeSelf()) price->setActive(true);
}

void ShelfPlacement::completeOnce() {
    for (const eng::ObjectRef& tray : trays)
        setBoxColliderEnabled(tray.get(), false);
    for (const eng::ObjectRef& highlight : trayColors)
        setBoxColliderEnabled(highlight.get(), false);
    for (const eng::ObjectRef& arrow : icecreamArrowIndicators) {
        if (arrow) arrow->setActive(false);
    }
    if (eng::SceneObject* trash = trashBox.get()) {
        if (eng::SceneObject* indicator = trash->child(0)) indicator->setActive(true);
        if (auto* collider = trash->getComponent<physics::MeshCollider>()) collider->setEnabled(true);
    }
    if (StockPanels* manager = StockPanels::current()) {
        if (manager->Mission_panel) manager->Mission_panel->setActive(true);
    }
    if (MyQuestManager* quest = Quest.get()) {
        quest->UpdateQuest(std::string(kDropTheBoxText));
        quest->currentQuestPosition = trashBox;
    }
    kind_->writeStockingMarkers(settings::store());
    // After the marker: a kill between the two writes gives the box back rather than losing it.
    ordered_boxes::setState(kind_->box, ordered_boxes::State::OnShelves);
    // Stops update from running the finish again on the next frame.
    placing_.completed = true;
}
