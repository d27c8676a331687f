/*
 * Assembles models from primitive mesh parts: goods, boxes, customers, boards, blocks and trees.
 * Each part is made by mesh, called directly or by way of standing, which places a part by its
 * base, or limb, which marks it for posing. Most builders add parts to an object they are given,
 * while solid and tree create their own. fitToCollider belongs after them, since it rewrites the
 * placement of parts that already exist.
 */
#include "scenes/ArtKit.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"

#include <array>

namespace scenes::art {

using visual::Limb;
using visual::MeshRenderer;
using visual::Shape;

// Adds another renderer on each call, so one object can gather many parts. The reference returned
// lets the caller set the rotation, limb or shadows afterwards.
visual::MeshRenderer& mesh(eng::SceneObject& object, Shape shape, eng::Vec3 size, ui::Color color,
                           eng::Vec3 offset, float roughness) {
    auto& made = object.addComponent<MeshRenderer>(shape, size, color);
    made.offset = offset;
    made.roughness = roughness;
    return made;
}

visual::MeshRenderer& standing(eng::SceneObject& object, Shape shape, eng::Vec3 size, ui::Color color,
                               eng::Vec3 base, float roughness) {
    // Shapes are centred on their offset, so half the height is added: a part 0.3 high with its
    // base at y 0 gets its centre at 0.15.
    return mesh(object, shape, size, color, base + eng::Vec3(0.0f, size.y * 0.5f, 0.0f), roughness);
}

void sodaCan(eng::SceneObject& object) {
    const float d = 0.13f, h = 0.23f;
    // The body spans 0.07 to 0.93 of the height and the two metal rims fill the rest. The white
    // band is 1.01 times as wide, so that its surface lies outside the red one instead of
    // coinciding with it.
    standing(object, Shape::Cylinder, {d, h * 0.86f, d}, palette::kSodaRed, {0.0f, h * 0.07f, 0.0f}, 0.3f);
    standing(object, Shape::Cylinder, {d * 1.01f, h * 0.22f, d * 1.01f}, palette::kWhite,
             {0.0f, h * 0.4f, 0.0f}, 0.3f);
    standing(object, Shape::Cylinder, {d * 0.86f, h * 0.07f, d * 0.86f}, palette::kMetal,
             {0.0f, h * 0.93f, 0.0f}, 0.2f);
    standing(object, Shape::Cylinder, {d * 0.86f, h * 0.07f, d * 0.86f}, palette::kMetal, eng::Vec3(0.0f),
             0.2f);
}

void milkCarton(eng::SceneObject& object) {
    const float w = 0.15f, h = 0.26f;
    standing(object, Shape::Box, {w, h, w}, palette::kWhite, eng::Vec3(0.0f), 0.7f);
    standing(object, Shape::Box, {w * 1.02f, h * 0.35f, w * 1.02f}, palette::kMilkBlue,
             {0.0f, h * 0.3f, 0.0f}, 0.7f);
    // The gable top: a box turned on its edge.
    auto& roof =
        mesh(object, Shape::Box, {w, w * 0.72f, w * 0.72f}, palette::kMilkBlue, {0.0f, h, 0.0f}, 0.7f);
    // Turned by 45 degrees, the square section measures 0.72 * 1.414 = 1.02 of the carton's width
    // across, just enough to cover it. With its centre at the carton's top, the lower half is
    // hidden inside and the upper half forms the gable.
    roof.rotation = eng::quatFromEuler({45.0f, 0.0f, 0.0f});
    standing(object, Shape::Box, {w * 0.9f, 0.03f, 0.02f}, palette::kWhite, {0.0f, h + w * 0.45f, 0.0f});
}

void crackerPack(eng::SceneObject& object) {
    const eng::Vec3 size{0.24f, 0.3f, 0.09f};
    standing(object, Shape::Box, size, palette::kCrackerOrange, eng::Vec3(0.0f), 0.6f);
    // Slightly deeper than the pack, so the label stands out at the front and the back.
    standing(object, Shape::RoundedBox, {size.x * 0.7f, size.y * 0.45f, size.z * 1.04f},
             ui::Color{0.99f, 0.88f, 0.55f, 1}, {0.0f, size.y * 0.3f, 0.0f}, 0.6f);
    standing(object, Shape::Box, {size.x * 1.01f, 0.03f, size.z * 1.02f}, palette::kSodaRed,
             {0.0f, size.y * 0.85f, 0.0f});
}

namespace {

// The rotation's matrix with every entry made positive: how far a box's half sizes reach
// along the object's axes once turned.
glm::mat3 absoluteTurn(const eng::Quat& rotation) {
    // A quarter turn about x swaps y and z, so half sizes of 1, 2 and 3 reach 1, 3 and 2 along the
    // object's axes.
    glm::mat3 m = glm::mat3_cast(rotation);
    for (int c = 0; c < 3; ++c)
        m[c] = glm::abs(m[c]);
    return m;
}

} // namespace

// Works in two passes: the first turns the parts and measures the box around them, the second
// scales and moves them by comparing that box with the collider less its margin. Without a
// collider nothing changes. Parts are altered in place, so a second call with upAlongZ would turn
// them again.
void fitToCollider(eng::SceneObject& object, bool upAlongZ, float margin) {
    const auto* collider = object.getComponent<physics::BoxCollider>();
    if (collider == nullptr) return;
    const eng::Quat turn =
        upAlongZ ? eng::quatFromEuler({90.0f, 0.0f, 0.0f}) : eng::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Starts inside out, so that the first part sets both corners. With no parts lo stays above
    // hi, and the check after the loop returns.
    eng::Vec3 lo(1e9f), hi(-1e9f);
    for (auto* component : object.components()) {
        auto* part = dynamic_cast<MeshRenderer*>(component);
        if (part == nullptr) continue;
        part->offset = turn * part->offset;
        part->rotation = turn * part->rotation;
        const eng::Vec3 half = absoluteTurn(part->rotation) * (part->size * 0.5f);
        lo = glm::min(lo, part->offset - half);
        hi = glm::max(hi, part->offset + half);
    }
    if (hi.x < lo.x) return;
    // The margin comes off both ends: a collider 1 wide with a margin of 0.1 leaves 0.8. The floor
    // keeps a large margin from giving a zero or negative size.
    const eng::Vec3 inner = glm::max(collider->size - 2.0f * margin, eng::Vec3(1e-4f));
    // The floor here prevents a division by zero when the model has no thickness along an axis.
    const eng::Vec3 scale = inner / glm::max(hi - lo, eng::Vec3(1e-4f));
    const eng::Vec3 centre = (lo + hi) * 0.5f;
    for (auto* component : object.components()) {
        auto* part = dynamic_cast<MeshRenderer*>(component);
        if (part == nullptr) continue;
        // Each part's own axes, seen in the object's: scale them by how those axes stretch.
        const glm::mat3 axes = absoluteTurn(part->rotation);
        part->size *= glm::transpose(axes) * scale;
        // Measured from the centre of the old box, so a part that sat there lands exactly on the
        // collider's centre.
        part->offset = (part->offset - centre) * scale + collider->center;
    }
}

void cardboardBox(eng::SceneObject& object, float s, ui::Color band) {
    const float wall = 0.02f;
    // The box is centred on the object's origin, not standing on it. Each wall is moved inwards by
    // half its thickness to keep its outer face on the cube: with s at 0.4 the floor's centre is
    // at -0.19 and its underside at -0.2.
    const float h = s * 0.5f;
    mesh(object, Shape::Box, {s, wall, s}, palette::kCardboard, {0.0f, -h + wall * 0.5f, 0.0f});
    mesh(object, Shape::Box, {wall, s, s}, palette::kCardboard, {-h + wall * 0.5f, 0.0f, 0.0f});
    mesh(object, Shape::Box, {wall, s, s}, palette::kCardboard, {h - wall * 0.5f, 0.0f, 0.0f});
    mesh(object, Shape::Box, {s, s, wall}, palette::kCardboard, {0.0f, 0.0f, -h + wall * 0.5f});
    mesh(object, Shape::Box, {s, s, wall}, palette::kCardboard, {0.0f, 0.0f, h - wall * 0.5f});
    // A band of the stock's colour round the outside, and the tape over the open flaps.
    mesh(object, Shape::Box, {s * 1.01f, s * 0.16f, s * 1.01f}, band, {0.0f, h * 0.2f, 0.0f}, 0.6f)
        .castShadows = false;
    auto& flap = mesh(object, Shape::Box, {s, wall, s * 0.3f}, ui::Color{0.72f, 0.54f, 0.35f, 1},
                      {0.0f, h + 0.06f, -h - 0.1f});
    flap.rotation = eng::quatFromEuler({-40.0f, 0.0f, 0.0f});
    auto& flap2 = mesh(object, Shape::Box, {s, wall, s * 0.3f}, ui::Color{0.72f, 0.54f, 0.35f, 1},
                       {0.0f, h + 0.06f, h + 0.1f});
    // The opposite angle makes this flap the mirror image of the first.
    flap2.rotation = eng::quatFromEuler({40.0f, 0.0f, 0.0f});
}

namespace {

struct Look {
    ui::Color shirt, trousers, skin, hair, shoes;
    float height; // of the body, head included
    // Adds a cone in the trousers colour; the legs are drawn either way.
    bool skirt;
};

constexpr std::array<Look, 6> kLooks{{
    {{0.95f, 0.45f, 0.35f, 1},
     {0.25f, 0.32f, 0.55f, 1},
     {0.96f, 0.78f, 0.64f, 1},
     {0.35f, 0.22f, 0.12f, 1},
     {0.2f, 0.2f, 0.2f, 1},
     1.75f,
     false},
    {{0.30f, 0.70f, 0.45f, 1},
     {0.85f, 0.80f, 0.65f, 1},
     {0.72f, 0.50f, 0.36f, 1},
     {0.10f, 0.08f, 0.08f, 1},
     {0.45f, 0.28f, 0.15f, 1},
     1.65f,
     true},
    {{0.35f, 0.55f, 0.95f, 1},
     {0.20f, 0.20f, 0.24f, 1},
     {1.0f, 0.86f, 0.72f, 1},
     {0.92f, 0.78f, 0.35f, 1},
     {0.9f, 0.9f, 0.9f, 1},
     1.82f,
     false},
    {{0.98f, 0.78f, 0.25f, 1},
     {0.55f, 0.30f, 0.60f, 1},
     {0.55f, 0.36f, 0.24f, 1},
     {0.15f, 0.12f, 0.10f, 1},
     {0.25f, 0.15f, 0.1f, 1},
     1.7f,
     true},
    {{0.70f, 0.40f, 0.85f, 1},
     {0.30f, 0.45f, 0.35f, 1},
     {0.93f, 0.74f, 0.60f, 1},
     {0.60f, 0.30f, 0.15f, 1},
     {0.2f, 0.2f, 0.2f, 1},
     1.78f,
     false},
    {{0.20f, 0.75f, 0.80f, 1},
     {0.40f, 0.35f, 0.30f, 1},
     {0.85f, 0.65f, 0.50f, 1},
     {0.55f, 0.55f, 0.55f, 1},
     {0.1f, 0.1f, 0.1f, 1},
     1.6f,
     false},
}};

visual::MeshRenderer& limb(eng::SceneObject& object, Shape shape, eng::Vec3 size, ui::Color color,
                           eng::Vec3 centre, Limb which) {
    auto& made = mesh(object, shape, size, color, centre, 0.85f);
    made.limb = which;
    return made;
}

} // namespace

void customerFigure(eng::SceneObject& object, int lookIndex) {
    // The index wraps round the table, so 7 picks look 1. A negative index becomes a large
    // unsigned number and still lands inside the table.
    const Look& look = kLooks[static_cast<size_t>(lookIndex) % kLooks.size()];
    // The measures below are written for a height of 1.75. A look of 1.82 gives k = 1.04 and hips
    // at 0.884, while widths and shoes keep their size.
    const float k = look.height / 1.75f;
    const float hip = 0.85f * k;
    const float shoulder = 1.42f * k;
    // Legs hang from the hips, arms from the shoulders: the pose turns them about their tops.
    for (float side : {-1.0f, 1.0f}) {
        const Limb leg = side < 0 ? Limb::LeftLeg : Limb::RightLeg;
        limb(object, Shape::Capsule, {0.15f, hip, 0.15f}, look.trousers,
             {side * 0.09f, hip * 0.5f + 0.04f, 0.0f}, leg);
        // Shares the leg's tag so that it is posed with it, as the hand does with the arm. The
        // shoe reaches from 0 to 0.07 and hides the leg's lower end at 0.04.
        limb(object, Shape::RoundedBox, {0.14f, 0.07f, 0.22f}, look.shoes, {side * 0.09f, 0.035f, 0.04f},
             leg);
        const Limb arm = side < 0 ? Limb::LeftArm : Limb::RightArm;
        const float armLength = 0.62f * k;
        limb(object, Shape::Capsule, {0.11f, armLength, 0.11f}, look.shirt,
             {side * 0.25f, shoulder - armLength * 0.5f, 0.0f}, arm);
        limb(object, Shape::Sphere, {0.09f, 0.09f, 0.09f}, look.skin,
             {side * 0.25f, shoulder - armLength - 0.02f, 0.0f}, arm);
    }
    if (look.skirt) {
        limb(object, Shape::Cone, {0.46f, 0.45f * k, 0.4f}, look.trousers, {0.0f, hip + 0.02f, 0.0f},
             Limb::Body);
    }
    limb(object, Shape::RoundedBox, {0.42f, shoulder - hip + 0.1f, 0.24f}, look.shirt,
         {0.0f, (hip + shoulder) * 0.5f + 0.02f, 0.0f}, Limb::Body);
    const float headY = shoulder + 0.17f * k;
    limb(object, Shape::Cylinder, {0.1f, 0.08f, 0.1f}, look.skin, {0.0f, shoulder + 0.03f, 0.0f}, Limb::Body);
    limb(object, Shape::Sphere, {0.24f, 0.27f, 0.24f}, look.skin, {0.0f, headY, 0.0f}, Limb::Head);
    // Set slightly back to leave the face free. At k = 1 its top is 1.42 + 0.17 + 0.07 + 0.09 =
    // 1.75, the full height of the look.
    limb(object, Shape::Sphere, {0.26f, 0.18f, 0.26f}, look.hair, {0.0f, headY + 0.07f, -0.015f}, Limb::Head);
    // Eyes look where the customer walks (+z).
    for (float side : {-1.0f, 1.0f})
        limb(object, Shape::Sphere, {0.035f, 0.035f, 0.02f}, palette::kDark,
             {side * 0.05f, headY + 0.02f, 0.115f}, Limb::Head);
}

void textBoard(eng::SceneObject& object, eng::Vec3 size, ui::Color color, float behind) {
    // Half the depth is added so that the front face lies exactly `behind` back from the origin,
    // whatever the thickness: 0.01 behind and 0.04 deep puts the centre at -0.03.
    mesh(object, Shape::RoundedBox, size, color, {0.0f, 0.0f, -behind - size.z * 0.5f}, 0.5f);
}

eng::SceneObject& solid(eng::World& world, const std::string& name, eng::SceneObject* parent,
                        eng::Vec3 center, eng::Vec3 size, ui::Color color, int layer) {
    eng::SceneObject& object = world.createObject(name, parent);
    object.setLocalPosition(center);
    object.setLayer(layer);
    // The collider and the mesh take the same size, so a change to one must be made to the other
    // to keep them matching.
    object.addComponent<physics::BoxCollider>().size = size;
    mesh(object, Shape::Box, size, color);
    return object;
}

void tree(eng::World& world, eng::SceneObject* parent, eng::Vec3 at, float height) {
    eng::SceneObject& object = world.createObject("Tree", parent);
    object.setLocalPosition(at);
    // The trunk ends at 0.45 of the height and the lower crown begins at 0.62 - 0.25 = 0.37, so
    // the two overlap without a gap.
    standing(object, Shape::Cylinder, {0.18f, height * 0.45f, 0.18f}, palette::kDarkWood);
    mesh(object, Shape::Sphere, {height * 0.5f, height * 0.5f, height * 0.5f}, palette::kGrass,
         {0.0f, height * 0.62f, 0.0f});
    mesh(object, Shape::Sphere, {height * 0.36f, height * 0.36f, height * 0.36f},
         ui::Color{0.38f, 0.66f, 0.30f, 1}, {height * 0.12f, height * 0.85f, 0.05f});
}

} // namespace scenes::art
