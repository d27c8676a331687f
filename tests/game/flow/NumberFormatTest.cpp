/*
 * Amounts are turned into the exact texts shown to the player and, for plain decimals, back into
 * numbers. Most checks run through small tables of a 32-bit float and its expected text, so float
 * noise is part of the input. Exact ties are tested separately because they round to the even
 * neighbour.
 */
#include "game/flow/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The amount is also printed when a row fails, which tells the rows of a table apart.
struct Shown {
    float amount;
    const char* text;
};

TEST(NumberFormat, CoinLabelDropsFloatNoiseAndTrailingZeros) {
    // Negative zero loses its sign, NaN and infinity fall back to "$ 0", and the largest float
    // must come out with all its digits.
    const Shown cases[] = {
        {13.0f, "$ 13"},
        {10.89f, "$ 10.89"},
        {13.0f - 2.11f - 3.11f - 4.11f, "$ 3.67"}, // 3.67000055 in 32-bit floats
        {7.78000069f, "$ 7.78"},
        {0.0f, "$ 0"},
        {0.01f, "$ 0.01"},
        {2.5f, "$ 2.5"},
        {-0.0f, "$ 0"},
        {1.0e9f, "$ 1000000000"},
        {std::numeric_limits<float>::max(),
         "$ 340282346638528859811704183484516925440"}, // no overflow to "inf"
        {-std::numeric_limits<float>::max(), "$ -340282346638528859811704183484516925440"},
        {std::numeric_limits<float>::quiet_NaN(), "$ 0"},
        {std::numeric_limits<float>::infinity(), "$ 0"},
    };
    for (const Shown& c : cases)
        EXPECT_EQ(numfmt::coinLabel(c.amount), c.text) << c.amount;
}

TEST(NumberFormat, PriceHasTwoDecimalsAndSignAfterDollar) {
    const Shown cases[] = {
        {3.75f, "$3.75"},   {107.2f, "$107.20"}, {103.45f, "$103.45"}, {0.0f, "$0.00"},
        {-1.11f, "$-1.11"}, {0.5f, "$0.50"},     {2.11f, "$2.11"},
    };
    for (const Shown& c : cases)
        EXPECT_EQ(numfmt::price(c.amount), c.text) << c.amount;
    // The same two decimals without the dollar sign, a form that parseDecimal can read back.
    EXPECT_EQ(numfmt::twoDecimals(3.75f), "3.75");
}

TEST(NumberFormat, CentsRoundHalfToEven) {
    // Ties need values that binary floats hold exactly, as 0.125 and 0.375 do; otherwise the
    // nearest neighbour would decide and not the tie rule.
    EXPECT_FLOAT_EQ(numfmt::roundToCents(0.125f), 0.12f); // 12.5 cents exactly -> 12
    EXPECT_FLOAT_EQ(numfmt::roundToCents(0.375f), 0.38f); // 37.5 cents exactly -> 38
    EXPECT_FLOAT_EQ(numfmt::roundToCents(1.234f), 1.23f);
}

TEST(NumberFormat, WholeMetersRoundHalfToEven) {
    // Ties go to the even metre, 2.5 down to 2 but 3.5 up to 4, while 2.99 gives 3 because the
    // value is rounded and not cut off.
    const Shown cases[] = {{2.5f, "2m"},   {3.5f, "4m"}, {12.5f, "12m"},
                           {13.5f, "14m"}, {3.0f, "3m"}, {2.99f, "3m"}};
    for (const Shown& c : cases)
        EXPECT_EQ(numfmt::wholeMeters(c.amount), c.text) << c.amount;
}

TEST(NumberFormat, ParseDecimalReadsLabelsBackAndRejectsJunk) {
    float value = -1.0f;
    EXPECT_TRUE(numfmt::parseDecimal("103.45", value));
    EXPECT_FLOAT_EQ(value, 103.45f);
    EXPECT_TRUE(numfmt::parseDecimal("-1.11", value));
    EXPECT_FLOAT_EQ(value, -1.11f);
    // The whole text must be a finite number: "1.5x" fails despite its valid start, and a price
    // label fails because of its dollar sign.
    for (const char* junk : {"", "$0.00", "abc", "1.5x", "nan", "inf"}) {
        EXPECT_FALSE(numfmt::parseDecimal(junk, value)) << junk;
    }
}

} // namespace
