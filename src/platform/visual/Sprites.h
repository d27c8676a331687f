#pragma once

#include <string_view>

// Names of the pictures the renderer draws for ui::Image::sprite and ui::Button::sprite. They
// are drawn from shapes at any size, tinted by the widget's colour; an unknown name draws the
// plain tinted rectangle.
namespace visual::sprites {

inline constexpr std::string_view kRounded = "rounded"; // a rectangle with round corners
inline constexpr std::string_view kCircle = "circle";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kArrow = "arrow";   // points up; widgets turn it by layout
inline constexpr std::string_view kMarker = "marker"; // a map pin over the mission target
inline constexpr std::string_view kStar = "star";
inline constexpr std::string_view kCheck = "check";
inline constexpr std::string_view kCross = "cross";
inline constexpr std::string_view kPause = "pause";
inline constexpr std::string_view kPlay = "play";
inline constexpr std::string_view kHand = "hand"; // pick up
inline constexpr std::string_view kDrop = "drop";
inline constexpr std::string_view kPlace = "place";
inline constexpr std::string_view kRun = "run";
inline constexpr std::string_view kJump = "jump";
inline constexpr std::string_view kMission = "mission";
inline constexpr std::string_view kWay = "way";
inline constexpr std::string_view kCart = "cart";
inline constexpr std::string_view kLaptop = "laptop";
inline constexpr std::string_view kSodaCan = "sodacan";
inline constexpr std::string_view kMilk = "milk";
inline constexpr std::string_view kCrackers = "crackers";
inline constexpr std::string_view kBanknote = "banknote";
inline constexpr std::string_view kDestination = "destination"; // the same pin as kMarker
inline constexpr std::string_view kHintTap = "hint_tap";
inline constexpr std::string_view kHintOpenDoor = "hint_open_door";
inline constexpr std::string_view kHintDropBox = "hint_drop_box";
// "avatar0" .. "avatar5" (or "avatar_0" ...): faces for the profile and the registration panel.
inline constexpr std::string_view kAvatarPrefix = "avatar";
// A ring round the chosen face, with a tick badge at its top right; laid over the face's
// picture, a little larger than it.
inline constexpr std::string_view kAvatarSelected = "avatar_selected";
inline constexpr int kAvatarCount = 6;

} // namespace visual::sprites
