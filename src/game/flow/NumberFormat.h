#pragma once

#include <string>

// The text forms of numbers that the game shows. Each has one home here.
namespace numfmt {

// Rounds to whole cents in 32-bit floats, halves to the even cent.
float roundToCents(float amount);

// A balance as the coin label shows it: rounded to cents, trailing zeros and a bare point
// dropped, never an exponent: 13 -> "13", 10.89 -> "10.89", 3.67000055 -> "3.67".
std::string general(float amount);
// "$ " + general(amount), the coin labels.
std::string coinLabel(float amount);
// "${0:0.00}": rounded to cents, a dollar sign, at least one integer digit and two decimals;
// a negative amount shows as "$-1.11".
std::string price(float amount);
// Two decimals, no sign: the register's running total.
std::string twoDecimals(float amount);
// A distance as a whole number of metres: widened to double, halves to even, then "m".
std::string wholeMeters(float distance);

// Parses a decimal number the way the register and bill labels are read back; false when the
// text is not a number.
bool parseDecimal(const std::string& text, float& out);

} // namespace numfmt
