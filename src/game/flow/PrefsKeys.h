#pragma once

#include <string_view>

// Every key the game keeps in the settings store, with its type.
namespace prefs {

inline constexpr std::string_view kTotalCurrency = "Total_Currency";  // float: the coin balance
inline constexpr std::string_view kTotalCash = "TotalCash";           // float: total of the sale in progress
inline constexpr std::string_view kSodaPriceValue = "SodaPriceValue"; // float
inline constexpr std::string_view kMilkPriceValue = "MilkPriceValue"; // float
inline constexpr std::string_view kCrackerzPriceValue = "CrackerzPriceValue"; // float
inline constexpr std::string_view kOrderProducts = "Order_products";          // int: mission stage 0, 1 or 2
inline constexpr std::string_view kPro = "pro";                     // string: soda box stocking marker
inline constexpr std::string_view kPro_ = "pro_";                   // string: milk box stocking marker
inline constexpr std::string_view kProduct = "product";             // string: crackers box stocking marker
inline constexpr std::string_view kNamePlayer = "nameplayer";       // string
inline constexpr std::string_view kStoreName = "storename";         // string
inline constexpr std::string_view kPlayerAvatar = "playeravatar";   // int: index into the avatar list
inline constexpr std::string_view kRegistrations = "registrations"; // int: 2 once registered
inline constexpr std::string_view kOrderedBoxes = "Ordered_boxes";  // string: see game/stock/OrderedBoxes.h

// Values of the stocking markers.
inline constexpr std::string_view kSodaBoxEmptied = "sodacanbox";
inline constexpr std::string_view kSodaMarkerAfterCrackerz = "sodacanbox_change";
inline constexpr std::string_view kMilkBoxEmptied = "milkbox";
inline constexpr std::string_view kCrackerzBoxEmptied = "crackerzbox";

inline constexpr int kRegistered = 2;
inline constexpr float kStartingCoins = 13.0f;

} // namespace prefs
