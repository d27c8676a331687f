#pragma once

#include "platform/engine/Math.h"

namespace ui {

// How tall, in layout pixels, the screen is that widgets lay out on. A window at least
// kLayoutHeight / kSmallestScale logical pixels tall (CSS pixels in a browser) is laid out
// kLayoutHeight tall, however many pixels it has. A shorter one, a phone held sideways above
// all, is laid out shorter, so that a layout pixel is drawn no smaller than kSmallestScale
// logical pixels: the tall layout would shrink every button there under a fingertip and every
// caption under what reads. Widgets whose rectangle does not fit a short screen, or whose
// rectangle is too small for a finger there, carry a compact one (Widget::compactRect).
inline constexpr float kLayoutHeight = 720.0f;
inline constexpr float kSmallestScale = 0.8f;
// The compact rectangles fit this; a window shorter still is drawn smaller.
inline constexpr float kShortestLayout = 450.0f;

// The layout height for a window `windowHeight` logical pixels tall (kLayoutHeight when unknown).
float layoutHeightFor(float windowHeight);

// Whether widgets lay out by their compact rectangles on a screen of this size (layout pixels).
inline bool isShortScreen(eng::Vec2 screenSize) {
    return screenSize.y < kLayoutHeight;
}

} // namespace ui
