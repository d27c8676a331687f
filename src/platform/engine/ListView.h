#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

namespace eng {

// A read-only look at a list the engine owns (an object's children or components, the roots),
// handing its elements out as `T*`: a const owner hands out `const T*`. It reads the list at
// every call, so an index loop sees elements added meanwhile; its iterators become invalid
// when the list's do. Nothing is copied.
template <class T, class Element> class ListView {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T*;

        Iterator() = default;
        explicit Iterator(typename std::vector<Element>::const_iterator at) : at_(at) {}
        T* operator*() const { return std::to_address(*at_); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        typename std::vector<Element>::const_iterator at_;
    };

    explicit ListView(const std::vector<Element>& list) : list_(&list) {}
    // A view that hands out mutable pointers serves where const ones are asked for.
    template <class Mutable>
    requires std::is_convertible_v<Mutable*, T*> ListView(const ListView<Mutable, Element>& other)
        : list_(other.list_) {}

    size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    T* operator[](size_t index) const { return std::to_address((*list_)[index]); }
    Iterator begin() const { return Iterator(list_->begin()); }
    Iterator end() const { return Iterator(list_->end()); }

private:
    template <class, class> friend class ListView;

    const std::vector<Element>* list_;
};

} // namespace eng
