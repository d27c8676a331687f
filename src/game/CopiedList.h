#pragma once

#include <algorithm>
#include <vector>

namespace game {

// The game's customer lists change by being replaced with a changed copy, never in place:
// whoever took a copy of the old list keeps what it held, and the field always gets fresh
// storage.

// Replaces `list` with a copy that has `item` added at the end.
template <class T> void appendByCopy(std::vector<T>& list, const T& item) {
    std::vector<T> longer;
    longer.reserve(list.size() + 1);
    longer.insert(longer.end(), list.begin(), list.end());
    longer.push_back(item);
    list = std::move(longer);
}

// Replaces `list` with a copy that has `item` added in front.
template <class T> void prependByCopy(std::vector<T>& list, const T& item) {
    std::vector<T> longer;
    longer.reserve(list.size() + 1);
    longer.push_back(item);
    longer.insert(longer.end(), list.begin(), list.end());
    list = std::move(longer);
}

// Replaces `list` with a copy that lacks its first entry equal to `item`. An absent item
// leaves the list as it is, storage and all; returns whether the item was there.
template <class T> bool removeByCopy(std::vector<T>& list, const T& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    std::vector<T> shorter;
    shorter.reserve(list.size() - 1);
    shorter.insert(shorter.end(), list.begin(), found);
    shorter.insert(shorter.end(), found + 1, list.end());
    list = std::move(shorter);
    return true;
}

} // namespace game
