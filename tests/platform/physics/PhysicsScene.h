#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/FrameSteps.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using testsupport::kFrame;

// A world with physics, and helpers to put boxes in it.
struct PhysicsScene {
    eng::World world;
    physics::PhysicsWorld physics{world};

    eng::SceneObject& box(const std::string& name, eng::Vec3 position, eng::Vec3 size = eng::Vec3(1.0f),
                          bool trigger = false, eng::SceneObject* parent = nullptr) {
        eng::SceneObject& object = world.createObject(name, parent);
        object.setPosition(position);
        auto& collider = object.addComponent<physics::BoxCollider>();
        collider.size = size;
        collider.isTrigger = trigger;
        return object;
    }

    void step(int frames = 1) { testsupport::stepFrames(world, frames); }
};

inline physics::BoxCollider& boxOf(eng::SceneObject& object) {
    return *object.getComponent<physics::BoxCollider>();
}

// Every trigger entry any probe received: receiver object, the other collider's object.
struct TriggerLog {
    std::vector<std::pair<std::string, std::string>> entries;
    // Run after each entry is written down; owned here, not by the probe, so that it may
    // destroy the probe.
    std::function<void(eng::Component& self, eng::Component& other)> action;

    int count(const std::string& receiver) const {
        int n = 0;
        for (const auto& entry : entries)
            n += entry.first == receiver ? 1 : 0;
        return n;
    }
};

class TriggerProbe : public eng::Cloneable<TriggerProbe, eng::Behaviour> {
public:
    TriggerLog* log = nullptr;
    std::vector<eng::Component*> others;

    void onTriggerEnter(eng::Component& other) override {
        others.push_back(&other);
        TriggerLog* journal = log;
        journal->entries.emplace_back(object().name(), other.object().name());
        if (journal->action) journal->action(*this, other); // may destroy this probe
    }
};

inline TriggerProbe& probe(eng::SceneObject& object, TriggerLog& log) {
    auto& added = object.addComponent<TriggerProbe>();
    added.log = &log;
    return added;
}
