#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Camera;
}

// Lights the outline of the tagged object at the centre of the view and shows the hint badge
// that tells what to do with it. At most one object is lit at a time.
class MyPlayerRaycastAction_ : public eng::Cloneable<MyPlayerRaycastAction_, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    float raycastDistance = 10.0f;
    std::vector<std::string> targetTags;

    void update() override;

    bool HasTargetTag(const eng::SceneObject& obj) const;
    void EnableOutline(eng::SceneObject& obj);
    void ResetOutline(eng::SceneObject* obj);
    void OnHit(std::string_view tag);

    eng::SceneObject* highlighted() const { return lastHitObject.get(); }

private:
    eng::Camera* mainCamera();

    eng::ObjectRef lastHitObject;
    eng::Ref<eng::Camera> cachedCamera;
};
