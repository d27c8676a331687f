/*
 * Answers the values a script can ask for and dumps the game's state as JSON. runQuery maps a
 * query name to text or an error, reading the settings store, the world or the current game
 * manager, and tells the caller how many words it used. dumpState runs a fixed list of those
 * queries, then adds the panels and the view, while dumpObject describes a single object. Both
 * write through the JSON helpers and let the screen dump add its members to the object they have
 * open.
 */
#include "app/script/Queries.h"

#include "app/script/AdsCommands.h"
#include "app/script/Json.h"
#include "app/script/ScreenDump.h"
#include "app/script/Selector.h"
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WorldText.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <fmt/format.h>

namespace script {

namespace {

// NaN is handled apart so that its sign bit cannot show up as "-nan" in the text a script
// compares.
std::string number(double value) {
    if (std::isnan(value)) return "nan";
    std::string text = fmt::format("{}", value);
    return text;
}

// A reference whose object is gone gives an empty name but keeps its place, so the commas still
// show the length of the list: a lost second entry of three reads "A,,C".
std::string joinNames(const std::vector<eng::ObjectRef>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ",";
        out += list[i] ? list[i]->name() : "";
    }
    return out;
}

// The stored value of a key as text, whatever its type; empty when the key is absent.
std::string settingText(std::string_view key) {
    settings::SettingsStore& store = settings::store();
    if (!store.hasKey(key)) return "";
    // The store is asked twice with different defaults. Equal answers mean that neither default
    // was used, so the key holds a string; a stored "abc" comes back as "abc" both times, while a
    // fallback gives "\x01" and "\x02".
    std::string a = store.getString(key, "\x01");
    const std::string b = store.getString(key, "\x02");
    if (a == b) return a;
    // The same test with two integer defaults. When these differ too, the value is read as a
    // float.
    if (store.getInt(key, INT_MIN) == store.getInt(key, INT_MAX)) return std::to_string(store.getInt(key));
    return number(static_cast<double>(store.getFloat(key)));
}

MySuperMarketGameManager* manager() {
    return MySuperMarketGameManager::ins;
}

QueryResult missionText() {
    MySuperMarketGameManager* m = manager();
    if (m == nullptr || !m->Quest || !m->Quest->questTextDisplay)
        return {"", "no mission label in this scene"};
    return {m->Quest->questTextDisplay->text, ""};
}

QueryResult missionTarget() {
    MySuperMarketGameManager* m = manager();
    if (m == nullptr || !m->Quest) return {"", "no mission holder in this scene"};
    // Having no current target is a valid answer, an empty value without an error, unlike a scene
    // that has no mission holder.
    eng::SceneObject* target = m->Quest->currentQuestPosition.get();
    return {target ? target->name() : "", ""};
}

} // namespace

// The object's own components come before those of its children, so a caption below an input field
// does not hide what the field holds. An empty label still counts as text; nullopt means that no
// component was found.
std::optional<std::string> textOf(eng::SceneObject& object) {
    if (auto* label = object.getComponent<ui::TextLabel>()) return label->text;
    if (auto* text = object.getComponent<ui::WorldText>()) return text->text;
    if (auto* field = object.getComponent<ui::InputField>()) return field->text();
    if (auto* label = object.getComponentInChildren<ui::TextLabel>(true)) return label->text;
    if (auto* text = object.getComponentInChildren<ui::WorldText>(true)) return text->text;
    return std::nullopt;
}

bool queryTakesArgument(std::string_view name) {
    return name == "setting" || name == "active" || name == "text";
}

// `consumed` tells the caller where the rest of its words begin: 0 for an empty list, 1 for a
// plain query, 2 for one with an argument. It is set before the lookup, so it also holds when the
// selector fails or the name is unknown; the ads query receives it by reference.
QueryResult runQuery(eng::World& world, const std::vector<std::string>& words, size_t& consumed) {
    consumed = 0;
    if (words.empty()) return {"", "a query is missing"};
    const std::string& name = words[0];
    consumed = 1;
    if (name == "ads") return adsQuery(words, consumed);
    if (queryTakesArgument(name)) {
        if (words.size() < 2) return {"", "query '" + name + "' needs an argument"};
        consumed = 2;
        const std::string& argument = words[1];
        if (name == "setting") return {settingText(argument), ""};
        std::string error;
        eng::SceneObject* object = resolveSelector(world, argument, error);
        if (object == nullptr) return {"", error};
        if (name == "active") return {object->activeInHierarchy() ? "true" : "false", ""};
        std::optional<std::string> text = textOf(*object);
        if (!text) return {"", argument + " has no text"};
        return {*text, ""};
    }
    if (name == "mission") return missionText();
    if (name == "target") return missionTarget();
    if (name == "coins")
        return {number(static_cast<double>(settings::store().getFloat(prefs::kTotalCurrency))), ""};
    if (name == "timescale") return {number(static_cast<double>(world.time().timeScale)), ""};
    if (name == "scene") return {std::to_string(world.sceneIndex()), ""};
    if (name == "log") return {eng::Log::lastLine(), ""};
    MySuperMarketGameManager* m = manager();
    // These four read the game manager, so they share one null check, and a scene without a
    // manager gives an error rather than a zero or an empty list.
    if (name == "count" || name == "tapcounter" || name == "waiting" || name == "counter") {
        if (m == nullptr) return {"", "no game manager in this scene"};
        if (name == "count") return {std::to_string(m->Count), ""};
        if (name == "tapcounter") return {std::to_string(m->Tap_counter), ""};
        if (name == "waiting") return {joinNames(m->Customers), ""};
        MyCounterCustomerHandler* handler = m->myCounterCustomerHandler.get();
        // A manager without a counter handler reports an empty list, the same text as a counter
        // with nobody at it.
        return {handler ? joinNames(handler->Counter_customers) : "", ""};
    }
    return {"", "unknown query '" + name + "'"};
}

