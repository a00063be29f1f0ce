/*
 * Pins the digits that numfmt shows, stores and reads back. Pattern checks for float run from a
 * table, those for double and int64_t one by one, while the round-trip test feeds toText back into
 * parseDouble under a switched locale. The strict readers must refuse a whole text rather than
 * take its valid start.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "app/NumberFormat.h"

namespace duvuzev {
namespace {

struct FloatCase {
    float value;
    const char* pattern;
    const char* text;
};

TEST(NumberFormat, FloatPatterns) {
    const FloatCase cases[] = {
        {0.f, "N0", "0"},
        {999.f, "N0", "999"},
        {999.6f, "N0", "1,000"},
        {1234567.f, "N0", "1,234,567"},
        {-1500.f, "N0", "-1,500"},
        {-0.4f, "N0", "0"},  // no "-0"
        {2.5f, "N0", "3"},   // shown halves go away from zero
        {12.3f, "N1", "12.3"},
        {10.f, "N1", "10.0"},
        {9999.f, "N1", "9,999.0"},
        {1.23f, "0.##", "1.23"},
        {1.f, "0.##", "1"},
        {15.99f, "0.##", "15.99"},
        {1.5f, "0.##", "1.5"},
        {1.29f, "0.#", "1.3"},
        {1.15f, "0.#", "1.2"},  // 1.15f is 1.1499999... but shows as 1.150000 first
        {0.05f, "0.#", "0.1"},
        {0.04f, "0.#", "0"},
        {0.12f, "F2", "0.12"},
        {1234.5f, "F0", "1235"},
        {1.2f, "F3", "1.200"},
        {1e36f, "0.##", "1000000000000000000000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(numfmt::format(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(NumberFormat, DoubleAndIntegerPatterns) {
    EXPECT_EQ(numfmt::format(0.125, "F2"), "0.13");
    EXPECT_EQ(numfmt::format(1234567.891, "N2"), "1,234,567.89");
    // The sum is 0.30000000000000004 as a double; two optional decimals round it and drop the
    // trailing zero, leaving 0.3.
    EXPECT_EQ(numfmt::format(0.1 + 0.2, "0.##"), "0.3");
    EXPECT_EQ(numfmt::format(int64_t{1234567}, "N0"), "1,234,567");
    EXPECT_EQ(numfmt::format(int64_t{-42}, "0.##"), "-42");
    // INT64_MIN has no positive twin in int64_t, so a formatter that negates first would overflow
    // here.
    EXPECT_EQ(numfmt::format(INT64_MIN, "N0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(numfmt::format(std::nan(""), "N0"), "NaN");
    EXPECT_EQ(numfmt::format(-INFINITY, "N0"), "-Infinity");
}

TEST(NumberFormat, TextRoundTripsWhateverTheLocale) {
    // A locale with a decimal comma must not change stored or shown digits.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // setlocale returns a pointer into storage that the next call may overwrite, so the name is
    // copied before the switch.
    std::string saved = old ? old : "C";
    bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    // 5e-324 is the smallest positive double; it comes back exactly only if the text keeps enough
    // digits and the reader accepts subnormals.
    for (double v : {0.0, 1234.5, -0.001, 1e20, 123456789.123, 5e-324}) {
        std::string t = numfmt::toText(v);
        ASSERT_EQ(numfmt::parseDouble(t), v) << t;
    }
    EXPECT_EQ(numfmt::format(1234.5f, "N1"), "1,234.5");
    EXPECT_EQ(numfmt::toText(-0.0), "0");
    std::setlocale(LC_ALL, saved.c_str());
    (void)switched;
}

TEST(NumberFormat, StrictReaders) {
    EXPECT_EQ(numfmt::parseInt32("42"), 42);
    EXPECT_EQ(numfmt::parseInt32(" -7 "), -7);
    EXPECT_FALSE(numfmt::parseInt32("4 2"));
    EXPECT_FALSE(numfmt::parseInt32("99999999999"));
    EXPECT_FALSE(numfmt::parseDouble("1,5"));
    EXPECT_FALSE(numfmt::parseDouble(""));
    EXPECT_EQ(numfmt::parseFloat("0.46"), 0.46f);
}

}  // namespace
}  // namespace duvuzev
