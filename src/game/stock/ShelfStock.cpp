/*
 * Works on a kind's shelf list: customers take items by hiding them, and a restock shows one
 * hidden item again for coins. Items stay in the list throughout, so an index keeps its meaning,
 * and being active is what marks an item as in stock.
 */
#include "game/stock/ShelfStock.h"
#include "game/Show.h"

#include "game/flow/PrefsKeys.h"
#include "game/stock/StockPanels.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/settings/SettingsStore.h"

namespace stock {

namespace {

// The smallest and one past the largest number of items one take hides.
constexpr int kTakeMin = 2;
constexpr int kTakeEndExclusive = 4;

using game::show;

} // namespace

SharedIndexList takeNext(ShelfView shelf, eng::Random& random) {
    if (!shelf.taken) shelf.taken = makeIndexList();
    IndexList& taken = *shelf.taken;
    // The same list object is reused, so anyone still holding the previous result sees it emptied
    // and refilled here.
    taken.clear();
    const auto size = static_cast<int32_t>(shelf.racks.size());
    if (shelf.cursor >= size) return shelf.taken;
    const int count = random.range(kTakeMin, kTakeEndExclusive);
    for (int draw = 0; draw < count; ++draw) {
        // A take can come up short: with 5 items, the cursor at 3 and a draw of 3, it hides items
        // 3 and 4 and stops. The next take returns an empty list.
        if (shelf.cursor >= size) break;
        eng::SceneObject* item = shelf.racks[static_cast<size_t>(shelf.cursor)].get();
        // A destroyed item takes nothing, and the cursor does not pass it.
        if (item == nullptr) continue;
        item->setActive(false);
        taken.push_back(shelf.cursor);
        ++shelf.cursor;
    }
    return shelf.taken;
}

void restockOne(ShelfView shelf, const ShelfKind& kind) {
    StockPanels* manager = StockPanels::current();
    eng::SceneObject* hidden = nullptr;
    for (const eng::ObjectRef& entry : shelf.racks) {
        eng::SceneObject* item = entry.get();
        if (item != nullptr && !item->activeSelf()) {
            hidden = item;
            break;
        }
    }
    // Checked before the coins, so a full shelf costs nothing.
    if (hidden == nullptr) {
        if (manager != nullptr) show(manager->Nomorespace);
        return;
    }
    settings::SettingsStore& store = settings::store();
    const float balance = store.getFloat(prefs::kTotalCurrency);
    // A balance equal to the cost is enough and leaves zero.
    if (balance >= kind.restockCost) {
        store.setFloat(prefs::kTotalCurrency, balance - kind.restockCost);
        if (manager != nullptr) manager->UpdateCoins();
        hidden->setActive(true);
        if (manager != nullptr) show(manager->Product_added);
    } else if (manager != nullptr) {
        show(manager->Lowcoins);
    }
}

bool showsStock(const std::vector<eng::ObjectRef>& racks) {
    for (const eng::ObjectRef& entry : racks) {
        if (const eng::SceneObject* item = entry.get(); item != nullptr && item->activeSelf()) return true;
    }
    return false;
}

} // namespace stock
