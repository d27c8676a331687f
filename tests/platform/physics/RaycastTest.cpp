/*
 * Casts rays into small scenes and checks which collider is hit, how far away, where and with what
 * normal. Scenes are built from boxes and triangle meshes, and many casts follow a change with no
 * world step between, so queries must see current transforms, sizes and switches. Tables of cases
 * share one loop where only the inputs differ. Distances are in world units from the ray's origin,
 * whatever the length of its direction.
 */
#include "PhysicsScene.h"

#include "platform/physics/MeshCollider.h"

#include <gtest/gtest.h>

#include <optional>

using eng::Ray;
using eng::SceneObject;
using eng::Vec3;
using physics::kAllLayers;
using physics::kDefaultRaycastLayers;
using physics::layerBit;

namespace {

// Allows for float rounding in transforms and intersection; the expected values are worked out by
// hand.
constexpr float kTolerance = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Gives a miss a name too, so one string comparison covers both a wrong object and an unexpected
// hit or miss.
std::string hitName(const std::optional<physics::RaycastHit>& hit) {
    return hit ? hit->object->name() : "(none)";
}

// Unit boxes centered on this ray at z have their near face at z - 0.5, which is where the
// expected distances come from.
const Ray kAlongZ{Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)};

// The three boxes have their near faces at 2.5, 4.5 and 9.5. A box left out by the mask must not
// block those behind it, and a reach that ends exactly on a face still counts as a hit.
TEST(Raycast, NearestHitOnTheMaskedLayersWithinReach) {
    PhysicsScene scene;
    scene.box("ignored", {0, 0, 3}).setLayer(physics::kIgnoreRaycastLayer);
    scene.box("near", {0, 0, 5});
    scene.box("far", {0, 0, 10}).setLayer(8);

    struct Case {
        const char* name;
        uint32_t mask;
        float maxDistance;
        const char* expected;
        float distance;
    };
    const Case cases[] = {
        {"default mask skips Ignore Raycast", kDefaultRaycastLayers, physics::kUnlimitedDistance, "near",
         4.5f},
        {"all layers", kAllLayers, physics::kUnlimitedDistance, "ignored", 2.5f},
        {"only layer 8", layerBit(8), 100.0f, "far", 9.5f},
        {"layers 0 and 8", layerBit(0) | layerBit(8), 100.0f, "near", 4.5f},
        {"reach ends on the face", kDefaultRaycastLayers, 4.5f, "near", 4.5f},
        {"reach ends short", kDefaultRaycastLayers, 4.4f, "(none)", 0.0f},
        {"empty layer", layerBit(5), 100.0f, "(none)", 0.0f},
        {"no mask", 0u, 100.0f, "(none)", 0.0f},
        {"zero reach", kAllLayers, 0.0f, "(none)", 0.0f},
    };
    for (const Case& c : cases) {
        const auto hit = scene.physics.raycast(kAlongZ, c.maxDistance, c.mask);
        EXPECT_EQ(hitName(hit), c.expected) << c.name;
        // A wrong miss has already been reported by name, and an empty result must not be
        // dereferenced.
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, kTolerance) << c.name;
        // The ray starts at the origin and runs along z, so the hit point's z equals the distance.
        expectNear(hit->point, {0, 0, c.distance}, c.name);
        expectNear(hit->normal, {0, 0, -1}, c.name);
        EXPECT_EQ(hit->collider, &boxOf(*hit->object)) << c.name;
    }
}

