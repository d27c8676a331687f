// World transforms are kept between reads: every change to a local value, a parent or the
// hierarchy must reach the world values of the object and its whole subtree, whatever was read
// before the change.
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "support/FrameSteps.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using eng::Mat4;
using eng::Quat;
using eng::SceneObject;
using eng::Vec3;
using eng::World;

namespace {

// The world matrix worked out from the local values, all the way up, at every call.
Mat4 matrixFromScratch(const SceneObject& object) {
    // Scale acts first, then rotation, then translation, since the rightmost factor meets the
    // vector first.
    const Mat4 local = glm::translate(Mat4(1.0f), object.localPosition()) *
                       glm::mat4_cast(object.localRotation()) * glm::scale(Mat4(1.0f), object.localScale());
    return object.parent() ? matrixFromScratch(*object.parent()) * local : local;
}

// Built from quaternions alone, because a matrix with uneven scale in it no longer yields a plain
// rotation.
Quat rotationFromScratch(const SceneObject& object) {
    const Quat local = object.localRotation();
    return object.parent() ? rotationFromScratch(*object.parent()) * local : local;
}

// Multiplies the scales axis by axis and ignores rotation, so for a turned child of an unevenly
// scaled parent it differs from what the matrix does.
Vec3 scaleFromScratch(const SceneObject& object) {
    const Vec3 local = object.localScale();
    return object.parent() ? scaleFromScratch(*object.parent()) * local : local;
}

// The results are thrown away: the reads are there to make the objects work out and keep their
// world values, so that the next change has something to outdate.
void readEverything(const SceneObject& object) {
    (void)object.localToWorldMatrix();
    (void)object.worldToLocalMatrix();
    (void)object.position();
    (void)object.rotation();
    for (const SceneObject* child : object.children())
        readEverything(*child);
}

void expectCurrent(const SceneObject& object) {
    SCOPED_TRACE(object.path());
    const Mat4 expected = matrixFromScratch(object);
    // Compared exactly, so the engine must multiply the same factors in the same order as
    // matrixFromScratch; another order could differ in the last bits. The inverse and the values
    // below get a tolerance.
    EXPECT_EQ(object.localToWorldMatrix(), expected);
    const Mat4 inverse = glm::inverse(expected);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(object.worldToLocalMatrix()[column][row], inverse[column][row], 1e-4f);
    }
    // Column 3 of the matrix holds the translation.
    EXPECT_NEAR(glm::distance(object.position(), Vec3(expected[3])), 0.0f, 1e-5f);
    // q and -q are the same rotation, so the sign of the dot product is dropped; a value near 1
    // means equal.
    EXPECT_GT(std::abs(glm::dot(object.rotation(), rotationFromScratch(object))), 1.0f - 1e-5f);
    EXPECT_NEAR(glm::distance(object.lossyScale(), scaleFromScratch(object)), 0.0f, 1e-5f);
    for (const SceneObject* child : object.children())
        expectCurrent(*child);
}

// shop (moved, turned, scaled) / shelf / tray / item, and a second root: hall / door.
struct Scene {
    // Members are initialised in the order they are declared: world has to come first and each
    // parent before its children, because the initialisers use them.
    World world;
    SceneObject& shop = world.createObject("shop");
    SceneObject& shelf = world.createObject("shelf", &shop);
    SceneObject& tray = world.createObject("tray", &shelf);
    SceneObject& item = world.createObject("item", &tray);
    SceneObject& hall = world.createObject("hall");
    SceneObject& door = world.createObject("door", &hall);

    Scene() {
        shop.setLocalPosition({10.0f, 0.0f, -2.0f});
        shop.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
        shop.setLocalScale({2.0f, 2.0f, 2.0f});
        shelf.setLocalPosition({1.0f, 0.5f, 0.0f});
        shelf.setLocalEulerAngles({0.0f, 0.0f, 30.0f});
        tray.setLocalPosition({0.0f, 1.0f, 0.25f});
        item.setLocalPosition({0.1f, 0.0f, 0.0f});
        hall.setLocalPosition({-4.0f, 0.0f, 3.0f});
        hall.setLocalEulerAngles({0.0f, -45.0f, 0.0f});
        door.setLocalPosition({0.0f, 0.0f, 2.0f});
    }
};

struct Change {
    std::string name;
    std::function<void(Scene&)> apply;
};

