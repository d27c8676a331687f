#pragma once

#include <memory>
#include <vector>

// Reading a unit's entry of an ad table without trusting the index.

template <class Ad> bool adHeldAt(const std::vector<std::shared_ptr<Ad>>& table, int index) {
    return index >= 0 && static_cast<size_t>(index) < table.size() &&
           table[static_cast<size_t>(index)] != nullptr;
}

template <class Ad> bool adReadyAt(const std::vector<std::shared_ptr<Ad>>& table, int index) {
    return adHeldAt(table, index) && table[static_cast<size_t>(index)]->canShowAd();
}
