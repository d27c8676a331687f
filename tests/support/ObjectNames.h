#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <string>
#include <vector>

namespace testsupport {

// The names of the objects in `list`, one after the other ("ABC" for A, B and C); "-" stands for
// a reference whose object is gone.
inline std::string names(const std::vector<eng::ObjectRef>& list) {
    std::string result;
    for (const eng::ObjectRef& entry : list)
        result += entry ? entry->name() : std::string("-");
    return result;
}

} // namespace testsupport
