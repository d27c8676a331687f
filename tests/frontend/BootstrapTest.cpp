/*
 * Boots a world from scene 0 and checks which objects survive the move to the menu and the scene
 * loads after it. The fixture only registers scene builders; a test runs scene 0's builder with
 * loadSceneNow and then steps frames, since the later switches take effect during a step. The
 * survivors are looked up by path, which also shows that their hierarchy stayed whole.
 */
#include "frontend/AttPermissionRequest.h"
#include "frontend/KeepAlive.h"
#include "frontend/SceneLoad.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

namespace {

using testsupport::kFrame;

class BootstrapTest : public ::testing::Test {
protected:
    BootstrapTest() {
        world.registerScene(0, [](eng::World& w) {
            w.createObject("SceneLoad").addComponent<SceneLoad>();
            eng::SceneObject& kept = w.createObject("Persistent");
            kept.addComponent<KeepAlive>();
            kept.addComponent<AttPermissionRequest>();
            // Has no component of its own, so it can survive only through its kept parent.
            w.createObject("Child", &kept);
            // A keep-alive behaviour deep in a hierarchy keeps its whole root.
            eng::SceneObject& root = w.createObject("Root");
            w.createObject("Leaf", &w.createObject("Branch", &root)).addComponent<KeepAlive>();
            w.createObject("Ordinary");
        });
        world.registerScene(1, [](eng::World& w) { w.createObject("MenuMarker"); });
        world.registerScene(2, [](eng::World& w) { w.createObject("ShopMarker"); });
    }
    eng::World world;
};

TEST_F(BootstrapTest, TheMenuIsLoadedInTheFirstFrame) {
    world.loadSceneNow(0);
    world.step(kFrame);
    EXPECT_EQ(world.sceneIndex(), 1);
    EXPECT_NE(world.find("MenuMarker"), nullptr);
    EXPECT_EQ(world.find("SceneLoad"), nullptr);
    // Neither this object nor a relative of it carries KeepAlive, so it goes with scene 0.
    EXPECT_EQ(world.find("Ordinary"), nullptr);
}

TEST_F(BootstrapTest, KeptObjectsOutliveEveryLaterSceneLoad) {
    world.loadSceneNow(0);
    world.step(kFrame);
    world.loadScene(2);
    world.step(kFrame);
    world.loadScene(1);
    world.step(kFrame);
    EXPECT_EQ(world.sceneIndex(), 1);
    EXPECT_NE(world.find("Persistent/Child"), nullptr);
    EXPECT_NE(world.find("Root/Branch/Leaf"), nullptr);
    EXPECT_EQ(world.find("ShopMarker"), nullptr);
}

} // namespace
