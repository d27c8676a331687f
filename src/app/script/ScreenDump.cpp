/*
 * Adds to an open JSON object what is on the screen: the camera, the object in the centre of the
 * view, the ads, and the place of a widget. Members are written with a leading comma, so the
 * caller must already have written one. Rectangles are computed in layout coordinates and go
 * through WindowSpace just before they are written, while the test for what covers a widget stays
 * in layout coordinates throughout.
 */
#include "app/script/ScreenDump.h"

#include "app/script/Json.h"
#include "platform/ads/Network.h"
#include "platform/ads/ScreenModel.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/LookRay.h"
#include "platform/render/AdsOverlay.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace script {

namespace {

// The comma comes first, so this cannot write the first member of an object.
void member(std::string& out, const char* key) {
    out += ",";
    appendJsonString(out, key);
    out += ":";
}

void appendBox(std::string& out, const WindowBox& box) {
    out += fmt::format("[{},{},{},{}]", box.x, box.y, box.width, box.height);
}

void appendCamera(std::string& out, const eng::World& world) {
    member(out, "camera");
    const eng::Camera* camera = eng::Camera::main(world);
    if (camera == nullptr) {
        out += "null";
        return;
    }
    const eng::SceneObject& object = camera->object();
    const eng::Vec3 forward = object.forward();
    // The first-person kit's angles: yaw 0 faces +z and 90 faces +x; a positive pitch looks down.
    const float yaw = std::atan2(forward.x, forward.z) * eng::kRadToDeg;
    // Rounding can push a unit vector's y slightly past 1, where asin gives NaN; the clamp
    // prevents that. A forward.y of -0.5 gives a pitch of 30, looking down.
    const float pitch = -std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * eng::kRadToDeg;
    out += "{\"position\":";
    appendJsonVector(out, object.position());
    out += ",\"yaw\":";
    appendJsonNumber(out, yaw);
    out += ",\"pitch\":";
    appendJsonNumber(out, pitch);
    out += ",\"forward\":";
    appendJsonVector(out, forward);
    out += "}";
}

// What the centre of the view rests on, as the reticle sees it.
void appendLook(std::string& out, const eng::World& world) {
    member(out, "look");
    const fpkit::LookTarget* target = fpkit::lookTarget(world);
    // The target holds a reference, which can be empty even when the target itself is not null;
    // both cases are written as null.
    const eng::SceneObject* object = target != nullptr ? target->object.get() : nullptr;
    if (object == nullptr) {
        out += "null";
        return;
    }
    out += "{\"path\":";
    appendJsonString(out, object->path());
    out += ",\"distance\":";
    appendJsonNumber(out, target->distance);
    out += ",\"usable\":";
    out += target->usable ? "true" : "false";
    out += "}";
}

// "banners" is an array, empty when there are none, and "fullscreen" is null unless an ad is
// shown. The close rectangle comes from the same layout function for the whole ad screen, so it is
// asked for only after that check.
void appendAds(std::string& out, const adsdk::ScreenModel& ads, const WindowSpace& space) {
    member(out, "banners");
    out += "[";
    for (size_t i = 0; i < ads.banners.size(); ++i) {
        if (i > 0) out += ",";
        out += "{\"unit\":";
        appendJsonString(out, ads.banners[i].adUnitId);
        out += ",\"rect\":";
        appendBox(out, space.toWindow(render::bannerRect(ads.banners[i], space.layout)));
        out += "}";
    }
    out += "]";
    member(out, "fullscreen");
    if (!ads.fullScreenShown) {
        out += "null";
        return;
    }
    out += "{\"format\":";
    appendJsonString(out, adsdk::formatName(ads.fullScreen.format));
    out += ",\"close\":";
    appendBox(out, space.toWindow(render::layoutAds(ads, space.layout).close));
    out += "}";
}

adsdk::ScreenModel adsOnScreen() {
    adsdk::ScreenModel ads;
    adsdk::Network::current().screen(ads);
    return ads;
}

// An object counts as within itself, because the walk up the parents starts at the object.
bool isWithin(const eng::SceneObject& object, const eng::SceneObject& ancestor) {
    for (const eng::SceneObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

// Shown, and nothing that catches presses lies over its centre: neither an ad nor a widget
// drawn later outside its own object (its caption may).
bool onTopAtCentre(const ui::Widget& widget, const WindowSpace& space) {
    if (!widget.visible()) return false;
    const eng::Vec2 centre = widget.screenRect().center();
    // Ads are tested before the widgets, since they are not part of the widget draw list and would
    // be missed by the search below.
    if (render::pressAds(adsOnScreen(), space.layout, centre) != render::AdsPress::None) return false;
    std::vector<ui::DrawItem> drawn;
    ui::collectDrawList(widget.world(), drawn);
    const auto self = std::find_if(drawn.begin(), drawn.end(),
                                   [&](const ui::DrawItem& item) { return item.widget == &widget; });
    // A widget missing from the draw list is not drawn, so it cannot be on top even if it is
    // visible by its own account.
    if (self == drawn.end()) return false;
    // The list runs in drawing order, so what can cover the widget comes after it. A later item
    // blocks when it catches presses, contains the centre and belongs to another object tree: a
    // button's own label does not block it, but a dialog drawn over the button does. Only the
    // centre is tested, so a widget covered at its edges still counts as on top.
    return std::none_of(self + 1, drawn.end(), [&](const ui::DrawItem& item) {
        return item.widget->raycastTarget && item.rect.contains(centre) &&
               !isWithin(item.widget->object(), widget.object());
    });
}

} // namespace

// The ad state is fetched anew for each dump, so the banners and the full-screen ad come from one
// snapshot.
void appendView(std::string& out, eng::World& world, const WindowSpace& space, bool pointerCaptured) {
    appendCamera(out, world);
    appendLook(out, world);
    appendAds(out, adsOnScreen(), space);
    member(out, "pointerCaptured");
    out += pointerCaptured ? "true" : "false";
}

void appendWidgetPlace(std::string& out, eng::SceneObject& object, const WindowSpace& space) {
    const auto* widget = object.getComponent<ui::Widget>();
    if (widget == nullptr) return;
    const auto* selectable = object.getComponent<ui::Selectable>();
    member(out, "rect");
    appendBox(out, space.toWindow(widget->screenRect()));
    member(out, "visible");
    out += widget->visible() ? "true" : "false";
    member(out, "interactable");
    // A widget without a Selectable, such as a plain label, reports false here rather than leaving
    // the key out.
    out += selectable != nullptr && selectable->interactable ? "true" : "false";
    member(out, "onTop");
    out += onTopAtCentre(*widget, space) ? "true" : "false";
}

} // namespace script
