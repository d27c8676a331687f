// The shop's building and its street: floor, walls with the windows and the glass door, the
// awning and name board, the ceiling lamps, pavement, road and trees.
#include "scenes/ShopBuilding.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/ArtKit.h"
#include "scenes/kit/Widgets.h"

#include <array>
#include <utility>

namespace scenes::art {

namespace {

namespace pal = palette;
using visual::Shape;

// The building: the entrance at the origin, the inside along +z.
constexpr float kLeft = -5.5f;
constexpr float kRight = 4.9f;
constexpr float kBack = 6.5f;
constexpr float kFront = 0.0f;
constexpr float kHeight = 3.2f;
constexpr float kWall = 0.2f;
constexpr float kDoorLeft = -1.1f;
constexpr float kDoorRight = 1.2f;
constexpr float kDoorTop = 2.2f;
constexpr float kSill = 0.8f;   // windows start here
constexpr float kLintel = 2.1f; // and end here
constexpr float kMidZ = (kFront + kBack) * 0.5f;
constexpr float kDepth = kBack - kFront;
// The front wall stands just inside the entrance line, so that the shop sign hung on its
// outer face stays in front of it for looks and taps from the street.
constexpr float kFrontZ = kFront + kWall * 0.5f;

struct WallPiece {
    const char* name;
    eng::Vec3 centre;
    eng::Vec3 size;
    ui::Color color;
};

constexpr std::array<WallPiece, 3> kWalls{{
    {"LeftWall",
     {kLeft - kWall * 0.5f, kHeight * 0.5f, kMidZ},
     {kWall, kHeight, kDepth + kWall * 2},
     pal::kMint},
    {"RightWall",
     {kRight + kWall * 0.5f, kHeight * 0.5f, kMidZ},
     {kWall, kHeight, kDepth + kWall * 2},
     pal::kMint},
    {"BackWall",
     {(kLeft + kRight) * 0.5f, kHeight * 0.5f, kBack + kWall * 0.5f},
     {kRight - kLeft, kHeight, kWall},
     pal::kCream},
}};

// The front either side of the door: a low wall under a window.
struct FrontSide {
    float from;
    float to;
    const char* wall;
    const char* window;
};
constexpr std::array<FrontSide, 2> kFrontSides{{
    {kLeft, kDoorLeft, "FrontWallLeft", "WindowLeft"},
    {kDoorRight, kRight, "FrontWallRight", "WindowRight"},
}};
constexpr WallPiece kFrontBand{"FrontBand",
                               {(kLeft + kRight) * 0.5f, (kLintel + kHeight) * 0.5f, kFrontZ},
                               {kRight - kLeft + kWall * 2, kHeight - kLintel, kWall},
                               pal::kPeach};

// Awnings over the windows (the sign hangs over the door between), from and to along x.
constexpr std::array<std::pair<float, float>, 2> kAwnings{
    {{kLeft, kDoorLeft - 0.1f}, {kDoorRight + 0.1f, kRight}}};

// The ceiling's lamps, in rows along x and z.
constexpr std::array<float, 3> kLampRowsX{-3.5f, 0.0f, 3.2f};
constexpr std::array<float, 3> kLampRowsZ{1.2f, 3.2f, 5.2f};

// Trees along the street: where each stands and how tall it is.
struct Tree {
    eng::Vec3 at;
    float height;
};
constexpr std::array<Tree, 6> kTrees{{
    {{-8.0f, 0.0f, -3.0f}, 3.4f},
    {{-12.0f, 0.0f, -3.0f}, 3.4f},
    {{8.0f, 0.0f, -3.0f}, 3.4f},
    {{12.0f, 0.0f, -3.0f}, 3.4f},
    {{-8.5f, 0.0f, 4.0f}, 4.0f},
    {{9.0f, 0.0f, 4.0f}, 4.0f},
}};

} // namespace

void shopBuilding(eng::World& world, eng::SceneObject& root) {
    // Floor: a collider under everything, checked tiles inside, pavement and road outside.
    eng::SceneObject& ground = world.createObject("Ground", &root);
    ground.setLocalPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<physics::BoxCollider>().size = {60.0f, 1.0f, 60.0f};
    eng::SceneObject& tiles = world.createObject("FloorTiles", &root);
    for (int ix = 0; ix < 10; ++ix) {
        for (int iz = 0; iz < 7; ++iz) {
            const float w = (kRight - kLeft) / 10.0f, d = (kBack - kFront) / 7.0f;
            auto& tile =
                mesh(tiles, Shape::Plane, {w, 1.0f, d}, (ix + iz) % 2 == 0 ? pal::kTileA : pal::kTileB,
                     {kLeft + w * (static_cast<float>(ix) + 0.5f), 0.001f,
                      kFront + d * (static_cast<float>(iz) + 0.5f)},
                     0.35f);
            tile.castShadows = false;
        }
    }
    eng::SceneObject& street = world.createObject("Street", &root);
    mesh(street, Shape::Plane, {40.0f, 1.0f, 5.0f}, pal::kPavement, {0.0f, 0.0f, -2.5f}).castShadows = false;
    mesh(street, Shape::Plane, {40.0f, 1.0f, 9.0f}, pal::kAsphalt, {0.0f, -0.002f, -9.5f}).castShadows =
        false;
    mesh(street, Shape::Box, {40.0f, 0.12f, 0.25f}, pal::kPavement, {0.0f, 0.06f, -5.0f});
    for (int i = -6; i <= 6; ++i)
        mesh(street, Shape::Plane, {1.6f, 1.0f, 0.18f}, pal::kWhite,
             {static_cast<float>(i) * 3.2f, 0.003f, -9.5f})
            .castShadows = false;
    mesh(street, Shape::Plane, {40.0f, 1.0f, 30.0f}, pal::kGrass, {0.0f, -0.004f, 14.0f}).castShadows = false;
    for (const Tree& planted : kTrees)
        tree(world, &street, planted.at, planted.height);

    // Walls block walking; they cast no shadow into the shop (its light comes from the ceiling).
    auto wall = [&](const WallPiece& piece) {
        eng::SceneObject& made = solid(world, piece.name, &root, piece.centre, piece.size, piece.color);
        made.getComponent<visual::MeshRenderer>()->castShadows = false;
        return &made;
    };
    for (const WallPiece& piece : kWalls)
        wall(piece);
    // The front: low walls under the windows, glass, the band above, and the door between.
    for (const FrontSide& side : kFrontSides) {
        const float cx = (side.from + side.to) * 0.5f, w = side.to - side.from;
        wall({side.wall, {cx, kSill * 0.5f, kFrontZ}, {w, kSill, kWall}, pal::kPeach});
        eng::SceneObject* glass = wall({side.window,
                                        {cx, (kSill + kLintel) * 0.5f, kFrontZ},
                                        {w, kLintel - kSill, kWall * 0.3f},
                                        pal::kGlass});
        glass->getComponent<visual::MeshRenderer>()->roughness = 0.05f;
        for (float x = side.from + 1.2f; x < side.to - 0.3f; x += 1.4f)
            mesh(*glass, Shape::Box, {0.06f, kLintel - kSill, kWall * 0.6f}, pal::kWhite,
                 {x - cx, 0.0f, 0.0f});
    }
    wall(kFrontBand);
    // The glass door stands open: its two leaves slid aside behind the window panes.
    eng::SceneObject& door = world.createObject("GlassDoor", &root);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side < 0 ? kDoorLeft - 0.38f : kDoorRight + 0.38f;
        mesh(door, Shape::Box, {0.8f, kDoorTop, 0.04f}, pal::kGlass,
             {x, kDoorTop * 0.5f, kFront + kWall + 0.04f}, 0.05f);
        mesh(door, Shape::Box, {0.06f, kDoorTop, 0.08f}, pal::kDark,
             {side < 0 ? kDoorLeft : kDoorRight, kDoorTop * 0.5f, kFrontZ});
    }
    mesh(door, Shape::Box, {kDoorRight - kDoorLeft, 0.08f, 0.1f}, pal::kDark,
         {(kDoorLeft + kDoorRight) * 0.5f, kDoorTop, kFrontZ});
    mesh(door, Shape::Plane, {kDoorRight - kDoorLeft, 1.0f, 1.0f}, ui::Color{0.55f, 0.35f, 0.3f, 1},
         {(kDoorLeft + kDoorRight) * 0.5f, 0.004f, -0.6f})
        .castShadows = false; // the door mat

