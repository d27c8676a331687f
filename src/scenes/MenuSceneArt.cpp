// The menu's backdrop: the shop front on a sunny street, with a few customers waiting, seen
// through the menu's tinted background.
#include "scenes/MenuSceneArt.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/visual/Lighting.h"
#include "scenes/ArtKit.h"
#include "scenes/ShopBuilding.h"

namespace scenes {

void dressMenuScene(eng::World& world, ui::Image& background) {
    eng::SceneObject& root = world.createObject("Scenery");
    visual::LightSettings& sun = world.createObject("Light", &root).addComponent<visual::Lighting>().light;
    sun.sunDirection = {-0.45f, -1.0f, 0.6f};
    sun.sunIntensity = 0.7f;
    sun.shadowCenter = {0.0f, 0.0f, -2.0f};
    sun.shadowRadius = 10.0f;
    art::shopBuilding(world, root);

    const eng::Vec3 spots[] = {{-2.2f, 0.0f, -2.2f}, {2.0f, 0.0f, -1.8f}, {3.0f, 0.0f, -2.6f}};
    const char* const states[] = {"idle", "walk", "idle"};
    for (int i = 0; i < 3; ++i) {
        eng::SceneObject& person = world.createObject("Passerby" + std::to_string(i + 1), &root);
        person.setLocalPosition(spots[i]);
        person.setLocalEulerAngles({0.0f, i == 1 ? 200.0f : 160.0f + 20.0f * static_cast<float>(i), 0.0f});
        art::customerFigure(person, i + 1);
        auto& animator = person.addComponent<anim::Animator>();
        animator.defaultState = states[i];
    }

    // Only a camera tagged as main gives the view, and the menu has none of its own.
    eng::SceneObject& eye = world.createObject("MenuCamera", &root);
    eye.setTag("MainCamera");
    eye.setLocalPosition({0.0f, 1.7f, -9.0f});
    eye.setLocalEulerAngles({-4.0f, 0.0f, 0.0f});
    eye.addComponent<eng::Camera>().fieldOfView = 50.0f;

    // Let the street show through the menu's full-screen background.
    if (background.color.a > 0.5f) background.color.a = 0.45f;
}

} // namespace scenes
