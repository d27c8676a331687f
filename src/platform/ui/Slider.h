#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace ui {

// A horizontal slider, minimum on the left. The value always lies in the range (and is a
// whole number while wholeNumbers is on, when the range holds one).
//
// onValueChanged runs at once, inside setValue, whenever the value changes, also when a new
// range or wholeNumbers moves it; setting the value it already has notifies nothing.
class Slider : public eng::Cloneable<Slider, Selectable> {
public:
    ENG_CLASS_INFO

    float value() const { return value_; }
    void setValue(float value) { set(value, true); }
    void setValueWithoutNotify(float value) { set(value, false); }

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void setMinValue(float minValue);
    void setMaxValue(float maxValue);
    void setWholeNumbers(bool wholeNumbers);

    // The value as a fraction of the range, 0 at minValue and 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);
    // Sets the value from a screen x position across the slider's rectangle (a press or a drag).
    void setValueFromScreenX(float screenX);

    void pressAt(eng::Vec2 screenPoint) override;

    Event<float> onValueChanged;
    Color backgroundColor{0.8f, 0.8f, 0.8f, 1.0f};
    Color fillColor = Color::kWhite;
    Color handleColor = Color::kWhite;

private:
    void set(float value, bool notify);
    float clamp(float value) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

} // namespace ui
