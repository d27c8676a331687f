/*
 * Counts runs of an operation that can be bound by name and, when a journal is set, notes each run
 * there, so a test can see that a call arrived and in what order.
 */
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/SceneObject.h"

#include <string>
#include <vector>

// A behaviour whose operations scenes can bind to widget events by name.
class Counter : public eng::Cloneable<Counter, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    std::vector<std::string>* journal = nullptr;
    int hits = 0;

    void Hit() {
        ++hits;
        if (journal != nullptr) journal->push_back("persistent:" + object().name());
    }
};

inline const eng::ClassInfo& Counter::staticClassInfo() {
    // "Hit" is the string a binding must give to reach the method, together with the class name
    // "Counter".
    static const eng::ClassInfo info = eng::ClassInfo::of<Counter>("Counter").operation<&Counter::Hit>("Hit");
    return info;
}
