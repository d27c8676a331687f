#include "platform/render/Pose.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace render {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kStepsPerSecond = 1.8f; // a walking cycle: two steps

float swing(float time) {
    return std::sin(time * kTwoPi * kStepsPerSecond * 0.5f);
}

// Rises from 0 to 1 over `seconds` and stays there.
float ease(float time, float seconds) {
    const float t = glm::clamp(time / seconds, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Degrees to turn a limb forward (arms reach to +z when positive) about its shoulder or hip.
float limbAngle(visual::Limb limb, std::string_view state, float time) {
    using visual::Limb;
    const bool left = limb == Limb::LeftArm || limb == Limb::LeftLeg;
    const bool arm = limb == Limb::LeftArm || limb == Limb::RightArm;
    const bool leg = limb == Limb::LeftLeg || limb == Limb::RightLeg;
    if (state == "walk") {
        // Legs swing opposite each other, each arm opposite its leg.
        const float s = swing(time) * (left ? 1.0f : -1.0f);
        if (leg) return 28.0f * s;
        if (arm) return -24.0f * s;
    } else if (state == "idle") {
        if (arm) return 3.0f * std::sin(time * 1.6f + (left ? 0.0f : 1.3f));
    } else if (state == "pickitem") {
        // The right hand reaches up to the shelf and comes back, over and over.
        if (limb == Limb::RightArm) return 40.0f + 75.0f * (0.5f - 0.5f * std::cos(time * kTwoPi * 0.6f));
        if (limb == Limb::LeftArm) return 10.0f;
    } else if (state == "paycash") {
        // The right hand is held out with the cash, the left rests.
        if (limb == Limb::RightArm) return 80.0f * ease(time, 0.4f) + 4.0f * std::sin(time * 3.0f);
        if (limb == Limb::LeftArm) return 8.0f;
    }
    return 0.0f;
}

} // namespace

eng::Mat4 bodyPose(std::string_view state, float time) {
    eng::Mat4 pose(1.0f);
    if (state == "walk") {
        const float bob = 0.035f * std::abs(std::sin(time * kTwoPi * kStepsPerSecond * 0.5f));
        const float sway = 3.0f * swing(time);
        pose = glm::translate(pose, {0.0f, bob, 0.0f});
        pose = glm::rotate(pose, glm::radians(sway), eng::Vec3(0.0f, 0.0f, 1.0f));
    } else if (state == "idle") {
        const float breathe = 0.008f * std::sin(time * 1.6f);
        pose = glm::translate(pose, {0.0f, breathe, 0.0f});
    } else if (state == "pickitem") {
        const float lean = 8.0f * (0.5f - 0.5f * std::cos(time * kTwoPi * 0.6f));
        pose = glm::rotate(pose, glm::radians(lean), eng::Vec3(1.0f, 0.0f, 0.0f));
    } else if (state == "paycash") {
        pose = glm::rotate(pose, glm::radians(4.0f * ease(time, 0.4f)), eng::Vec3(1.0f, 0.0f, 0.0f));
    } else if (state == "MoveToBag") {
        // A scanned product hops along +z (towards the bag at the counter's end) and shrinks
        // into it.
        const float u = glm::clamp(time / 0.6f, 0.0f, 1.0f);
        pose = glm::translate(pose, {0.0f, 0.35f * std::sin(u * 3.14159265f), 0.8f * u});
        pose = glm::scale(pose, eng::Vec3(1.0f - 0.7f * u));
    }
    return pose;
}

eng::Mat4 limbPose(visual::Limb limb, const visual::MeshRenderer& mesh, std::string_view state, float time) {
    if (limb == visual::Limb::None || limb == visual::Limb::Body) return eng::Mat4(1.0f);
    if (limb == visual::Limb::Head) {
        // A small nod keeps the head alive in every state but stillness.
        const float nod = state == "walk"   ? 2.0f * swing(time * 2.0f)
                          : state == "idle" ? 2.0f * std::sin(time)
                                            : 0.0f;
        const eng::Vec3 neck = mesh.offset - eng::Vec3(0.0f, mesh.size.y * 0.5f, 0.0f);
        eng::Mat4 pose = glm::translate(eng::Mat4(1.0f), neck);
        pose = glm::rotate(pose, glm::radians(nod), eng::Vec3(1.0f, 0.0f, 0.0f));
        return glm::translate(pose, -neck);
    }
    const float degrees = limbAngle(limb, state, time);
    if (degrees == 0.0f) return eng::Mat4(1.0f);
    // Turning about +x by a negative angle brings -y (the hanging limb) towards +z (forward).
    const eng::Vec3 pivot = mesh.offset + eng::Vec3(0.0f, mesh.size.y * 0.5f, 0.0f);
    eng::Mat4 pose = glm::translate(eng::Mat4(1.0f), pivot);
    pose = glm::rotate(pose, glm::radians(-degrees), eng::Vec3(1.0f, 0.0f, 0.0f));
    return glm::translate(pose, -pivot);
}

} // namespace render
