/*
 * Turns the autoplay's wishes into script commands and frames of the host's world. Commands and
 * waits both look at the mission text as they go, so a new one is printed whichever of them
 * brought it about. A refused command leaves its reason in the failure text, while a wait that
 * runs out only returns false and its caller words the reason.
 */
#include "app/autoplay/Bot.h"

#include "app/GameHost.h"
#include "app/script/PlayerHands.h"
#include "app/script/Queries.h"
#include "app/script/Selector.h"
#include "game/flow/MyQuestManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/settings/Report.h"

#include <cmath>

namespace autoplay {

Bot::Bot(app::GameHost& host, std::ostream& out) : host_(host), runner_(host), out_(out) {}

eng::World& Bot::world() {
    return host_.world();
}

// The mission is checked before the result, so a text that changed during a refused command is
// still reported. Success does not clear an older failure text, which therefore counts only after
// a false.
bool Bot::act(const std::vector<std::string>& command) {
    const script::CommandResult result = runner_.runWords(command);
    watchMission();
    if (!result.ok()) {
        std::string line;
        for (const std::string& word : command)
            line += (line.empty() ? "" : " ") + word;
        failure_ = "'" + line + "': " + result.error;
        return false;
    }
    return true;
}

bool Bot::lookAtObject(eng::SceneObject& target) {
    const script::CommandResult result = script::hands::look(runner_, target);
    if (!result.ok()) failure_ = "looking at " + target.name() + ": " + result.error;
    return result.ok();
}

bool Bot::tapObject(eng::SceneObject& target) {
    const script::CommandResult result = script::hands::tap(runner_, target);
    watchMission();
    if (!result.ok()) failure_ = "tapping " + target.name() + ": " + result.error;
    return result.ok();
}

void Bot::watchMission() {
    MyQuestManager* quest = MyQuestManager::ins;
    // The last text starts empty, so an empty first mission prints nothing; a text that returns
    // after another one is printed again.
    if (quest == nullptr || quest->quest_ == lastMission_) return;
    lastMission_ = quest->quest_;
    out_ << "mission: " << settings::oneLine(lastMission_) << '\n';
}

bool Bot::waitUntil(const std::function<bool()>& done, double seconds) {
    // Rounded because the quotient may fall just beside a whole number: 3 seconds at 1/60 s is 180
    // frames.
    const auto frames = static_cast<long long>(std::llround(seconds / app::GameHost::kFixedFrame));
    for (long long i = 0; i <= frames; ++i) {
        watchMission();
        // Tested before each step, so a condition that already holds costs no frame.
        if (done()) return true;
        runner_.stepFrames(1);
    }
    return false;
}

void Bot::waitSeconds(double seconds) {
    const auto frames = static_cast<long long>(std::llround(seconds / app::GameHost::kFixedFrame));
    for (long long i = 0; i < frames; ++i) {
        // Stepped one frame at a time so that a mission shown only briefly is not missed.
        runner_.stepFrames(1);
        watchMission();
    }
}

eng::SceneObject* Bot::find(const std::string& selector) {
    std::string error;
    return script::resolveSelector(world(), selector, error);
}

bool Bot::isActive(const std::string& selector) {
    eng::SceneObject* object = find(selector);
    // An object that is not found counts as inactive, so a wait may name a panel that does not
    // exist yet.
    return object != nullptr && object->activeInHierarchy();
}

std::string Bot::query(const std::string& name, const std::string& argument) {
    std::vector<std::string> words{name};
    // An empty argument is left out rather than passed as an empty word.
    if (!argument.empty()) words.push_back(argument);
    size_t consumed = 0;
    return script::runQuery(world(), words, consumed).value;
}

std::string Bot::mission() {
    MyQuestManager* quest = MyQuestManager::ins;
    return quest ? quest->quest_ : "";
}

} // namespace autoplay