// Values are written as JSON strings, numbers too, so coins of 5 appear as "5". A query that fails
// in this scene becomes null, which keeps the set of keys the same from scene to scene.
std::string dumpState(eng::World& world, const WindowSpace& space, bool pointerCaptured) {
    std::string out = "{";
    const char* names[] = {"mission", "target",     "coins",   "timescale", "scene",
                           "count",   "tapcounter", "waiting", "counter",   "log"};
    for (const char* name : names) {
        size_t consumed = 0;
        const QueryResult result = runQuery(world, {name}, consumed);
        appendJsonString(out, name);
        out += ":";
        if (result.error.empty()) {
            appendJsonString(out, result.value);
        } else {
            out += "null";
        }
        // The trailing comma is valid because the "panels" member follows the loop.
        out += ",";
    }
    appendJsonString(out, "panels");
    out += ":[";
    bool first = true;
    world.forEachObject([&](eng::SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        std::string lower = object.name();
        // The unsigned char parameter matters: tolower is undefined for negative values, which
        // bytes of non-ASCII names can be where char is signed.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const bool looksLikePanel =
            lower.find("panel") != std::string::npos || lower.find("pnl") != std::string::npos;
        // A panel is recognised by its name, "panel" or "pnl" in any case, together with a widget
        // on the same object; a plain scene object that happens to have such a name is left out.
        if (!looksLikePanel || object.getComponent<ui::Widget>() == nullptr) return;
        if (!first) out += ",";
        first = false;
        appendJsonString(out, object.path());
    });
    out += "]";
    // Starts with a comma of its own, so it has to follow a finished member.
    appendView(out, world, space, pointerCaptured);
    out += "}";
    return out;
}

std::string dumpObject(eng::SceneObject& object, const WindowSpace& space) {
    std::string out = "{";
    // Opens a member. A length above 1 means that something already follows the opening brace, so
    // the first key gets no comma.
    auto field = [&](const char* key) {
        if (out.size() > 1) out += ",";
        appendJsonString(out, key);
        out += ":";
    };
    field("path");
    appendJsonString(out, object.path());
    field("name");
    appendJsonString(out, object.name());
    field("tag");
    appendJsonString(out, object.tag());
    field("activeSelf");
    out += object.activeSelf() ? "true" : "false";
    field("activeInHierarchy");
    out += object.activeInHierarchy() ? "true" : "false";
    field("position");
    appendJsonVector(out, object.position());
    field("behaviours");
    out += "[";
    for (size_t i = 0; i < object.components().size(); ++i) {
        if (i > 0) out += ",";
        appendJsonString(out, object.components()[i]->classInfo().name());
    }
    out += "]";
    // The key is left out when the object has no text, so a reader can tell that from an empty
    // label.
    if (std::optional<std::string> text = textOf(object)) {
        field("text");
        appendJsonString(out, *text);
    }
    ui::Color color{};
    bool hasColor = false;
    // The first component found in this order gives the colour: a button that also has an image
    // reports the image's colour. Objects with none of the four get no "color" key.
    if (auto* label = object.getComponent<ui::TextLabel>()) {
        color = label->color;
        hasColor = true;
    } else if (auto* world = object.getComponent<ui::WorldText>()) {
        color = world->color;
        hasColor = true;
    } else if (auto* image = object.getComponent<ui::Image>()) {
        color = image->color;
        hasColor = true;
    } else if (auto* button = object.getComponent<ui::Button>()) {
        color = button->color;
        hasColor = true;
    }
    if (hasColor) {
        field("color");
        out += fmt::format("[{},{},{},{}]", color.r, color.g, color.b, color.a);
    }
    // Adds nothing for an object without a widget; otherwise each member brings its leading comma,
    // so the next field still joins correctly.
    appendWidgetPlace(out, object, space);
    field("children");
    out += "[";
    for (size_t i = 0; i < object.children().size(); ++i) {
        if (i > 0) out += ",";
        appendJsonString(out, object.children()[i]->name());
    }
    out += "]}";
    return out;
}

} // namespace script
