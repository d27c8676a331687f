#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class SceneObject;

// Identifies a scene object across its life: slot index (0 means none) plus a generation that
// changes when the slot is reused, so a stale id never resolves to a newer object.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Process-wide table from ids to live objects. The engine is single-threaded, so one table
// serves every world (tests create several).
class ObjectRegistry {
public:
    static ObjectId add(SceneObject* object);
    static void remove(ObjectId id);
    static SceneObject* resolve(ObjectId id) {
        if (id.index == 0 || id.index >= slots().size()) return nullptr;
        const Slot& slot = slots()[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static size_t liveCount();

private:
    struct Slot {
        SceneObject* object = nullptr;
        uint32_t generation = 0;
    };
    static std::vector<Slot>& slots();
};

} // namespace eng
