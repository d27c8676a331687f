#pragma once

#include <cstdint>

// The boxes the player has paid for whose stock has not been sold yet, kept across runs in
// the "Ordered_boxes" setting: the shelves are not saved, so a box that waits outside, or
// whose items lie on the shelves before its batch of sales is over, comes back whole and
// waiting outside on the next start. Coins paid for a box never vanish with a quit or a kill.
//
// The setting holds one letter per kind, soda, milk, crackers: '-' none, 'w' waits outside,
// 's' emptied onto the shelves. Anything else reads as none.
namespace ordered_boxes {

enum class Kind : uint8_t { Sodacan, Milk, Crackerz };
constexpr int kKinds = 3;
enum class State : char { None = '-', Outside = 'w', OnShelves = 's' };

State stateOf(Kind kind);
void setState(Kind kind, State state);
inline bool waitsOutside(Kind kind) {
    return stateOf(kind) == State::Outside;
}
// A batch of sales has ended: the stock emptied onto the shelves counts as sold.
void forgetStocked();

} // namespace ordered_boxes
