/*
 * Hands out slots from one growing table and reuses freed ones, the last freed first. Ids stay
 * distinct because removal raises the slot's generation.
 */
#include "platform/engine/ObjectId.h"

namespace eng {

namespace {
std::vector<uint32_t>& freeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
size_t& liveObjects() {
    static size_t count = 0;
    return count;
}
} // namespace

std::vector<ObjectRegistry::Slot>& ObjectRegistry::slots() {
    static std::vector<Slot> table(1); // slot 0 stays empty: index 0 means "none"
    return table;
}

ObjectId ObjectRegistry::add(SceneObject* object) {
    auto& table = slots();
    uint32_t index;
    if (!freeSlots().empty()) {
        index = freeSlots().back();
        freeSlots().pop_back();
    } else {
        index = static_cast<uint32_t>(table.size());
        table.emplace_back();
    }
    Slot& slot = table[index];
    slot.object = object;
    ++liveObjects();
    return ObjectId{index, slot.generation};
}

void ObjectRegistry::remove(ObjectId id) {
    // A stale or repeated removal stops here; otherwise the slot would enter the free list twice
    // and go to two objects.
    if (resolve(id) == nullptr) return;
    Slot& slot = slots()[id.index];
    slot.object = nullptr;
    // After {5, 0} is removed, the next object in slot 5 gets {5, 1}.
    ++slot.generation;
    freeSlots().push_back(id.index);
    --liveObjects();
}

size_t ObjectRegistry::liveCount() {
    return liveObjects();
}

} // namespace eng
