/*
 * Gives tests a component that reports the order of its life-cycle calls. Each override passes its
 * step name to one private helper, which writes to a Journal the recorder points to but does not
 * own, so several recorders can share one list and their entries interleave in call order. Ping
 * and target are also registered with the class info under their names.
 */
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/SceneObject.h"

#include <string>
#include <vector>

// A behaviour that writes every life-cycle step it receives into a shared journal.
struct Journal {
    std::vector<std::string> entries;
    void add(const std::string& what) { entries.push_back(what); }
};

class Recorder : public eng::Cloneable<Recorder, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    Journal* journal = nullptr;
    eng::ObjectRef target;
    int pings = 0;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationQuit() override { note("quit"); }
    void onTriggerEnter(eng::Component&) override { note("trigger"); }
    void Ping() {
        // Counted even when no journal is set.
        ++pings;
        note("Ping");
    }
    // Not among the class's operations.
    void Unlisted() { ++pings; }

private:
    // An object named Box gives "Box:awake". Without a journal the step is dropped, not kept for
    // later.
    void note(const char* step) {
        if (journal != nullptr) journal->add(object().name() + ":" + step);
    }
};

inline const eng::ClassInfo& Recorder::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Recorder>("Recorder")
                                           .operation<&Recorder::Ping>("Ping")
                                           .field<&Recorder::target>("target");
    return info;
}
