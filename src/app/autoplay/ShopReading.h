#pragma once

// What both bots read of the shop as a player would: the mission texts they act on, whether
// something shows, and what waits at the counter.

#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace eng {
class SceneObject;
}

namespace autoplay {

inline const std::string kWelcome = "Welcome to your new supermarket! Press Start to get your first job";
inline const std::string kOrderOneType = "Order one type of Fridge Item";
inline const std::string kPickTheOrder = "Good now Pick the order from outside the shop";
inline const std::string kPickTheNextBox = "Now you have to pick the products box from outside the shop";
inline const std::string kPlace = "Now you have to place the products";
inline const std::string kDropTheBox = "Drop the empty box into trash box";
inline const std::string kSetPrices = "Now you have to set the products price";
inline const std::string kSetTheOther = "Now you have to set the other products price also";
inline const std::string kSetCrackerz = "Now you have to set the Crackerz products price on Crackerz Rack";
inline const std::string kToTheCounter = "Now go to the shop counter and wait for the customers";
inline const std::string kBackAtTheCounter = "Go at counter and wait for the customers";
inline const std::string kToTheLaptop =
    "There is a list of various items in the laptop for ordering,Go and order them";

// The boxes outside the shop (under Outside/Boxes/), the kind each holds and the aisle it goes to.
struct BoxKind {
    const char* box;
    const char* kind;
    const char* aisle;
};
inline constexpr BoxKind kBoxes[] = {
    {"Sodabox2", "Milk", "@Milks_destination"},
    {"Sodabox", "Soda", "@Cans_destination"},
    {"Crackerzbox", "Crackerz", "@Crackerz_destination"},
};

bool shown(const eng::ObjectRef& object);
// The customers standing at the counter.
const std::vector<eng::ObjectRef>& atTheCounter();
// The copies laid out for them that still wait for the scanner.
std::vector<eng::SceneObject*> unscannedCopies();
// The cash a customer at the counter holds out, or none.
eng::SceneObject* cashHeldOut();
// Nothing is left on the shelves and nobody stands at the counter: no customer can pay.
bool outOfStock();

} // namespace autoplay