TEST(Transform, WorldValuesFollowEveryChangeAfterTheyWereRead) {
    const std::vector<Change> changes{
        {"root moved",
         [](Scene& s) {
             s.shop.setLocalPosition({0.0f, 3.0f, 0.0f});
         }},
        {"root turned",
         [](Scene& s) {
             s.shop.setRotation(eng::quatFromEuler({0.0f, 10.0f, 0.0f}));
         }},
        {"root moved, then turned",
         [](Scene& s) {
             s.shop.setLocalPosition({0.0f, 3.0f, 0.0f});
             s.shop.setLocalEulerAngles({0.0f, 45.0f, 0.0f});
         }},
        {"root scaled",
         [](Scene& s) {
             // Uneven scale above the shelf, which is turned by 30 degrees, shears the matrices
             // below.
             s.shop.setLocalScale({1.0f, 3.0f, 1.0f});
         }},
        {"middle turned by euler angles",
         [](Scene& s) {
             s.shelf.setLocalEulerAngles({5.0f, 0.0f, 0.0f});
         }},
        {"middle put in world space",
         [](Scene& s) {
             s.tray.setPositionAndRotation({1, 2, 3}, Quat(1, 0, 0, 0));
         }},
        {"middle looks at a point",
         [](Scene& s) {
             s.shelf.lookAt({0.0f, 0.0f, 0.0f});
         }},
        {"leaf moved in world space",
         [](Scene& s) {
             s.item.setPosition({5.0f, 5.0f, 5.0f});
         }},
        {"subtree to another parent, keeping its pose", [](Scene& s) { s.shelf.setParent(&s.door); }},
        {"subtree to another parent, keeping local values",
         [](Scene& s) { s.shelf.setParent(&s.door, false); }},
        {"subtree made a root", [](Scene& s) { s.tray.setParent(nullptr, false); }},
        {"root put under a leaf", [](Scene& s) { s.hall.setParent(&s.item, false); }},
        {"sibling order changed", [](Scene& s) { s.hall.setSiblingIndex(0); }},
        {"subtree copied under another parent",
         [](Scene& s) {
             // The copy hangs under door while the original stays under shop, so the walk from the
             // roots checks both.
             s.world.instantiate(s.shelf, {1, 1, 1}, eng::quatFromEuler({0, 20, 0}), &s.door);
         }},
        {"subtree copied in place", [](Scene& s) { s.world.instantiate(s.tray, &s.shop); }},
        {"a parent's other child destroyed",
         [](Scene& s) {
             // scene.door must not be used after this; the shared steps that follow use scene.tray
             // and the current roots.
             s.world.destroy(&s.door);
             s.world.step(testsupport::kFrame);
             s.hall.setLocalPosition({0.0f, 0.0f, 0.0f});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Scene scene;
        for (const SceneObject* root : scene.world.roots())
            readEverything(*root);
        change.apply(scene);
        // roots() is read again, as a change can alter the set: tray becomes a root in one case,
        // hall stops being one in another.
        for (const SceneObject* root : scene.world.roots())
            expectCurrent(*root);
        // And once more after a second change on top of values read in between.
        for (const SceneObject* root : scene.world.roots())
            readEverything(*root);
        // tray is alive in every case, whichever parent it has by now. The check below fails if
        // reading the values after the first change kept a second one from getting through.
        scene.tray.setLocalPosition(scene.tray.localPosition() + Vec3(0.5f, 0.0f, 0.0f));
        for (const SceneObject* root : scene.world.roots())
            expectCurrent(*root);
    }
}

TEST(Transform, KeepingTheWorldPoseUnderANewParentKeepsWhereTheObjectIs) {
    Scene scene;
    const Vec3 where = scene.item.position();
    const Quat facing = scene.item.rotation();
    // setParent keeps the world pose unless told otherwise, so the item's local values have to be
    // worked out anew under door.
    scene.item.setParent(&scene.door);
    EXPECT_NEAR(glm::distance(scene.item.position(), where), 0.0f, 1e-4f);
    EXPECT_GT(std::abs(glm::dot(scene.item.rotation(), facing)), 1.0f - 1e-5f);
    // hall is a root, turned about y only and unscaled, so one unit up here lifts the item by one
    // unit in the world.
    scene.hall.setLocalPosition(scene.hall.localPosition() + Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(glm::distance(scene.item.position(), where + Vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-4f)
        << "the item now moves with its new parent";
}

} // namespace
