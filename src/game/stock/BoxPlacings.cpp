/*
 * Describes each kind of box as constant data and builds three thin classes on the shared
 * placement code from it. A kind carries the class name, the box kind, the rotation of the items
 * and a function that stores the marker of an emptied box. The constructors hand that data to the
 * base, and each class adds just its shelf holder and the step that passes an item on to it.
 */
#include "game/stock/BoxPlacings.h"

#include "game/flow/MyQuestManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/stock/RackHolders.h"
#include "platform/engine/Camera.h"
#include "platform/settings/SettingsStore.h"

namespace {

// The differences between the kinds: how the items lie on the tray, and the stocking marker
// an emptied box leaves behind.
const PlacementKind kSodaBox{
    "MySodaCanPlacing",
    ordered_boxes::Kind::Sodacan,
    {-90.0f, 0.0f, 180.0f},
    [](settings::SettingsStore& store) { store.setString(prefs::kPro, prefs::kSodaBoxEmptied); }};
const PlacementKind kMilkBox{
    "MilkboxPlacing", ordered_boxes::Kind::Milk, {0.0f, -180.0f, 0.0f}, [](settings::SettingsStore& store) {
        // Milk keeps its marker under kPro_, a different key from the kPro that the soda and
        // crackers boxes both write.
        store.setString(prefs::kPro_, prefs::kMilkBoxEmptied);
    }};
// The crackers box also overwrites the soda marker, so that its own drop into the trash box is
// not taken for the end of the soda and milk stocking.
const PlacementKind kCrackerzBox{"MyCrackerzboxPlacing",
                                 ordered_boxes::Kind::Crackerz,
                                 {-90.0f, 0.0f, -90.0f},
                                 [](settings::SettingsStore& store) {
                                     store.setString(prefs::kProduct, prefs::kCrackerzBoxEmptied);
                                     store.setString(prefs::kPro, prefs::kSodaMarkerAfterCrackerz);
                                 }};

} // namespace

MySodaCanPlacing::MySodaCanPlacing() : Cloneable(kSodaBox) {}
MilkboxPlacing::MilkboxPlacing() : Cloneable(kMilkBox) {}
MyCrackerzboxPlacing::MyCrackerzboxPlacing() : Cloneable(kCrackerzBox) {}

// Without a holder the item is not added to any shelf stock, and the caller gets no sign of it.
// The two overrides below behave the same way.
void MySodaCanPlacing::addToShelf(eng::ObjectRef item) {
    if (MySodaCanRackHolder* holder = mySodaCanRackHolder.get()) holder->AddIcecream(item);
}
void MilkboxPlacing::addToShelf(eng::ObjectRef item) {
    if (MilkRackHolder* holder = milkRackHolder.get()) holder->AddIcecream(item);
}
void MyCrackerzboxPlacing::addToShelf(eng::ObjectRef item) {
    if (MyCrackerzRackHolder* holder = myCrackerzRackHolder.get()) holder->AddIcecream(item);
}

// Starts from the entries shared by the boxes and adds the one field that is particular to this
// class. The name comes from the same PlacementKind that the constructor uses, so the two cannot
// drift apart.
const eng::ClassInfo& MySodaCanPlacing::staticClassInfo() {
    static const eng::ClassInfo info =
        sharedClassInfo(eng::ClassInfo::of<MySodaCanPlacing>(kSodaBox.className))
            .field<&MySodaCanPlacing::mySodaCanRackHolder>("mySodaCanRackHolder");
    return info;
}
const eng::ClassInfo& MilkboxPlacing::staticClassInfo() {
    static const eng::ClassInfo info = sharedClassInfo(eng::ClassInfo::of<MilkboxPlacing>(kMilkBox.className))
                                           .field<&MilkboxPlacing::milkRackHolder>("milkRackHolder");
    return info;
}
const eng::ClassInfo& MyCrackerzboxPlacing::staticClassInfo() {
    static const eng::ClassInfo info =
        sharedClassInfo(eng::ClassInfo::of<MyCrackerzboxPlacing>(kCrackerzBox.className))
            .field<&MyCrackerzboxPlacing::myCrackerzRackHolder>("myCrackerzRackHolder");
    return info;
}
