#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

#include <span>
#include <string_view>

namespace eng {
class Camera;
}

// Turns a tap on one of the shop's tagged objects into a message by name sent to that object.
// A tap only counts on an object whose outline is lit, that is one the player is looking at.
class MyTouchHandler : public eng::Cloneable<MyTouchHandler, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    // The message a tap sends, by the tag of the tapped object.
    struct TapMessage {
        std::string_view tag;
        std::string_view message;
        bool received; // whether a behaviour of the shop has an operation of that name
    };
    // Every tag a tap answers, with its message, in the order the tags are tried.
    static std::span<const TapMessage> tapMessages();

    eng::Ref<eng::Camera> camera;
    float maxRaycastDistance = 100.0f;

    void start() override;
    void update() override;

private:
    void processScreenPosition(eng::Vec2 screenPosition);
};
