/*
 * Holds an input field's text and its focus. Every text change funnels through assign, which cuts
 * to the character limit, drops changes that alter nothing and then notifies if asked. Focus is a
 * flag on each field plus a static count and last-focused pointer shared by all worlds, which
 * focus, endEdit and the destructor keep in step so that focusedInputField can often answer
 * without a walk.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/Utf8.h"
#include "platform/ui/WidgetTraversal.h"

namespace ui {

const eng::ClassInfo& InputField::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<InputField>("InputField")
                                           .operation<&InputField::focus>("focus")
                                           .operation<&InputField::endEdit>("endEdit")
                                           .field<&InputField::onValueChanged>("onValueChanged")
                                           .field<&InputField::onEndEdit>("onEndEdit");
    return info;
}

int InputField::focusedFields_ = 0;
InputField* InputField::lastFocused_ = nullptr;

InputField::~InputField() {
    if (edit_.focused) --focusedFields_;
    if (lastFocused_ == this) lastFocused_ = nullptr;
}

void InputField::assign(std::string_view text, bool notify) {
    if (characterLimit_ > 0)
        text = text.substr(0, utf8::prefixBytes(text, static_cast<size_t>(characterLimit_)));
    // Compared after the cut, so typing into a field already at its limit notifies nobody.
    if (text == text_) return;
    text_.assign(text);
    if (notify) notifyChanged();
}

void InputField::notifyChanged() {
    // Listeners get their own copy: one of them may change the text while others still read.
    const std::string value = text_;
    onValueChanged.invoke(value);
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    assign(text_, true);
}

void InputField::focus() {
    if (edit_.focused || !acceptsInput()) return;
    if (InputField* other = focusedInputField(world())) other->endEdit();
    edit_.focused = true;
    ++focusedFields_;
    lastFocused_ = this;
}

void InputField::endEdit() {
    if (!edit_.focused) return;
    // The focus is given up before the listeners run, so one that calls endEdit again returns at
    // once.
    edit_.focused = false;
    --focusedFields_;
    if (lastFocused_ == this) lastFocused_ = nullptr;
    const std::string value = text_;
    onEndEdit.invoke(value);
}

void InputField::insertText(std::string_view typed) {
    if (!edit_.focused || !acceptsInput()) return;
    std::string next = text_;
    char32_t cp = 0;
    for (size_t i = 0; i < typed.size();) {
        const size_t size = utf8::decode(typed, i, cp);
        // A malformed byte decodes as U+FFFD with size 1, so it passes and is kept as the raw
        // byte.
        if (cp >= 0x20 && cp != 0x7F) next.append(typed.substr(i, size));
        i += size;
    }
    assign(next, true);
}

void InputField::backspace() {
    if (!edit_.focused || !acceptsInput() || text_.empty()) return;
    const size_t count = utf8::length(text_);
    // For "aé", 3 bytes but 2 characters, the first 1 character is 1 byte, leaving "a".
    const std::string shorter = text_.substr(0, utf8::prefixBytes(text_, count - 1));
    assign(shorter, true);
}

void InputField::pressAt(eng::Vec2 screenPoint) {
    (void)screenPoint;
    focus();
}

void InputField::onDisable() {
    endEdit();
}

InputField* focusedInputField(eng::World& world) {
    if (InputField::focusedFields_ == 0) return nullptr;
    // The one focused field, as it mostly is: no walk every frame while the player types.
    if (InputField* only = InputField::lastFocused_; only != nullptr && InputField::focusedFields_ == 1) {
        if (&only->world() != &world) return nullptr;
        return detail::reachedByWalk(only->object(), world.screenSize()) ? only : nullptr;
    }
    // Reached with several fields focused across worlds, or when the last focused one let go while
    // another world's field kept its focus.
    InputField* found = nullptr;
    detail::forEachWidget(world, [&found](Widget& widget, const Rect&, int) {
        if (found != nullptr) return;
        auto* field = dynamic_cast<InputField*>(&widget);
        if (field != nullptr && field->isFocused()) found = field;
    });
    return found;
}

} // namespace ui
