#pragma once

namespace eng {

// Behaviours that are one per scene keep a static pointer to the live one. Each takes it when
// it is created; when it is destroyed it clears the pointer only if the pointer is still its
// own: a newer one may have taken it meanwhile.
template <class T> void claimInstance(T*& instance, T* self) {
    instance = self;
}

template <class T> void releaseInstance(T*& instance, const T* self) {
    if (instance == self) instance = nullptr;
}

} // namespace eng
