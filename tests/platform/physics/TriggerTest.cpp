#include "PhysicsScene.h"

#include "platform/physics/MeshCollider.h"

#include <gtest/gtest.h>

using eng::SceneObject;
using eng::Vec3;

namespace {

// A trigger zone 2 units wide at the origin and a 0.5 box walking through it along x.
TEST(TriggerEnter, FiresOncePerEntryOfAMovingObject) {
    PhysicsScene scene;
    TriggerLog log;
    SceneObject& zone = scene.box("zone", {0, 0, 0}, Vec3(2.0f), true);
    SceneObject& walker = scene.box("walker", {-5, 0, 0}, Vec3(0.5f));
    probe(zone, log);
    probe(walker, log);
    struct Step {
        float x;
        int entries; // on each side, so far
    };
    const Step path[] = {
        {-5, 0},    {-3, 0},   {-1, 1},   // touches the zone's face
        {-0.5f, 1}, {0, 1},    {0.5f, 1}, // stays inside
        {3, 1},                           // leaves
        {0.9f, 2},  {0.8f, 2},            // comes back
        {5, 2},     {-5, 2},              // leaves, crosses back in one jump
        {0, 3},
    };
    for (const Step& s : path) {
        walker.setPosition({s.x, 0, 0});
        scene.step();
        EXPECT_EQ(log.count("zone"), s.entries) << "at x " << s.x;
        EXPECT_EQ(log.count("walker"), s.entries) << "at x " << s.x;
    }
}

TEST(TriggerEnter, EveryComponentOfBothObjectsGetsTheOtherCollider) {
    PhysicsScene scene;
    TriggerLog log;
    SceneObject& zone = scene.box("zone", {0, 0, 0}, Vec3(2.0f), true);
    SceneObject& customer = scene.box("customer", {5, 0, 0});
    TriggerProbe& first = probe(zone, log);
    TriggerProbe& asleep = probe(zone, log);
    asleep.setEnabled(false); // switched-off behaviours are told too
    TriggerProbe& visitor = probe(customer, log);
    scene.step();
    customer.setPosition({0.5f, 0, 0});
    scene.step();
    EXPECT_EQ(first.others, std::vector<eng::Component*>{&boxOf(customer)});
    EXPECT_EQ(asleep.others, std::vector<eng::Component*>{&boxOf(customer)});
    EXPECT_EQ(visitor.others, std::vector<eng::Component*>{&boxOf(zone)});
}

// When does an overlap count as an entry? A pair fires when it begins to overlap, one of the
// two is a trigger and one of the two moved; being created, enabled, shown or teleported
// counts as moving.
TEST(TriggerEnter, WhatCountsAsAnEntry) {
    struct Objects {
        SceneObject* zone;
        SceneObject* other;
    };
    struct Case {
        const char* name;
        bool zoneIsTrigger;
        bool otherIsTrigger;
        Vec3 otherStart;
        std::function<void(PhysicsScene&, Objects&)> act; // after the first step
        int zoneEntries;
        int otherEntries;
    };
    const Vec3 inside{0.5f, 0, 0};
    const Vec3 away{10, 0, 0};
    const auto nothing = [](PhysicsScene&, Objects&) {};
    const Case cases[] = {
        {"created together overlapping, then still", true, false, inside, nothing, 1, 1},
        {"re-enabled while overlapping", true, false, inside,
         [](PhysicsScene& s, Objects& o) {
             boxOf(*o.other).setEnabled(false);
             s.step();
             boxOf(*o.other).setEnabled(true);
         },
         2, 2},
        {"trigger re-enabled around a standing player", true, false, inside,
         [](PhysicsScene& s, Objects& o) {
             boxOf(*o.zone).setEnabled(false);
             s.step();
             boxOf(*o.zone).setEnabled(true);
         },
         2, 2},
        {"switched off and on between two steps", true, false, inside,
         [](PhysicsScene&, Objects& o) {
             boxOf(*o.other).setEnabled(false);
             boxOf(*o.other).setEnabled(true);
         },
         2, 2},
        {"replaced by a new collider in the same place", true, false, inside,
         [inside](PhysicsScene& s, Objects& o) {
             s.world.destroy(o.other);
             s.step();
             TriggerLog& log = *o.zone->getComponent<TriggerProbe>()->log;
             o.other = &s.box("other", inside);
             probe(*o.other, log);
         },
         2, 2},
        {"hidden and shown while overlapping", true, false, inside,
         [](PhysicsScene& s, Objects& o) {
             o.other->setActive(false);
             s.step();
             o.other->setActive(true);
         },
         2, 2},
        {"teleported in", true, false, away,
         [inside](PhysicsScene&, Objects& o) { o.other->setPosition(inside); }, 1, 1},
        {"teleported in, seen by a ray cast first", true, false, away,
         [inside](PhysicsScene& s, Objects& o) {
             o.other->setPosition(inside);
             s.physics.raycast({Vec3(0, 0, -10), Vec3(0, 0, 1)}, 100.0f);
         },
         1, 1},
        {"trigger moves onto a resting solid", true, false, away,
         [away](PhysicsScene&, Objects& o) { o.zone->setPosition(away); }, 1, 1},
        {"both triggers", true, true, away,
         [inside](PhysicsScene&, Objects& o) { o.other->setPosition(inside); }, 1, 1},
        {"two solids", false, false, away,
         [inside](PhysicsScene&, Objects& o) { o.other->setPosition(inside); }, 0, 0},
        {"a resting solid turned into a trigger, then nudged", false, false, inside,
         [](PhysicsScene& s, Objects& o) {
             boxOf(*o.zone).isTrigger = true;
             s.step();
             o.other->setPosition({0.4f, 0, 0});
         },
         0, 0},
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        TriggerLog log;
        Objects objects{&scene.box("zone", {0, 0, 0}, Vec3(2.0f), c.zoneIsTrigger),
                        &scene.box("other", c.otherStart, Vec3(1.0f), c.otherIsTrigger)};
        probe(*objects.zone, log);
        probe(*objects.other, log);
        scene.step();
        c.act(scene, objects);
        scene.step(5);
        EXPECT_EQ(log.count("zone"), c.zoneEntries) << c.name;
        EXPECT_EQ(log.count("other"), c.otherEntries) << c.name;
    }
}

// A zone turned 45 degrees: its bounding box reaches x, z 0.707 while its faces stop at 0.5
// along the diagonal, so a small box near the corner of the bounding box is not inside.
TEST(TriggerEnter, RotatedBoxesTouchOnlyWhenTheirShapesDo) {
    PhysicsScene scene;
    TriggerLog log;
    SceneObject& zone = scene.box("zone", {0, 0, 0}, Vec3(1.0f), true);
    zone.setEulerAngles({0, 45, 0});
    SceneObject& item = scene.box("item", {0.6f, 0, 0.6f}, Vec3(0.2f));
    probe(zone, log);
    scene.step(3);
    EXPECT_EQ(log.count("zone"), 0);
    item.setPosition({0.3f, 0, 0.3f});
    scene.step();
    EXPECT_EQ(log.count("zone"), 1);
}

// Bullet keeps contact points for shapes that have come a little apart; only touching counts,
// so lifting a sensor just off a mesh and putting it back down is a new entry.
TEST(TriggerEnter, LiftingJustOffAMeshEndsTheContact) {
    PhysicsScene scene;
    TriggerLog log;
    SceneObject& floor = scene.world.createObject("floor");
    floor.addComponent<physics::MeshCollider>(
        std::vector<Vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
        std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
    SceneObject& sensor = scene.box("sensor", {0, 0.49f, 0}, Vec3(1.0f), true);
    probe(sensor, log);
    const struct {
        float y;
        int entries;
    } path[] = {{0.49f, 1}, {0.495f, 1}, {0.505f, 1}, {0.51f, 1}, {0.49f, 2}};
    for (const auto& p : path) {
        sensor.setPosition({0, p.y, 0});
        scene.step();
        EXPECT_EQ(log.count("sensor"), p.entries) << "at height " << p.y;
    }
}

TEST(TriggerEnter, ObjectsOfOneHierarchyMeetButNotTwoCollidersOfOneObject) {
    PhysicsScene scene;
    TriggerLog log;
    SceneObject& player = scene.box("player", {0, 0, 0});
    auto& sensor = player.addComponent<physics::BoxCollider>();
    sensor.isTrigger = true;
    SceneObject& held = scene.box("held", {0, 0, 0.2f}, Vec3(0.5f), true, &player);
    probe(player, log);
    probe(held, log);
    scene.step();
    EXPECT_EQ(log.count("player"), 2) << "the held box touches both of the player's colliders";
    EXPECT_EQ(log.count("held"), 2);
    for (const auto& entry : log.entries)
        EXPECT_NE(entry.first, entry.second);
}

// A handler may change anything. Two boxes enter the zone in the same step; the zone's
// handler acts on the first entry it gets.
TEST(TriggerEnter, HandlersMayChangeTheWorldDuringDelivery) {
    using Action = std::function<void(eng::Component & self, eng::Component & other)>;
    struct Case {
        const char* name;
        Action action;
        int zoneEntries;
    };
    const Case cases[] = {
        {"disable own collider",
         [](eng::Component& self, eng::Component&) { boxOf(self.object()).setEnabled(false); }, 1},
        {"disable the other collider",
         [](eng::Component&, eng::Component& other) { other.setEnabled(false); }, 2},
        {"destroy the other object",
         [](eng::Component&, eng::Component& other) { other.world().destroy(&other.object()); }, 2},
        {"destroy own object",
         [](eng::Component& self, eng::Component&) { self.world().destroy(&self.object()); }, 2},
        {"hide own object", [](eng::Component& self, eng::Component&) { self.object().setActive(false); }, 1},
        {"move the other far away",
         [](eng::Component&, eng::Component& other) {
             other.object().setPosition({50, 0, 0});
         },
         2},
        {"load a scene at once", [](eng::Component& self, eng::Component&) { self.world().loadSceneNow(1); },
         1},
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        scene.world.registerScene(1, [](eng::World& w) { w.createObject("empty"); });
        TriggerLog log;
        SceneObject& zone = scene.box("zone", {0, 0, 0}, Vec3(2.0f), true);
        SceneObject& a = scene.box("a", {5, 0, 0});
        SceneObject& b = scene.box("b", {-5, 0, 0});
        probe(zone, log);
        scene.step();
        bool acted = false;
        log.action = [&](eng::Component& self, eng::Component& other) {
            if (acted || self.object().name() != "zone") return;
            acted = true;
            c.action(self, other);
        };
        a.setPosition({0.5f, 0, 0});
        b.setPosition({-0.5f, 0, 0});
        scene.step();
        EXPECT_EQ(log.count("zone"), c.zoneEntries) << c.name;
        log.action = nullptr;
        scene.step(3); // nothing left behind in a bad state
        EXPECT_EQ(log.count("zone"), c.zoneEntries) << c.name;
    }
}

TEST(TriggerEnter, TriggerSwitchedBackOnWithThePlayerInsideFiresAgain) {
    // The checkpoint pattern: on entry it switches its collider off; a later mission step
    // shows it again while the player still stands there.
    PhysicsScene scene;
    TriggerLog log;
    SceneObject& checkpoint = scene.box("checkpoint", {0, 0, 0}, Vec3(2.0f), true);
    SceneObject& player = scene.box("player", {5, 0, 0});
    probe(checkpoint, log);
    log.action = [](eng::Component& self, eng::Component&) {
        if (self.object().name() == "checkpoint") boxOf(self.object()).setEnabled(false);
    };
    player.setPosition({0, 0, 0});
    scene.step(3);
    EXPECT_EQ(log.count("checkpoint"), 1);
    boxOf(checkpoint).setEnabled(true);
    scene.step();
    EXPECT_EQ(log.count("checkpoint"), 2);
}

} // namespace