// Each case hides the front box in another way, and the ray must then reach the back one. Showing
// it again must bring the hit back without a step.
TEST(Raycast, HiddenCollidersAreNotThere) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& front, SceneObject& holder, bool hidden)> set;
    };
    const Case cases[] = {
        {"collider disabled",
         [](SceneObject& front, SceneObject&, bool hidden) { boxOf(front).setEnabled(!hidden); }},
        {"object inactive", [](SceneObject& front, SceneObject&, bool hidden) { front.setActive(!hidden); }},
        {"parent inactive",
         [](SceneObject&, SceneObject& holder, bool hidden) { holder.setActive(!hidden); }},
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        SceneObject& holder = scene.world.createObject("holder");
        SceneObject& front = scene.box("front", {0, 0, 5}, Vec3(1.0f), false, &holder);
        scene.box("back", {0, 0, 10});
        c.set(front, holder, true);
        // Asked before any step, then again after one: hiding takes effect at once, and the step
        // must not undo it.
        EXPECT_EQ(hitName(scene.physics.raycast(kAlongZ, 100.0f)), "back") << c.name;
        scene.step();
        EXPECT_EQ(hitName(scene.physics.raycast(kAlongZ, 100.0f)), "back") << c.name;
        c.set(front, holder, false);
        EXPECT_EQ(hitName(scene.physics.raycast(kAlongZ, 100.0f)), "front") << c.name;
    }
}

TEST(Raycast, DestroyedColliderIsGoneAfterTheFrame) {
    PhysicsScene scene;
    SceneObject& front = scene.box("front", {0, 0, 5});
    scene.box("back", {0, 0, 10});
    scene.world.destroy(&front);
    // Destruction is completed by the step, which is why the cast and the count come after it.
    scene.step();
    EXPECT_EQ(hitName(scene.physics.raycast(kAlongZ, 100.0f)), "back");
    EXPECT_EQ(scene.physics.colliderCount(), 1u);
}

// A box turned a quarter about y, scaled (4, 1, 2) and offset by its center, either directly or
// through a uniformly scaled parent. In world space it spans x -1..1, y -0.5..0.5, z 7..11.
TEST(Raycast, RotatedScaledBoxIsHitOnItsFaces) {
    struct Ray3 {
        Vec3 origin;
        Vec3 direction;
        // Empty when the ray is expected to miss.
        std::optional<float> distance;
        Vec3 normal;
    };
    // The first three rays meet the faces at z 7, z 11 and x -1. The fourth drops from y 10 to the
    // top at 0.5, which is 9.5 units although its direction has length 2. The last two pass 0.1
    // outside the box, at x 1.1 and y 0.6.
    const Ray3 rays[] = {
        {{0, 0, 0}, {0, 0, 1}, 7.0f, {0, 0, -1}},
        {{0, 0, 20}, {0, 0, -1}, 9.0f, {0, 0, 1}},
        {{-10, 0, 9}, {1, 0, 0}, 9.0f, {-1, 0, 0}},
        {{0, 10, 8}, {0, -2, 0}, 9.5f, {0, 1, 0}}, // direction need not be unit length
        {{1.1f, 0, 0}, {0, 0, 1}, std::nullopt, {}},
        {{0, 0.6f, 0}, {0, 0, 1}, std::nullopt, {}},
    };
    for (bool parented : {false, true}) {
        PhysicsScene scene;
        SceneObject* parent = nullptr;
        if (parented) {
            parent = &scene.world.createObject("parent");
            parent->setLocalScale(Vec3(2.0f));
        }
        SceneObject& box = scene.box("box", {0, 0, 10}, Vec3(1.0f), false, parent);
        box.setEulerAngles({0, 90, 0});
        // Under the parent's scale of 2, (2, 0.5, 1) gives the same world scale of (4, 1, 2), so
        // both rounds share one table.
        box.setLocalScale(parented ? Vec3(2.0f, 0.5f, 1.0f) : Vec3(4.0f, 1.0f, 2.0f));
        // The offset is in local space: 0.25 times the x scale of 4 is 1 unit, and the quarter
        // turn points local x along -z. The box's middle thus moves from z 10 to z 9.
        boxOf(box).center = {0.25f, 0, 0};
        for (const Ray3& r : rays) {
            const auto hit = scene.physics.raycast({r.origin, r.direction}, 100.0f);
            ASSERT_EQ(hit.has_value(), r.distance.has_value())
                << "parented " << parented << " from z " << r.origin.z;
            if (!hit) continue;
            EXPECT_NEAR(hit->distance, *r.distance, kTolerance);
            expectNear(hit->normal, r.normal, "normal");
            // The direction is normalized because the distance is in world units, not in multiples
            // of the direction.
            expectNear(hit->point, r.origin + glm::normalize(r.direction) * *r.distance, "point");
        }
    }
}