    // Awnings over the windows in the shop's stripes (the sign hangs over the door between).
    for (auto [from, to] : kAwnings) {
        eng::SceneObject& awning = world.createObject("Awning", &root);
        awning.setLocalPosition({0.0f, kLintel + 0.12f, -0.42f});
        awning.setLocalEulerAngles({-20.0f, 0.0f, 0.0f});
        constexpr int kStripes = 6;
        const float w = (to - from) / kStripes;
        for (int i = 0; i < kStripes; ++i) {
            mesh(awning, Shape::Box, {w, 0.04f, 0.9f}, i % 2 == 0 ? pal::kSodaRed : pal::kWhite,
                 {from + (static_cast<float>(i) + 0.5f) * w, 0.0f, 0.0f}, 0.7f)
                .castShadows = false;
        }
    }
    eng::SceneObject& nameBoard = world.createObject("NameBoard", &root);
    nameBoard.setLocalPosition({2.9f, 2.78f, kFront - 0.25f});
    nameBoard.setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    textBoard(nameBoard, {2.6f, 0.55f, 0.08f}, pal::kWhite);
    addWorldText(nameBoard, "SUPERMARKET", {.characterSize = 0.36f, .color = pal::kSodaRed});

    // Ceiling with rows of lamps.
    eng::SceneObject& ceiling = world.createObject("Ceiling", &root);
    auto& plane = mesh(ceiling, Shape::Plane, {kRight - kLeft, 1.0f, kDepth}, pal::kWhite,
                       {(kLeft + kRight) * 0.5f, kHeight, kMidZ});
    plane.castShadows = false;
    plane.emission = 0.55f; // lit by its own lamps, which the sun does not reach
    for (float x : kLampRowsX) {
        for (float z : kLampRowsZ) {
            auto& lamp = mesh(ceiling, Shape::RoundedBox, {1.4f, 0.06f, 0.3f},
                              ui::Color{1.0f, 0.98f, 0.9f, 1}, {x, kHeight - 0.04f, z});
            lamp.emission = 1.0f;
            lamp.castShadows = false;
        }
    }
    // Skirting along the walls keeps the floor and walls apart to the eye.
    eng::SceneObject& skirting = world.createObject("Skirting", &root);
    mesh(skirting, Shape::Box, {0.04f, 0.12f, kDepth}, pal::kDarkWood, {kLeft + 0.02f, 0.06f, kMidZ})
        .castShadows = false;
    mesh(skirting, Shape::Box, {0.04f, 0.12f, kDepth}, pal::kDarkWood, {kRight - 0.02f, 0.06f, kMidZ})
        .castShadows = false;
    mesh(skirting, Shape::Box, {kRight - kLeft, 0.12f, 0.04f}, pal::kDarkWood,
         {(kLeft + kRight) * 0.5f, 0.06f, kBack - 0.02f})
        .castShadows = false;
}

} // namespace scenes::art
