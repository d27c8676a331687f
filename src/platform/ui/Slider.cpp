/*
 * Keeps a slider's value within its range and turns presses into values. A press passes from
 * pressAt to a position across the rectangle, then to a fraction, then to a value, and each of
 * these changes ends in set, which clamps, stores and then notifies. The range and whole-number
 * setters store their setting first and send the current value through set again, so listeners
 * hear of it only when the value moves.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace ui {

const eng::ClassInfo& Slider::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<Slider>("Slider").field<&Slider::onValueChanged>("onValueChanged");
    return info;
}

float Slider::clamp(float value) const {
    // A range given backwards still bounds the value.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    if (wholeNumbers_) {
        // A range of 0.2 to 3.7 has whole bounds 1 and 3, so 3.6 rounds to 4 and comes back to 3.
        // A range of 0.2 to 0.8 gives 1 and 0, holds no whole number and falls through to the
        // plain clamp.
        const float wholeLow = std::ceil(low);
        const float wholeHigh = std::floor(high);
        // Halves go to the even neighbour (the default rounding mode).
        if (wholeLow <= wholeHigh) return std::clamp(std::nearbyint(value), wholeLow, wholeHigh);
    }
    return std::clamp(value, low, high);
}

void Slider::set(float value, bool notify) {
    if (std::isnan(value)) return;
    const float next = clamp(value);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float minValue) {
    if (std::isnan(minValue) || minValue == minValue_) return;
    minValue_ = minValue;
    set(value_, true);
}

void Slider::setMaxValue(float maxValue) {
    if (std::isnan(maxValue) || maxValue == maxValue_) return;
    maxValue_ = maxValue;
    set(value_, true);
}

void Slider::setWholeNumbers(bool wholeNumbers) {
    if (wholeNumbers == wholeNumbers_) return;
    wholeNumbers_ = wholeNumbers;
    set(value_, true);
}

float Slider::normalizedValue() const {
    // Negative for a backwards range, which still works: from 10 to 0, the value 0 gives -10 / -10
    // = 1.
    const float span = maxValue_ - minValue_;
    if (span == 0.0f) return 0.0f;
    return (value_ - minValue_) / span;
}

void Slider::setNormalizedValue(float fraction) {
    if (std::isnan(fraction)) return;
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    setValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::setValueFromScreenX(float screenX) {
    const Rect r = screenRect();
    if (!(r.width() > 0.0f)) return;
    setNormalizedValue((screenX - r.min.x) / r.width());
}

void Slider::pressAt(eng::Vec2 screenPoint) {
    setValueFromScreenX(screenPoint.x);
}

} // namespace ui
