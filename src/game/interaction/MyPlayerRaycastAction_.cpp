/*
 * Casts a ray from the main camera on each update and lights the outline of the tagged object it
 * meets, together with the hint for that object's tag. update compares the hit with lastHitObject,
 * so outlines and hints change when the look moves, not on every frame. Leaving an object goes
 * through ResetOutline, which also hides the hints, and entering one goes through EnableOutline to
 * OnHit. The hint objects belong to the game manager, and the emptied-box markers come from the
 * settings store.
 */
#include "game/interaction/MyPlayerRaycastAction_.h"
#include "game/Show.h"

#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/outline/Outline.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/SettingsStore.h"

#include <array>

namespace {

constexpr std::string_view kMainCameraTag = "MainCamera";

enum class Hint { Tap, OpenDoor, DropWhenEmptied };

struct TagHint {
    std::string_view tag;
    Hint hint;
};

// What a look at a tagged object offers; every other tag hides the drop and tap hints.
constexpr std::array<TagHint, 6> kHints{{
    {"Sodapriceset", Hint::Tap},
    {"Milkpriceset", Hint::Tap},
    {"Crackerzpriceset", Hint::Tap},
    {"Shopclosedbadge", Hint::Tap},
    {"Shopdoors", Hint::OpenDoor},
    {"Trashbox", Hint::DropWhenEmptied},
}};

using game::show;

// Some box has been emptied onto the shelves, so the trash box takes it.
bool someBoxEmptied() {
    // One marker is enough here, whereas TrashDropHandler wants soda and milk both before it
    // congratulates.
    const settings::SettingsStore& store = settings::store();
    return store.getString(prefs::kPro) == prefs::kSodaBoxEmptied ||
           store.getString(prefs::kPro_) == prefs::kMilkBoxEmptied ||
           store.getString(prefs::kProduct) == prefs::kCrackerzBoxEmptied;
}

} // namespace

const eng::ClassInfo& MyPlayerRaycastAction_::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<MyPlayerRaycastAction_>("MyPlayerRaycastAction_")
                                           .field<&MyPlayerRaycastAction_::lastHitObject>("lastHitObject");
    return info;
}

eng::Camera* MyPlayerRaycastAction_::mainCamera() {
    // Finding the camera walks the scene; keep it while it is still the live main camera.
    eng::Camera* camera = cachedCamera.get();
    if (camera != nullptr && camera->object().activeInHierarchy() &&
        camera->object().compareTag(kMainCameraTag))
        return camera;
    // A cached camera that is gone, hidden or retagged is looked up again; a null result is stored
    // too and leads to a new search on the next update.
    camera = eng::Camera::main(world());
    cachedCamera = camera;
    return camera;
}

void MyPlayerRaycastAction_::update() {
    eng::SceneObject* hitObject = nullptr;
    physics::PhysicsWorld* physics = physics::PhysicsWorld::of(world());
    if (const eng::Camera* camera = mainCamera(); camera != nullptr && physics != nullptr) {
        const eng::SceneObject& eye = camera->object();
        if (const auto hit = physics->raycast(eng::Ray{eye.position(), eye.forward()}, raycastDistance))
            hitObject = hit->object;
    }
    if (hitObject != nullptr && HasTargetTag(*hitObject)) {
        if (lastHitObject.get() != hitObject) {
            // The old object is reset first because ResetOutline hides all three hints: going from
            // the doors to a price badge in the other order would show the tap hint and hide it at
            // once.
            ResetOutline(lastHitObject.get());
            EnableOutline(*hitObject);
            lastHitObject = hitObject;
        }
        return;
    }
    if (lastHitObject) {
        ResetOutline(lastHitObject.get());
        lastHitObject = nullptr;
    }
}

// A tag in kHints shows its hint only if targetTags lists it too, as update drops other objects
// before OnHit.
bool MyPlayerRaycastAction_::HasTargetTag(const eng::SceneObject& obj) const {
    for (const std::string& tag : targetTags) {
        if (obj.compareTag(tag)) return true;
    }
    return false;
}

void MyPlayerRaycastAction_::EnableOutline(eng::SceneObject& obj) {
    auto* outline = obj.getComponent<outline::Outline>();
    // Without an outline there is no hint either, though update still remembers the object.
    if (outline == nullptr) return;
    outline->setEnabled(true);
    OnHit(obj.tag());
}

void MyPlayerRaycastAction_::ResetOutline(eng::SceneObject* obj) {
    if (obj == nullptr) return;
    auto* outline = obj->getComponent<outline::Outline>();
    if (outline == nullptr) return;
    outline->setEnabled(false);
    if (MySuperMarketGameManager* manager = MySuperMarketGameManager::ins) {
        show(manager->Dropbox, false);
        show(manager->Opendoor, false);
        show(manager->Tap_badge, false);
    }
}

void MyPlayerRaycastAction_::OnHit(std::string_view tag) {
    MySuperMarketGameManager* manager = MySuperMarketGameManager::ins;
    if (manager == nullptr) return;
    for (const TagHint& entry : kHints) {
        if (entry.tag != tag) continue;
        switch (entry.hint) {
        case Hint::Tap:
            show(manager->Tap_badge, true);
            break;
        case Hint::OpenDoor:
            show(manager->Opendoor, true);
            break;
        case Hint::DropWhenEmptied:
            // Decided once, when the look begins: a marker set while the player keeps looking at
            // the trash box counts only from the next look.
            if (someBoxEmptied()) show(manager->Dropbox, true);
            break;
        }
        return;
    }
    show(manager->Dropbox, false);
    show(manager->Tap_badge, false);
}
