#pragma once

#include "app/script/ScriptRunner.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace eng {
class SceneObject;
class World;
} // namespace eng

namespace autoplay {

// The hands and eyes of the autoplay: acts only through the script's player commands, watches
// the game between frames, and reports each new mission text.
class Bot {
public:
    Bot(app::GameHost& host, std::ostream& out);

    // Runs a player command; false (with the reason in failure()) when the game refused it.
    bool act(const std::vector<std::string>& command);
    // The hands on an object that has no unique name (the customers' item copies).
    bool lookAtObject(eng::SceneObject& target);
    bool tapObject(eng::SceneObject& target);

    // Runs frames until `done` holds, at most `seconds` of game time.
    bool waitUntil(const std::function<bool()>& done, double seconds);
    void waitSeconds(double seconds);

    eng::World& world();
    eng::SceneObject* find(const std::string& selector);
    bool isActive(const std::string& selector);
    std::string query(const std::string& name, const std::string& argument = "");
    std::string mission();

    // Marks the step the bot is in, for the failure message.
    void step(std::string name) { step_ = std::move(name); }
    const std::string& currentStep() const { return step_; }
    const std::string& failure() const { return failure_; }
    void fail(std::string reason) { failure_ = std::move(reason); }

    int sales = 0;
    int batches = 0; // batches of sales that ended on the congratulations panel

private:
    void watchMission();

    app::GameHost& host_;
    script::ScriptRunner runner_;
    std::ostream& out_;
    std::string step_ = "start";
    std::string failure_;
    std::string lastMission_;
};

} // namespace autoplay
