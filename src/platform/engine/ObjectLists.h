#pragma once

#include "platform/engine/ListView.h"

#include <memory>

namespace eng {

class Component;
class SceneObject;

// An object's children (or a world's roots) and its components, as mutable or const pointers.
using ObjectList = ListView<SceneObject, SceneObject*>;
using ConstObjectList = ListView<const SceneObject, SceneObject*>;
using ComponentList = ListView<Component, std::unique_ptr<Component>>;
using ConstComponentList = ListView<const Component, std::unique_ptr<Component>>;

} // namespace eng
