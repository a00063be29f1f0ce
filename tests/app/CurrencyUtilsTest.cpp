/*
 * Pins how amounts become short strings. The cost forms move one letter up for each factor of
 * 1000, cutting to two decimals or, in the Round1 form, rounding to one. The power form uses K, M
 * and B with one decimal and changes unit only at 10,000 of the previous one.
 */
#include <gtest/gtest.h>

#include "app/CurrencyUtils.h"

namespace duvuzev {
namespace {

TEST(CurrencyUtils, CostStringUnitsAndCuts) {
    // The letter counts the thousands: 1e36 is 1000 to the 12th power, so it takes the twelfth
    // letter, l.
    const std::pair<float, const char*> cases[] = {
        {0.f, "0"},
        {999.f, "999"},
        {999.6f, "1,000"},  // rounded below the first unit
        {-5.f, "-5"},
        {1000.f, "1a"},
        {1234.f, "1.23a"},
        {1299.f, "1.29a"},  // cut, not rounded
        {1234567.f, "1.23b"},
        {15999999.f, "15.99b"},
        {1e9f, "1c"},
        {1e36f, "1l"},
        {5e37f, "50l"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(CurrencyUtils::ToCostString(v), text) << v;
}

TEST(CurrencyUtils, DoubleAndIntForms) {
    EXPECT_EQ(CurrencyUtils::ToCostString(1234567.0), "1.23b");
    EXPECT_EQ(CurrencyUtils::ToCostString(999.0), "999");
    EXPECT_EQ(CurrencyUtils::ToCostString(2e12), "2d");
    EXPECT_EQ(CurrencyUtils::ToCostString(int32_t{1000}), "1a");
    EXPECT_EQ(CurrencyUtils::ToCostString(int32_t{100}), "100");
}

TEST(CurrencyUtils, RoundOneAndPower) {
    EXPECT_EQ(CurrencyUtils::ToCostString_Round1(1299.f), "1.3a");
    EXPECT_EQ(CurrencyUtils::ToCostString_Round1(1000.f), "1a");
    EXPECT_EQ(CurrencyUtils::ToCostString_Round1(500.f), "500");
    // 9999999 is 9,999.999K, still below 10,000K, so it stays in K and is cut to 9,999.9K.
    const std::pair<float, const char*> power[] = {
        {9999.f, "9,999"}, {12345.f, "12.3K"}, {10000.f, "10.0K"},   {1.5e7f, "15.0M"},
        {9999999.f, "9,999.9K"}, {1e10f, "10.0B"}, {123.f, "123"},
    };
    for (const auto& [v, text] : power) EXPECT_EQ(CurrencyUtils::ToPowerString(v), text) << v;
}

}  // namespace
}  // namespace duvuzev
