#pragma once

#include "platform/engine/Math.h"
#include "platform/visual/Lighting.h"
#include "platform/visual/Shape.h"

#include <array>
#include <vector>

namespace eng {
class Camera;
class World;
} // namespace eng
namespace ui {
class WorldText;
}

namespace render {

// One mesh to draw: its model matrix, colour and material, as the instance buffer holds it.
struct Instance {
    eng::Mat4 model{1.0f};
    eng::Vec4 color{1.0f};
    // x roughness, y emission, z casts shadows (0/1), w outline width in pixels (shells only)
    eng::Vec4 params{0.8f, 0.0f, 1.0f, 0.0f};
};
static_assert(sizeof(Instance) == 24 * sizeof(float), "the instance buffer layout expects 24 floats");

using InstanceLists = std::array<std::vector<Instance>, visual::kShapeCount>;

struct TextRun {
    const ui::WorldText* text = nullptr;
    eng::Mat4 model{1.0f};
};

// Everything a frame draws, gathered from the world in one pass. The lists keep their storage
// from frame to frame, so a steady scene allocates nothing.
struct FrameScene {
    const eng::Camera* camera = nullptr;
    eng::Mat4 view{1.0f};
    eng::Mat4 projection{1.0f};
    eng::Vec3 cameraPosition{0.0f};

    InstanceLists opaque;
    InstanceLists transparent;
    InstanceLists outlined; // drawn like opaque ones, marking their pixels for the outline
    InstanceLists shells;   // the outlined meshes again, in the outline's colour and width
    std::vector<TextRun> texts;

    visual::LightSettings lighting; // the scene's, or the defaults
    size_t meshCount = 0;

    void clear();
};

// The camera the player sees through: a secondary camera (the laptop's, the counter's) while
// one is shown, otherwise the main camera, otherwise any active camera.
const eng::Camera* viewCamera(const eng::World& world);

// Fills `scene` from the world: meshes posed by their figures' animators, outlines of objects
// whose outline component is on (with every mesh below them), world text, the lighting.
void collectScene(const eng::World& world, FrameScene& scene);

} // namespace render
