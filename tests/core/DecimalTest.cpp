// The base-ten amount type: reading texts, float conversion, exact sums and comparison.
#include "core/Decimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// `text` is read with `separator` as its one decimal mark, so "0,004" is accepted with ',' and
// refused with '.'. `value` is compared with ToString, so it holds the printed form: no plus sign,
// no spaces, no trailing zeros.
struct ParseCase {
    const char* text;
    char separator;
    const char* value;  // nullptr: refused
};

TEST(Decimal, ParsesPlainAndExponentTextsAndRefusesTheRest) {
    const ParseCase cases[] = {
        {"0", '.', "0"},
        {"0.004", '.', "0.004"},
        {"  -12.50 ", '.', "-12.5"},
        {"+.5", '.', "0.5"},
        {"7.", '.', "7"},
        {"4e-3", '.', "0.004"},
        {"1.5E+2", '.', "150"},
        {"0,004", ',', "0.004"},
        {"1e-30", '.', "0"},                                     // below the finest step
        {"0.0000000000000000005", '.', "0.000000000000000001"},  // rounded at the 18th place
        {"0,004", '.', nullptr},
        {"0.004", ',', nullptr},
        {"", '.', nullptr},
        {" ", '.', nullptr},
        {"-", '.', nullptr},
        {".", '.', nullptr},
        {"1e", '.', nullptr},
        {"1.2.3", '.', nullptr},
        {"12abc", '.', nullptr},
        {"1e30", '.', nullptr},  // does not fit
        {"99999999999999999999", '.', nullptr},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto d = Decimal::Parse(c.text, c.separator);
        if (!c.value) {
            EXPECT_FALSE(d.has_value());
            continue;
        }
        // Must be fatal: the next line reads through the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->ToString(), c.value);
    }
}

TEST(Decimal, FloatsKeepSevenSignificantDigits) {
    // The nearest float to 0.01 is slightly below it; rounding to seven digits brings back 0.01.
    EXPECT_EQ(Decimal::FromFloat(10000 / 1000000.0f).ToString(), "0.01");
    EXPECT_EQ(Decimal::FromFloat(4000 / 1000000.0f).ToString(), "0.004");
    EXPECT_EQ(Decimal::FromFloat(9999 / 1000000.0f).ToString(), "0.009999");
    EXPECT_EQ(Decimal::FromFloat(1.0f / 3).ToString(), "0.3333333");
    EXPECT_EQ(Decimal::FromFloat(0).ToString(), "0");
    EXPECT_EQ(Decimal::FromFloat(-2.5f).ToString(), "-2.5");
}

TEST(Decimal, SumsAreExactWhereDoublesMissTheStep) {
    Decimal step(1, 2);
    Decimal total =
        Decimal::FromFloat(0.004f) + Decimal::FromFloat(0.004f) + Decimal::FromFloat(0.002f);
    EXPECT_EQ(total, step);
    EXPECT_FALSE(total < step);
    // The second argument counts decimal places: 9999 at six places is 0.009999, just under the
    // step of 0.01.
    EXPECT_LT(Decimal(9999, 6), step);
    EXPECT_GT(Decimal(12, 3), step);
    EXPECT_LT(Decimal(-5, 0), Decimal(1, 18));
    EXPECT_EQ((Decimal(1, 1) + Decimal(-1, 1)).ToString(), "0");
    EXPECT_EQ(Decimal(120, 3).ToString(','), "0,12");
    EXPECT_DOUBLE_EQ(Decimal(12, 3).ToDouble(), 0.012);
}

TEST(Decimal, HugeOperandsRoundOrRefuseInsteadOfWrapping) {
    // This is 922337203685477580: ten times it still fits in 64 bits, a hundred times does not.
    // Adding 0.51 therefore rounds to adding 1.
    const int64_t big = std::numeric_limits<int64_t>::max() / 10;
    // Lifting `big` by two places overflows: the fine operand is rounded to whole units.
    EXPECT_EQ((Decimal(big, 0) + Decimal(51, 2)).ToString(), std::to_string(big + 1));
    // Ordering must hold even though the two operands cannot share a scale of 18 places.
    EXPECT_GT(Decimal(big, 0), Decimal(999, 18));
    EXPECT_LT(Decimal(-big, 0), Decimal(-999, 18));
    // Both operands are already whole units, so no rounding can make room for the sum.
    EXPECT_THROW(Decimal(std::numeric_limits<int64_t>::max(), 0) + Decimal(1, 0),
                 std::overflow_error);
    // Eighteen places is the finest step.
    EXPECT_THROW(Decimal(1, 19), std::out_of_range);
}

}  // namespace
