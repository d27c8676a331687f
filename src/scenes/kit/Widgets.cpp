/*
 * Creates scene objects and puts UI components on them, copying text, layout and style into each
 * component's fields. The add functions work on an object the caller already has, while label,
 * button, panel and worldText first create a child of the given parent and return the new
 * component. Styles are read only during the call, so changing one later does not alter widgets
 * already built.
 */
#include "scenes/kit/Widgets.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"

#include <utility>

namespace scenes {

eng::SceneObject& makeObject(eng::World& world, const std::string& name, eng::SceneObject* parent,
                             eng::Vec3 position, const std::string& tag) {
    eng::SceneObject& object = world.createObject(name, parent);
    // The position is relative to the parent, so moving a parent carries the object along.
    object.setLocalPosition(position);
    // An empty tag means the object keeps whatever tag createObject gave it.
    if (!tag.empty()) object.setTag(tag);
    return object;
}

eng::SceneObject& makeHidden(eng::World& world, const std::string& name, eng::SceneObject* parent) {
    eng::SceneObject& object = makeObject(world, name, parent);
    // The object is already inactive when the caller gets it, so components added afterwards join
    // an inactive object. Whoever needs it must call setActive(true).
    object.setActive(false);
    return object;
}

ui::TextLabel& addLabel(eng::SceneObject& object, std::string text, const ui::RectLayout& rect,
                        const TextStyle& style) {
    auto& made = object.addComponent<ui::TextLabel>();
    made.text = std::move(text);
    made.rect = rect;
    made.fontSize = style.fontSize;
    made.alignment = style.alignment;
    made.color = style.color;
    made.wordWrap = style.wordWrap;
    return made;
}

ui::TextLabel& label(eng::World& world, const std::string& name, eng::SceneObject& parent, std::string text,
                     const ui::RectLayout& rect, const TextStyle& style) {
    // No position is set here, unlike in worldText: the label is placed through its rect.
    return addLabel(world.createObject(name, &parent), std::move(text), rect, style);
}

ui::Button& button(eng::World& world, const std::string& name, eng::SceneObject& parent,
                   const std::string& caption, const ui::RectLayout& rect, const ButtonStyle& style) {
    eng::SceneObject& object = world.createObject(name, &parent);
    auto& made = object.addComponent<ui::Button>();
    made.rect = rect;
    made.color = style.color;
    made.sprite = style.sprite;
    // The caption is a separate child label filling the button's rect less the inset. An empty
    // caption creates no child at all, so code looking for one by captionName must allow for its
    // absence.
    if (!caption.empty())
        label(world, style.captionName, object, caption, ui::RectLayout::fill(style.captionInset),
              style.caption);
    return made;
}

ui::Panel& panel(eng::World& world, const std::string& name, eng::SceneObject& parent,
                 const ui::RectLayout& rect, bool shown, ui::Color color) {
    // Visibility is settled before the Panel component is added, and it applies to the whole
    // object rather than to the component alone.
    eng::SceneObject& object = shown ? makeObject(world, name, &parent) : makeHidden(world, name, &parent);
    auto& made = object.addComponent<ui::Panel>();
    made.rect = rect;
    made.color = color;
    return made;
}

ui::WorldText& addWorldText(eng::SceneObject& object, std::string text, const WorldTextStyle& style) {
    auto& made = object.addComponent<ui::WorldText>();
    made.text = std::move(text);
    made.characterSize = style.characterSize;
    made.alignment = style.alignment;
    made.color = style.color;
    return made;
}

ui::WorldText& worldText(eng::World& world, const std::string& name, eng::SceneObject& parent,
                         eng::Vec3 position, std::string text, const WorldTextStyle& style) {
    // World text is placed by the object's position in its parent's space and sized by
    // characterSize; it takes no rect.
    return addWorldText(makeObject(world, name, &parent, position), std::move(text), style);
}

} // namespace scenes
