#pragma once

#include "platform/engine/RunState.h"
#include "platform/ui/Color.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <string_view>

namespace ui {

// A one-line text entry. A press focuses it; while focused the runner types into it
// (insertText, backspace) and ends the edit (endEdit) on enter, on a press elsewhere, or when
// the field is hidden. Only one field of a world is focused at a time.
//
// The text is reached through text()/setText so that the character limit always holds and
// every change notifies onValueChanged; onEndEdit runs with the final text when an edit ends.
// Characters are counted as UTF-8 sequences (Utf8.h), and a limit never splits one.
class InputField : public eng::Cloneable<InputField, Selectable> {
public:
    ENG_CLASS_INFO

    InputField() = default;
    InputField(const InputField& other) = default;
    InputField& operator=(const InputField&) = delete;
    ~InputField() override;

    const std::string& text() const { return text_; }
    void setText(std::string_view text) { assign(text, true); }
    void setTextWithoutNotify(std::string_view text) { assign(text, false); }

    // 0: no limit. Shortening the limit cuts the text (and notifies).
    void setCharacterLimit(int limit);
    int characterLimit() const { return characterLimit_; }

    bool isFocused() const { return edit_.focused; }
    // Takes the focus from any other field of the world. Does nothing while the field does not
    // accept input.
    void focus();
    // Drops the focus and runs onEndEdit with the text. Does nothing while not focused.
    void endEdit();
    // Typing: appends `typed` up to the limit, leaving out control characters. Ignored unless
    // focused and accepting input.
    void insertText(std::string_view typed);
    // Removes the last character. Ignored unless focused and accepting input.
    void backspace();

    void pressAt(eng::Vec2 screenPoint) override;
    void onDisable() override;

    std::string placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Color color = Color::kWhite;
    Color textColor = Color::kBlack;
    Color placeholderColor{0.2f, 0.2f, 0.2f, 0.5f};
    float fontSize = 14.0f;

private:
    void assign(std::string_view text, bool notify);
    void notifyChanged();

    std::string text_;
    int characterLimit_ = 0;
    // A copy has the text and settings, not the focus.
    struct Edit {
        bool focused = false;
    };
    eng::RunState<Edit> edit_;
    // Fields focused now, in every world: while none is, nothing need look for one (the input
    // asks every frame, and a walk over all widgets was most of a hand bot's frame).
    static int focusedFields_;
    // The field focused last, while it still has the focus (null once it lost it or went).
    static InputField* lastFocused_;
    friend InputField* focusedInputField(eng::World& world);
};

// The focused input field of the world, if any.
InputField* focusedInputField(eng::World& world);

} // namespace ui
