#pragma once

#include <cstdint>

namespace ui {

// A colour with linear 0..1 components, as the widgets and the renderer use it.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color fromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;

    static const Color kWhite;
    static const Color kBlack;
    static const Color kRed;
    static const Color kGreen;
    static const Color kYellow;
    static const Color kClear;
};

inline constexpr Color Color::kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::kGreen{0.0f, 1.0f, 0.0f, 1.0f};
// 255, 235, 4 in bytes: the warm yellow of "not enough yet".
inline constexpr Color Color::kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::kClear{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace ui
