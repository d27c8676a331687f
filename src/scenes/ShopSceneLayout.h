#pragma once

// Where the shelves, the customers' path and the counter stand in the shop (world units,
// the shop's entrance at the origin, the inside along +z). The shelves stand along the left
// wall; the customers come in through the door, pass the three shelves, cross the back of the
// shop, queue down the right side to the counter and leave through the door again.

#include "platform/engine/Math.h"

#include <array>

namespace scenes::layout {

// --- shelves and their stoppers -------------------------------------------------------------
inline constexpr eng::Vec3 kSodaShelf{-4.5f, 0.0f, 1.5f};
inline constexpr eng::Vec3 kMilkShelf{-4.5f, 0.0f, 3.2f};
inline constexpr eng::Vec3 kCrackerzShelf{-4.5f, 0.0f, 4.9f};
// The shelves' fronts, where the price tags and badges stand facing the aisle (+x).
inline constexpr float kShelfFrontX = -4.15f;
inline constexpr float kAisleX = -3.3f;
inline constexpr eng::Vec3 kCanStopper{kAisleX, 0.0f, 1.5f};
inline constexpr eng::Vec3 kMilkStopper{kAisleX, 0.0f, 3.2f};
inline constexpr eng::Vec3 kCrackerzStopper{kAisleX, 0.0f, 4.9f};
inline constexpr eng::Vec3 kStopperSize{0.8f, 2.0f, 0.4f};

// --- the line to the counter ----------------------------------------------------------------
inline constexpr float kQueueX = 3.6f;
inline constexpr eng::Vec3 kWaitStopper2{kQueueX, 0.0f, 4.4f};
inline constexpr eng::Vec3 kWaitStopper{kQueueX, 0.0f, 3.3f};
inline constexpr eng::Vec3 kCounterStopper{kQueueX, 0.0f, 2.5f};
// Past the counter stopper's volume, so that showing the stopper again after a sale does not
// catch the customer who is just leaving.
inline constexpr eng::Vec3 kStandingPlace{kQueueX, 0.0f, 1.8f};

// --- the counter ----------------------------------------------------------------------------
inline constexpr eng::Vec3 kCounter{2.3f, 0.0f, 1.8f};
inline constexpr eng::Vec3 kCounterSize{1.0f, 1.0f, 2.0f};
// Where the first copy of each kind is laid; the next ones follow along +x (cans, milk) and +z
// (crackers). The rows stand apart, so no copy's box reaches into another's, and each copy's box
// rests on the counter top as its kind lies (the heights follow the copies' turns).
inline constexpr eng::Vec3 kCanCounterPosition{1.95f, 1.09f, 1.2f};
inline constexpr eng::Vec3 kMilkCounterPosition{1.95f, 1.14f, 1.85f};
inline constexpr eng::Vec3 kCrackerzCounterPosition{2.62f, 1.17f, 1.25f};
// A copy's box reaches this far past what it shows, so that a tap at its edge still counts.
inline constexpr float kCounterCopyMargin = 0.03f;
inline constexpr eng::Vec3 kCounterBag{2.2f, 1.0f, 2.4f};

// --- the customers --------------------------------------------------------------------------
inline constexpr eng::Vec3 kSpawn{2.5f, 0.0f, -5.5f};
inline constexpr float kCustomerSpacing = 0.7f; // along +x, where they stand before they come in
inline constexpr float kCustomerSpeed = 1.5f;
inline constexpr eng::Vec3 kCustomerSize{0.5f, 1.8f, 0.5f};

// One loop, from the street in front of the shop round the inside and out again.
inline constexpr std::array<eng::Vec3, 15> kCustomerPath{{
    {-0.5f, 0.0f, -3.0f},  // in front of the door
    {-0.5f, 0.0f, 0.8f},   // inside
    {kAisleX, 0.0f, 0.8f}, // the shelf aisle
    kCanStopper,
    kMilkStopper,
    kCrackerzStopper,
    {0.0f, 0.0f, 5.4f},    // the back of the shop
    {kQueueX, 0.0f, 5.4f}, // the head of the line
    kWaitStopper2,
    kWaitStopper,
    kStandingPlace, // at the counter
    {kQueueX, 0.0f, 0.4f},
    {0.6f, 0.0f, 0.4f},  // back to the door
    {0.6f, 0.0f, -3.0f}, // out
    {2.0f, 0.0f, -5.0f}, // down the street
}};

} // namespace scenes::layout
