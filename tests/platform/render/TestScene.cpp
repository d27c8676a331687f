/*
 * Fills a world with fixed content for the window tests: a light, a floor, a row of six shapes, an
 * outlined badge carrying a price, and the camera that looks at them. Positions and colours are
 * constants, so two worlds built here start alike and a test can compare their shots. Tests also
 * find "Shape1" by name and count pixels near the outline's yellow, so changing either here
 * changes what they check.
 */
#include "TestScene.h"

#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/outline/Outline.h"
#include "platform/ui/WorldText.h"
#include "platform/visual/Lighting.h"
#include "platform/visual/MeshRenderer.h"

namespace rendertest {

using visual::MeshRenderer;
using visual::Shape;

void buildTestScene(eng::World& world) {
    eng::SceneObject& light = world.createObject("Light");
    light.addComponent<visual::Lighting>().light.shadowCenter = {0.0f, 0.0f, 3.0f};

    eng::SceneObject& floor = world.createObject("Floor");
    floor.addComponent<MeshRenderer>(Shape::Plane, eng::Vec3(12.0f, 1.0f, 12.0f),
                                     ui::Color{0.85f, 0.82f, 0.74f, 1.0f});

    const Shape shapes[] = {Shape::Box,    Shape::RoundedBox, Shape::Cylinder,
                            Shape::Sphere, Shape::Capsule,    Shape::Cone};
    const ui::Color colors[] = {{0.9f, 0.2f, 0.2f, 1},   {0.2f, 0.6f, 0.95f, 1}, {0.25f, 0.8f, 0.3f, 1},
                                {0.95f, 0.75f, 0.1f, 1}, {0.7f, 0.3f, 0.8f, 1},  {0.95f, 0.5f, 0.15f, 1}};
    for (int i = 0; i < 6; ++i) {
        eng::SceneObject& thing = world.createObject("Shape" + std::to_string(i));
        // Centres run from x = -3.75 to 3.75, even about the camera's x = 0; at y = 0.5 a unit box
        // stands on the floor.
        thing.setLocalPosition({-3.75f + 1.5f * static_cast<float>(i), 0.5f, 4.0f});
        auto& mesh = thing.addComponent<MeshRenderer>(shapes[i], eng::Vec3(1.0f), colors[i]);
        mesh.roughness = 0.4f;
    }

    eng::SceneObject& badge = world.createObject("Badge");
    badge.setLocalPosition({0.0f, 1.8f, 3.0f});
    badge.addComponent<MeshRenderer>(Shape::Box, eng::Vec3(1.2f, 0.5f, 0.05f),
                                     ui::Color{0.1f, 0.3f, 0.7f, 1.0f});
    badge.addComponent<outline::Outline>().color = ui::Color{1.0f, 0.9f, 0.1f, 1.0f};
    auto& price = world.createObject("Price", &badge).addComponent<ui::WorldText>();
    price.text = "$2.11";
    price.characterSize = 0.3f;
    // Relative to the badge, whose box is 0.05 thick: its near face is at z = -0.025, so -0.03
    // holds the text 0.005 in front of it.
    world.find("Price")->setLocalPosition({0.0f, 0.0f, -0.03f});
    // The text faces the camera, which looks along +z at it.
    world.find("Price")->setLocalRotation(eng::quatFromEuler({0.0f, 180.0f, 0.0f}));

    eng::SceneObject& camera = world.createObject("Camera");
    camera.setTag("MainCamera");
    camera.setLocalPosition({0.0f, 1.7f, -1.0f});
    // Pitched 12 degrees down: five units ahead, at the row of shapes, the view's centre has
    // dropped about 1.06, from 1.7 to 0.64.
    camera.setLocalEulerAngles({12.0f, 0.0f, 0.0f});
    camera.addComponent<eng::Camera>();
}

} // namespace rendertest