TEST(Raycast, TriggersAreHitUnlessTheQuerySaysNot) {
    PhysicsScene scene;
    scene.box("checkpoint", {0, 0, 5}, Vec3(1.0f), true);
    scene.box("wall", {0, 0, 10});
    EXPECT_EQ(hitName(scene.physics.raycast(kAlongZ, 100.0f)), "checkpoint");
    EXPECT_EQ(hitName(scene.physics.raycast(kAlongZ, 100.0f, kDefaultRaycastLayers, false)), "wall");
}

// The origin lies inside the 2-unit box, whose far side must not count as a hit either. The first
// hit is the shelf's near face at 10 - 0.5 = 9.5.
TEST(Raycast, RayStartingInsideABoxPassesThroughIt) {
    PhysicsScene scene;
    scene.box("player", {0, 0, 0}, Vec3(2.0f));
    scene.box("shelf", {0, 0, 10});
    const auto hit = scene.physics.raycast(kAlongZ, 100.0f);
    EXPECT_EQ(hitName(hit), "shelf");
    EXPECT_NEAR(hit->distance, 9.5f, kTolerance);
}

TEST(Raycast, SeesChangesMadeEarlierInTheSameFrame) {
    PhysicsScene scene;
    SceneObject& box = scene.box("box", {0, 0, 5});
    scene.step();
    ASSERT_EQ(hitName(scene.physics.raycast(kAlongZ, 100.0f)), "box");

    // From here on there is no step, so each cast has to pick up the change just before it.
    box.setPosition({10, 0, 5});
    EXPECT_EQ(hitName(scene.physics.raycast(kAlongZ, 100.0f)), "(none)");
    box.setPosition({0, 0, 20});
    EXPECT_NEAR(scene.physics.raycast(kAlongZ, 100.0f)->distance, 19.5f, kTolerance);
    boxOf(box).size = {1, 1, 3};
    // A depth of 3 brings the near face to 20 - 1.5 = 18.5.
    EXPECT_NEAR(scene.physics.raycast(kAlongZ, 100.0f)->distance, 18.5f, kTolerance);
    scene.box("new", {0, 0, 2});
    EXPECT_EQ(hitName(scene.physics.raycast(kAlongZ, 100.0f)), "new");
}

// A direction of zero length, a negative reach, a NaN reach and a NaN origin each give a plain
// miss, although a box stands on the ray's path.
TEST(Raycast, InvalidRaysHitNothing) {
    PhysicsScene scene;
    scene.box("box", {0, 0, 5});
    EXPECT_FALSE(scene.physics.raycast({Vec3(0.0f), Vec3(0.0f)}, 100.0f));
    EXPECT_FALSE(scene.physics.raycast(kAlongZ, -1.0f));
    EXPECT_FALSE(scene.physics.raycast(kAlongZ, std::nanf("")));
    EXPECT_FALSE(scene.physics.raycast({Vec3(std::nanf("")), Vec3(0, 0, 1)}, 100.0f));
}

// A floor quad (x and z -1..1, y 0) and a ramp on the plane x + y = 1, as meshes.
physics::MeshCollider& addQuad(SceneObject& object) {
    // Only 0 1 2 and 0 2 3 are usable here, so the tests sharing this quad also check that bad
    // indices are dropped without losing the good triangles.
    return object.addComponent<physics::MeshCollider>(
        std::vector<Vec3>{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
        // The third triangle points past the vertices and the last two indices make no triangle.
        std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 1, 99, 1, 2});
}

