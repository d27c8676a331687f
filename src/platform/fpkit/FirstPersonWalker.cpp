#include "platform/fpkit/FirstPersonWalker.h"

#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Carrier.h"
#include "platform/fpkit/Interactable.h"
#include "platform/fpkit/PlayerControls.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fpkit {

namespace {

constexpr float kSkin = 0.02f; // kept between the capsule and what it touches
constexpr float kDegToRad = 0.017453293f;

float signedDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

} // namespace

const eng::ClassInfo& FirstPersonWalker::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<FirstPersonWalker>("FirstPersonWalker")
                                           .field<&FirstPersonWalker::camera>("camera");
    return info;
}

eng::SceneObject* FirstPersonWalker::eye() {
    if (eng::SceneObject* e = camera.get()) return e;
    for (eng::SceneObject* child : object().children()) {
        if (child->getComponent<eng::Camera>() != nullptr) {
            camera = child;
            return child;
        }
    }
    return nullptr;
}

void FirstPersonWalker::start() {
    eye();
}

void FirstPersonWalker::update() {
    const PlayerControls* controls = world().service<PlayerControls>();
    if (controls == nullptr) return;
    step(*controls, world().time().deltaTime);
}

float FirstPersonWalker::pitch() const {
    const eng::SceneObject* e = camera.get();
    return e != nullptr ? -signedDegrees(e->localEulerAngles().x) : 0.0f;
}

float FirstPersonWalker::yaw() const {
    return object().eulerAngles().y;
}

void FirstPersonWalker::step(const PlayerControls& controls, float dt) {
    if (dt <= 0.0f) return;
    // Looking: turn the body, tilt the eye within its limits.
    const float newYaw = yaw() + controls.look.x;
    object().setRotation(eng::quatFromEuler({0.0f, newYaw, 0.0f}));
    if (eng::SceneObject* e = eye()) {
        const float newPitch = std::clamp(pitch() + controls.look.y, minPitch, maxPitch);
        tiltCamera(*e, -newPitch);
    }
    carry(controls);

    // Walking: along the ground in the body's frame.
    const float radians = newYaw * kDegToRad;
    const eng::Vec3 forward{std::sin(radians), 0.0f, std::cos(radians)};
    const eng::Vec3 right{forward.z, 0.0f, -forward.x};
    eng::Vec2 input = controls.move;
    if (glm::length(input) > 1.0f) input = glm::normalize(input);
    const float speed = controls.run ? runSpeed : walkSpeed;
    const eng::Vec3 move = (right * input.x + forward * input.y) * speed * dt;

    eng::Vec3 position = object().position();
    if (physics::PhysicsWorld::of(world()) == nullptr) {
        object().setPosition(position + move);
        return;
    }
    position = slide(position, move);
    position = pushOut(position);
    fall(position, dt, controls.jump);
    object().setPosition(position);
}

std::optional<physics::RaycastHit> FirstPersonWalker::cast(eng::Ray ray, float distance) {
    physics::PhysicsWorld* physics = physics::PhysicsWorld::of(world());
    float travelled = 0.0f;
    for (int attempt = 0; attempt < 4 && travelled < distance; ++attempt) {
        auto hit = physics->raycast(ray, distance - travelled, layerMask, false);
        if (!hit) return std::nullopt;
        bool own = false;
        for (const eng::SceneObject* o = hit->object; o != nullptr && !own; o = o->parent())
            own = o == &object();
        if (!own) {
            hit->distance += travelled;
            return hit;
        }
        // Past the player's own collider, and on.
        const float step = hit->distance + 0.01f;
        travelled += step;
        ray.origin += ray.direction * step;
    }
    return std::nullopt;
}

