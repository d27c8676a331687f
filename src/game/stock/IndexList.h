#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A list of shelf indices handed around by reference: a shelf holder's result of its latest
// take, which the customers that took keep and share with it.
using IndexList = std::vector<int32_t>;
using SharedIndexList = std::shared_ptr<IndexList>;

// A fresh, empty list with room for one take (two or three items), so that takes never
// allocate.
inline SharedIndexList makeIndexList() {
    auto list = std::make_shared<IndexList>();
    list->reserve(4);
    return list;
}

// A list that its owner starts with: every owner, copies included, gets a fresh one (a copy
// that shared the original's would see that owner's takes).
struct OwnIndexList : SharedIndexList {
    OwnIndexList() : SharedIndexList(makeIndexList()) {}
    using SharedIndexList::operator=;
};
