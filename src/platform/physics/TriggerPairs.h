#pragma once

// The set of trigger pairs that overlap, kept from one physics step to the next, and the pairs
// that begin to overlap in a step. Internal to the physics layer.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace physics::detail {

class TriggerPairs {
public:
    TriggerPairs() {
        overlapping_.reserve(kInitialCapacity);
        found_.reserve(kInitialCapacity);
    }

    // One step: begin, report every overlapping pair (in any order, repeats allowed), then end.
    void begin() { found_.clear(); }
    void report(uint32_t a, uint32_t b) { found_.push_back(key(a, b)); }
    // Calls enter(a, b) for every reported pair that was not overlapping before and for which
    // moved(a) or moved(b) holds. Every reported pair is overlapping afterwards, the others
    // are not.
    template <class Moved, class Enter> void end(Moved&& moved, Enter&& enter) {
        std::sort(found_.begin(), found_.end());
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
        auto before = overlapping_.begin();
        for (uint64_t pair : found_) {
            while (before != overlapping_.end() && *before < pair)
                ++before;
            if (before != overlapping_.end() && *before == pair) continue;
            const auto a = static_cast<uint32_t>(pair >> 32);
            const auto b = static_cast<uint32_t>(pair & 0xFFFFFFFFu);
            if (moved(a) || moved(b)) enter(a, b);
        }
        overlapping_.swap(found_);
    }

    // Drops every pair with `slot` (its collider was disabled or destroyed).
    void forget(uint32_t slot) {
        std::erase_if(overlapping_, [slot](uint64_t pair) {
            return static_cast<uint32_t>(pair >> 32) == slot ||
                   static_cast<uint32_t>(pair & 0xFFFFFFFFu) == slot;
        });
    }

    bool overlapping(uint32_t a, uint32_t b) const {
        return std::binary_search(overlapping_.begin(), overlapping_.end(), key(a, b));
    }
    size_t size() const { return overlapping_.size(); }

private:
    static constexpr size_t kInitialCapacity = 64;

    static uint64_t key(uint32_t a, uint32_t b) {
        if (b < a) std::swap(a, b);
        return (static_cast<uint64_t>(a) << 32) | b;
    }

    std::vector<uint64_t> overlapping_; // sorted
    std::vector<uint64_t> found_;
};

} // namespace physics::detail