TEST(Raycast, MeshColliderIsHitOnBothFacesWithScaledNormals) {
    PhysicsScene scene;
    SceneObject& floor = scene.world.createObject("floor");
    floor.setPosition({0, 1, 0});
    // The quad now spans x and z from -3 to 3, which puts the ray at 2.5 inside and the one at 3.5
    // outside.
    floor.setLocalScale({3, 1, 3});
    addQuad(floor);
    SceneObject& ramp = scene.world.createObject("ramp");
    ramp.setPosition({20, 0, 0});
    ramp.setLocalScale({2, 1, 1});
    ramp.addComponent<physics::MeshCollider>(std::vector<Vec3>{{1, 0, -5}, {1, 0, 5}, {0, 1, 0}},
                                             std::vector<uint32_t>{0, 1, 2});
    struct Case {
        const char* name;
        Ray ray;
        const char* expected;
        float distance;
        Vec3 normal;
    };
    // Normals scale by the inverse: stretching x by 2 turns the direction (1, 1, 0) into (0.5, 1,
    // 0). Scaling it like a point would give (2, 1, 0) and tilt it the wrong way.
    const Vec3 rampNormal = glm::normalize(Vec3(0.5f, 1.0f, 0.0f));
    // The stretched ramp follows (x - 20) / 2 + y = 1, so at x 20.5 its height is 0.75 and a ray
    // from y 5 travels 4.25. Normals face the side the ray comes from, whatever the winding of the
    // triangle.
    const Case cases[] = {
        {"from above, inside the scaled quad", {{2.5f, 5, 2.5f}, {0, -1, 0}}, "floor", 4.0f, {0, 1, 0}},
        {"from below", {{0, -5, 0}, {0, 1, 0}}, "floor", 6.0f, {0, -1, 0}},
        {"beside the scaled quad", {{3.5f, 5, 0}, {0, -1, 0}}, "(none)", 0, {}},
        {"ramp stretched along x", {{20.5f, 5, 0}, {0, -1, 0}}, "ramp", 4.25f, rampNormal},
    };
    for (const Case& c : cases) {
        const auto hit = scene.physics.raycast(c.ray, 100.0f);
        EXPECT_EQ(hitName(hit), c.expected) << c.name;
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, kTolerance) << c.name;
        expectNear(hit->normal, c.normal, c.name);
        EXPECT_EQ(hit->collider, hit->object->getComponent<physics::MeshCollider>()) << c.name;
    }
}

TEST(Raycast, MeshColliderFollowsItsMeshAndItsSwitch) {
    PhysicsScene scene;
    SceneObject& trash = scene.world.createObject("trash");
    auto& mesh = trash.addComponent<physics::MeshCollider>();
    const Ray down{{0, 5, 0}, {0, -1, 0}};
    EXPECT_FALSE(scene.physics.raycast(down, 100.0f)) << "no triangles yet";
    // A mesh collider without triangles is not counted, even though the component is enabled.
    EXPECT_EQ(scene.physics.colliderCount(), 0u);

    addQuad(trash).setEnabled(false); // a second, switched-off mesh must not count
    mesh.setMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2});
    EXPECT_NEAR(scene.physics.raycast(down, 100.0f)->distance, 5.0f, kTolerance);
    // The switched-off quad lies at the same height and would give the same distance, so the count
    // is what shows that it stays out.
    EXPECT_EQ(scene.physics.colliderCount(), 1u);

    mesh.setEnabled(false);
    EXPECT_FALSE(scene.physics.raycast(down, 100.0f));
    mesh.setEnabled(true);
    // Moved after being switched back on: the surface at y 2 is 3 units below the ray's origin.
    trash.setPosition({0, 2, 0});
    EXPECT_NEAR(scene.physics.raycast(down, 100.0f)->distance, 3.0f, kTolerance);
}

// The copy stands in front and must be hit as itself, with the hit naming the copy. Destroying it
// must leave the original's collider in place.
TEST(Raycast, CopiesOfAnObjectHaveTheirOwnColliders) {
    PhysicsScene scene;
    SceneObject& original = scene.box("item", {0, 0, 5});
    SceneObject& copy = scene.world.instantiate(original, {0, 0, 3}, eng::Quat(1, 0, 0, 0));
    EXPECT_EQ(scene.physics.raycast(kAlongZ, 100.0f)->object, &copy);
    scene.world.destroy(&copy);
    scene.step();
    EXPECT_EQ(scene.physics.raycast(kAlongZ, 100.0f)->object, &original);
}

} // namespace