// Moves the capsule by `move` along the ground, stopping at colliders and sliding along them.
eng::Vec3 FirstPersonWalker::slide(eng::Vec3 position, eng::Vec3 move) {
    const std::array<float, 3> heights{stepHeight + 0.05f, height * 0.5f, height - 0.1f};
    for (int pass = 0; pass < 3; ++pass) {
        const float length = glm::length(move);
        if (length < 1e-6f) break;
        const eng::Vec3 direction = move / length;
        const eng::Vec3 side{direction.z, 0.0f, -direction.x};
        // How far the centre may go before the rim touches: along the move, a wall met at an
        // angle lets the centre come closer than the radius measured along the move.
        float allowed = length;
        eng::Vec3 normal{0.0f};
        bool blocked = false;
        for (float h : heights) {
            for (float across : {-0.7f, 0.0f, 0.7f}) {
                // A ray from the capsule's axis depth at this sideways offset: the rim point in
                // front of it travels its hit distance less the rim's depth there.
                const eng::Vec3 origin = position + eng::Vec3(0.0f, h, 0.0f) + side * (across * radius);
                const float rim = radius * std::sqrt(1.0f - across * across);
                const auto hit = cast(eng::Ray{origin, direction}, length + 2.0f * radius + kSkin);
                if (!hit) continue;
                float free = hit->distance - rim - kSkin;
                if (across == 0.0f) {
                    // Against a flat wall met at an angle the centre may come closer along the
                    // move than the radius: it stops at the radius from the wall.
                    eng::Vec3 n = hit->normal;
                    n.y = 0.0f;
                    const float facing =
                        glm::length(n) > 1e-4f ? -glm::dot(direction, glm::normalize(n)) : 1.0f;
                    free = std::min(free, hit->distance - (radius + kSkin) / std::max(facing, 0.4f));
                }
                if (free < allowed) {
                    allowed = free;
                    normal = hit->normal;
                    blocked = true;
                }
            }
        }
        if (!blocked) {
            position += move;
            break;
        }
        allowed = std::max(0.0f, allowed);
        position += direction * allowed;
        // Slide: keep what is left of the move along the wall.
        eng::Vec3 rest = move - direction * allowed;
        normal.y = 0.0f;
        if (glm::length(normal) > 1e-4f) {
            normal = glm::normalize(normal);
            rest -= normal * glm::dot(rest, normal);
        } else {
            rest = eng::Vec3(0.0f);
        }
        move = rest;
    }
    return position;
}

// Nudges the capsule out of colliders that came too close (a door swinging, a box landing).
eng::Vec3 FirstPersonWalker::pushOut(eng::Vec3 position) {
    constexpr int kDirections = 8;
    for (int i = 0; i < kDirections; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kDirections;
        const eng::Vec3 direction{std::cos(a), 0.0f, std::sin(a)};
        const eng::Vec3 origin = position + eng::Vec3(0.0f, height * 0.5f, 0.0f);
        const auto hit = cast(eng::Ray{origin, direction}, radius);
        if (hit) position -= direction * (radius - hit->distance);
    }
    return position;
}

// Gravity, jumping, standing on the ground and stepping up small ledges.
void FirstPersonWalker::fall(eng::Vec3& position, float dt, bool jump) {
    if (grounded_ && jump) {
        verticalSpeed_ = jumpSpeed;
        grounded_ = false;
    }
    verticalSpeed_ -= gravity * dt;
    const float drop = verticalSpeed_ * dt;
    if (verticalSpeed_ > 0.0f) {
        const auto ceiling =
            cast(eng::Ray{position + eng::Vec3(0.0f, height - 0.05f, 0.0f), eng::kUp}, drop + 0.05f + kSkin);
        if (ceiling) {
            verticalSpeed_ = 0.0f;
            return;
        }
        position.y += drop;
        grounded_ = false;
        return;
    }
    // Feel for the ground from knee height: what lies within a step below the feet is stood on.
    const float above = stepHeight + 0.05f;
    const float reach = above + std::max(-drop, 0.0f) + (grounded_ ? stepHeight : 0.0f) + kSkin;
    const auto ground = cast(eng::Ray{position + eng::Vec3(0.0f, above, 0.0f), -eng::kUp}, reach);
    if (ground && ground->normal.y > 0.5f) {
        position.y = ground->point.y;
        verticalSpeed_ = 0.0f;
        grounded_ = true;
        return;
    }
    position.y += drop;
    grounded_ = false;
}

void FirstPersonWalker::carry(const PlayerControls& controls) {
    if (!controls.pickUp && !controls.drop && !controls.throwObject) return;
    Carrier* carrier = object().getComponentInChildren<Carrier>();
    if (carrier == nullptr) carrier = world().findComponent<Carrier>();
    if (carrier == nullptr) return;
    if (controls.pickUp) carrier->PickUp();
    if (controls.drop) carrier->Drop();
    if (controls.throwObject) {
        Interactable* held = carrier->carried();
        if (held == nullptr) return;
        eng::SceneObject& thrown = held->object();
        carrier->Drop();
        if (auto* body = thrown.getComponent<physics::Rigidbody>()) {
            const eng::SceneObject* e = eye();
            const eng::Vec3 aim = e != nullptr ? e->forward() : object().forward();
            body->setVelocity(aim * throwSpeed);
        }
    }
}

} // namespace fpkit
