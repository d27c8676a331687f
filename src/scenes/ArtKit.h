#pragma once

// Small helpers for dressing scene objects with meshes: the game's products, cardboard boxes,
// customers, trees. Everything is made of the renderer's primitives.

#include "platform/engine/Math.h"
#include "platform/ui/Color.h"
#include "platform/visual/MeshRenderer.h"

#include <string>

namespace eng {
class SceneObject;
class World;
} // namespace eng

namespace scenes::art {

// The palette of the shop: bright, friendly, easy to tell apart.
namespace palette {
inline constexpr ui::Color kCream{0.97f, 0.94f, 0.86f, 1.0f};
inline constexpr ui::Color kMint{0.72f, 0.90f, 0.82f, 1.0f};
inline constexpr ui::Color kPeach{1.0f, 0.82f, 0.66f, 1.0f};
inline constexpr ui::Color kWhite{0.98f, 0.98f, 0.97f, 1.0f};
inline constexpr ui::Color kTileA{0.93f, 0.91f, 0.86f, 1.0f};
inline constexpr ui::Color kTileB{0.80f, 0.86f, 0.90f, 1.0f};
inline constexpr ui::Color kWood{0.76f, 0.56f, 0.36f, 1.0f};
inline constexpr ui::Color kDarkWood{0.50f, 0.34f, 0.20f, 1.0f};
inline constexpr ui::Color kCardboard{0.78f, 0.60f, 0.40f, 1.0f};
inline constexpr ui::Color kMetal{0.72f, 0.75f, 0.78f, 1.0f};
inline constexpr ui::Color kDark{0.20f, 0.22f, 0.26f, 1.0f};
inline constexpr ui::Color kGlass{0.70f, 0.88f, 0.98f, 0.28f};
inline constexpr ui::Color kSodaRed{0.88f, 0.16f, 0.20f, 1.0f};
inline constexpr ui::Color kMilkBlue{0.25f, 0.52f, 0.90f, 1.0f};
inline constexpr ui::Color kCrackerOrange{0.98f, 0.63f, 0.16f, 1.0f};
inline constexpr ui::Color kGrass{0.45f, 0.74f, 0.36f, 1.0f};
inline constexpr ui::Color kAsphalt{0.36f, 0.37f, 0.40f, 1.0f};
inline constexpr ui::Color kPavement{0.78f, 0.77f, 0.74f, 1.0f};
inline constexpr ui::Color kYellow{1.0f, 0.85f, 0.2f, 1.0f};
} // namespace palette

// Adds one mesh to `object`, centred at `offset` in its local space.
visual::MeshRenderer& mesh(eng::SceneObject& object, visual::Shape shape, eng::Vec3 size, ui::Color color,
                           eng::Vec3 offset = eng::Vec3(0.0f), float roughness = 0.8f);
// A box standing on the object's origin: its bottom at `base` (local), centred on x and z.
visual::MeshRenderer& standing(eng::SceneObject& object, visual::Shape shape, eng::Vec3 size, ui::Color color,
                               eng::Vec3 base = eng::Vec3(0.0f), float roughness = 0.8f);

// Products, standing on the object's origin.
void sodaCan(eng::SceneObject& object);
void milkCarton(eng::SceneObject& object);
void crackerPack(eng::SceneObject& object);

// Moves and scales the object's meshes so that together they fill its box collider (their up
// turned onto the object's +z first when `upAlongZ`), less `margin` on every side: what is seen
// is tapped, and a margin makes the target forgiving.
void fitToCollider(eng::SceneObject& object, bool upAlongZ, float margin = 0.0f);

// An open cardboard box of `size` centred on the origin, with a band in the colour of its stock.
void cardboardBox(eng::SceneObject& object, float size, ui::Color band);

// A customer standing on the origin, facing +z, in the colours of `look` (0, 1, 2, ...); its
// limbs move with the object's animator.
void customerFigure(eng::SceneObject& object, int look);

// A board behind world text that faces along the object's forward axis.
void textBoard(eng::SceneObject& object, eng::Vec3 size, ui::Color color, float behind = 0.03f);

// A new scenery object with a box collider (walls, shelves' bodies) that blocks walking.
eng::SceneObject& solid(eng::World& world, const std::string& name, eng::SceneObject* parent,
                        eng::Vec3 center, eng::Vec3 size, ui::Color color, int layer = 0);

void tree(eng::World& world, eng::SceneObject* parent, eng::Vec3 at, float height);

} // namespace scenes::art
