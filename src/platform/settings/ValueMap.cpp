/*
 * Stores settings by key; the map's transparent comparator lets lookups take a string_view, so a
 * std::string is built only for a new key.
 */
#include "platform/settings/ValueMap.h"

#include <utility>

namespace settings {

const Value* ValueMap::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void ValueMap::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

// Erasing an absent key does nothing.
void ValueMap::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

} // namespace settings
