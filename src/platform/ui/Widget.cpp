#include "platform/ui/Widget.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/LayoutHeight.h"
#include "platform/ui/SafeArea.h"

#include <array>
#include <cstdint>
#include <typeinfo>

namespace ui {

namespace {
// The first widget on the nearest ancestor object that has one.
const Widget* layoutParent(const eng::SceneObject& object) {
    for (const eng::SceneObject* p = object.parent(); p != nullptr; p = p->parent()) {
        if (const Widget* widget = p->getComponent<Widget>()) return widget;
    }
    return nullptr;
}
} // namespace

Rect Widget::screenRect() const {
    if (!isAttached()) return rect.resolve(Rect{});
    const Widget* parent = layoutParent(object());
    const Rect parentRect = parent != nullptr   ? parent->screenRect()
                            : coversWholeScreen ? Rect{{0.0f, 0.0f}, world().screenSize()}
                                                : safeArea(world());
    return layoutOn(world().screenSize()).resolve(parentRect);
}

const RectLayout& Widget::layoutOn(eng::Vec2 screenSize) const {
    return compactRect.has_value() && isShortScreen(screenSize) ? *compactRect : rect;
}

bool Widget::givesWayOn(eng::Vec2 screenSize) const {
    const eng::SceneObject* other = givesWayTo.get();
    return other != nullptr && other->activeInHierarchy() && isShortScreen(screenSize);
}

ScreenTurn Widget::screenTurn() const {
    if (!isAttached()) return {};
    // Only turns inside the widget tree turn the picture: a panel hung on a world object (the
    // soda bill's pad on the register's screen) takes none of the world's turns, which could
    // stand it edge-on and squash it to a line.
    const eng::SceneObject* treeBase = nullptr; // the parent of the topmost object with a widget
    for (const eng::SceneObject* p = &object(); p != nullptr; p = p->parent()) {
        if (p->getComponent<Widget>() != nullptr) treeBase = p->parent();
    }
    const eng::Quat rotation =
        treeBase != nullptr ? glm::inverse(treeBase->rotation()) * object().rotation() : object().rotation();
    const eng::Vec3 right = rotation * eng::kRight;
    const eng::Vec3 up = rotation * eng::kUp;
    return ScreenTurn{{right.x, right.y}, {up.x, up.y}};
}

bool Widget::visible() const {
    return isAttached() && enabled() && object().activeInHierarchy() && !object().destroyed();
}

namespace {

struct KnownClass {
    const std::type_info* type = nullptr;
    bool widget = false;
};
// An open-addressed table, far larger than the classes of components there are; when it fills
// up dynamic_cast answers alone.
constexpr size_t kKnownSlots = 256;
std::array<KnownClass, kKnownSlots> knownClasses{};

size_t slotOf(const std::type_info* type) {
    const auto bits = reinterpret_cast<std::uintptr_t>(type);
    return (bits >> 4 ^ bits >> 12) % kKnownSlots;
}

} // namespace

const Widget* asWidget(const eng::Component* component) {
    if (component == nullptr) return nullptr;
    const std::type_info* type = &typeid(*component);
    size_t slot = slotOf(type);
    for (size_t probe = 0; probe < kKnownSlots; ++probe, slot = (slot + 1) % kKnownSlots) {
        KnownClass& known = knownClasses[slot];
        if (known.type == type) return known.widget ? static_cast<const Widget*>(component) : nullptr;
        if (known.type != nullptr) continue;
        const auto* widget = dynamic_cast<const Widget*>(component);
        known = {type, widget != nullptr};
        return widget;
    }
    return dynamic_cast<const Widget*>(component);
}

Widget* asWidget(eng::Component* component) {
    return const_cast<Widget*>(asWidget(static_cast<const eng::Component*>(component)));
}

} // namespace ui
