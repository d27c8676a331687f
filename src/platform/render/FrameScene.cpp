/*
 * Flattens the tree of scene objects into the lists a frame is drawn from. collectScene clears the
 * old frame, walks each root with a Collector that sorts meshes by shape and by kind of drawing,
 * and then picks the camera in a separate walk. Transforms, outlines and animators pass from
 * parent to child by value in Inherited, so a branch can't affect its siblings. The texts and the
 * camera are kept as pointers into the world, so a collected scene must not outlive the objects it
 * came from.
 */
#include "platform/render/FrameScene.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/outline/Outline.h"
#include "platform/render/Pose.h"
#include "platform/ui/WorldText.h"
#include "platform/visual/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace render {

namespace {

// What an object hands down to its children while the scene is walked.
struct Inherited {
    eng::Mat4 world{1.0f};
    // The outline and animator of the nearest object at or above this one that has them enabled.
    const outline::Outline* outline = nullptr;
    const anim::Animator* animator = nullptr;
};

// Scale applies first, then rotation, then translation.
eng::Mat4 localMatrix(const eng::SceneObject& object) {
    eng::Mat4 m =
        glm::translate(eng::Mat4(1.0f), object.localPosition()) * glm::mat4_cast(object.localRotation());
    return glm::scale(m, object.localScale());
}

eng::Vec4 toVec4(const ui::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

struct Collector {
    FrameScene& scene;
    bool foundLighting = false;

    // Files one mesh under its shape. An outlined mesh goes into outlined and, if the ring has a
    // width, a second time into shells with the ring's colour; meshCount still counts it once.
    void addMesh(const visual::MeshRenderer& mesh, const Inherited& at) {
        if (mesh.onlyWhenOutlined && at.outline == nullptr) return;
        eng::Mat4 model = at.world;
        if (at.animator != nullptr && mesh.limb != visual::Limb::None) {
            // The limb pose goes between the object's matrix and the mesh's own, so it moves the
            // mesh as already placed within the object.
            model = model * limbPose(mesh.limb, mesh, at.animator->currentState(), at.animator->sampleTime());
        }
        model = model * mesh.localMatrix();
        // The params are roughness, emission, a shadow flag and the ring width, which stays 0
        // except in shells.
        Instance instance{
            model, toVec4(mesh.color), {mesh.roughness, mesh.emission, mesh.castShadows ? 1.0f : 0.0f, 0.0f}};
        const auto shape = static_cast<size_t>(mesh.shape);
        ++scene.meshCount;
        // Tested before alpha, so a see-through mesh with an outline is listed as outlined and not
        // as transparent.
        if (at.outline != nullptr) {
            scene.outlined[shape].push_back(instance);
            if (at.outline->width <= 0.0f) return; // lit, but without a ring
            instance.color = toVec4(at.outline->color);
            instance.params.w = at.outline->width;
            scene.shells[shape].push_back(instance);
        } else if (mesh.color.a < 0.999f) {
            scene.transparent[shape].push_back(instance);
        } else {
            scene.opaque[shape].push_back(instance);
        }
    }

    // An inactive or destroyed object ends the walk for its whole subtree.
    void visit(const eng::SceneObject& object, const Inherited& parent) {
        if (!object.activeInHierarchy() || object.destroyed()) return;
        Inherited here = parent;
        here.world = parent.world * localMatrix(object);
        const auto components = object.components();
        // First the object's own state (outline, animator), then its meshes with it.
        for (auto* component : components) {
            if (!component->enabled()) continue;
            if (auto* outline = dynamic_cast<const outline::Outline*>(component)) {
                here.outline = outline;
            } else if (auto* animator = dynamic_cast<const anim::Animator*>(component)) {
                here.animator = animator;
                // The body pose becomes part of the world matrix, so the object's meshes, texts
                // and children all move with it.
                here.world = here.world * bodyPose(animator->currentState(), animator->sampleTime());
            } else if (auto* lighting = dynamic_cast<const visual::Lighting*>(component)) {
                // The first enabled lighting in walk order wins.
                if (!foundLighting) {
                    foundLighting = true;
                    scene.lighting = lighting->light;
                }
            }
        }
        for (auto* component : components) {
            if (!component->enabled()) continue;
            if (auto* mesh = dynamic_cast<const visual::MeshRenderer*>(component)) {
                addMesh(*mesh, here);
            } else if (auto* text = dynamic_cast<const ui::WorldText*>(component)) {
                if (!text->text.empty()) scene.texts.push_back(TextRun{text, here.world});
            }
        }
        for (const eng::SceneObject* child : object.children())
            visit(*child, here);
    }
};

} // namespace

// Emptying the lists keeps their capacity for the next frame. The lighting and the camera matrices
// are not touched here.
void FrameScene::clear() {
    for (auto* lists : {&opaque, &transparent, &outlined, &shells}) {
        for (auto& list : *lists)
            list.clear();
    }
    texts.clear();
    camera = nullptr;
    meshCount = 0;
}

namespace {

// Cameras met on the walk, for choosing the view.
struct CameraPick {
    // The last enabled camera without the main tag, since each later one replaces it; main and any
    // keep the first they meet.
    const eng::Camera* secondary = nullptr;
    const eng::Camera* main = nullptr;
    const eng::Camera* any = nullptr;

    void consider(const eng::SceneObject& object) {
        for (auto* component : object.components()) {
            auto* camera = dynamic_cast<const eng::Camera*>(component);
            if (camera == nullptr || !camera->enabled()) continue;
            if (any == nullptr) any = camera;
            if (object.compareTag("MainCamera")) {
                if (main == nullptr) main = camera;
            } else {
                secondary = camera;
            }
        }
    }
    // An untagged camera takes the view from the main one: with a main camera and two untagged
    // ones enabled, the second untagged one is chosen.
    const eng::Camera* best() const { return secondary ? secondary : main ? main : any; }
};

void pickCameras(const eng::SceneObject& object, CameraPick& pick) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    pick.consider(object);
    for (const eng::SceneObject* child : object.children())
        pickCameras(*child, pick);
}

} // namespace

const eng::Camera* viewCamera(const eng::World& world) {
    CameraPick pick;
    for (const eng::SceneObject* root : world.roots())
        pickCameras(*root, pick);
    return pick.best();
}

void collectScene(const eng::World& world, FrameScene& scene) {
    scene.clear();
    // Lighting from the previous frame would otherwise remain when the world has no enabled
    // Lighting.
    scene.lighting = visual::LightSettings{};
    Collector collector{scene};
    for (const eng::SceneObject* root : world.roots())
        collector.visit(*root, Inherited{});
    scene.camera = viewCamera(world);
    // Without a camera the matrices and position keep their earlier values, so camera must be
    // checked before they are used.
    if (scene.camera != nullptr) {
        scene.view = scene.camera->viewMatrix();
        scene.projection = scene.camera->projectionMatrix();
        scene.cameraPosition = scene.camera->object().position();
    }
}

} // namespace render
