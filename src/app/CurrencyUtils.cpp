/*
 * Turns amounts into short texts by dividing by a unit, cutting the quotient downward and adding
 * the unit's letter. The cost texts search the unit table from the top, while the power texts have
 * three fixed thresholds.
 */
#include "app/CurrencyUtils.h"

#include <array>
#include <cmath>

#include "app/NumberFormat.h"

namespace duvuzev {

namespace {

struct Unit {
    // Divisor for float amounts; double amounts use the field below, since 1e36f is only the float
    // nearest to 1e36.
    float value;
    double exact;
    const char* letter;
};

// Largest first: the first unit the amount reaches is the one shown.
constexpr std::array<Unit, 12> kUnits = {{
    {1e36f, 1e36, "l"},
    {1e33f, 1e33, "k"},
    {1e30f, 1e30, "j"},
    {1e27f, 1e27, "i"},
    {1e24f, 1e24, "h"},
    {1e21f, 1e21, "g"},
    {1e18f, 1e18, "f"},
    {1e15f, 1e15, "e"},
    {1e12f, 1e12, "d"},
    {1e9f, 1e9, "c"},
    {1e6f, 1e6, "b"},
    {1e3f, 1e3, "a"},
}};

// Two decimals, cut toward minus infinity, in single precision.
float cutToHundredths(float inUnit) { return std::floor(inUnit * 100.0f) / 100.0f; }

std::string costText(float f, const char* unitPattern) {
    for (const Unit& u : kUnits) {
        float inUnit = f / u.value;
        if (inUnit >= 1.0f) return numfmt::format(cutToHundredths(inUnit), unitPattern) + u.letter;
    }
    // Negative amounts land here too, written out whole, because their quotient never reaches 1.
    return numfmt::format(f, "N0");
}

}  // namespace

std::string CurrencyUtils::ToCostString(float f) { return costText(f, "0.##"); }

std::string CurrencyUtils::ToCostString(double d) {
    for (const Unit& u : kUnits) {
        double inUnit = d / u.exact;
        if (inUnit >= 1.0) return numfmt::format(cutToHundredths(static_cast<float>(inUnit)), "0.##") + u.letter;
    }
    return numfmt::format(d, "N0");
}

// The conversion can round up into the next unit: 999,999,999 becomes the float 1,000,000,000 and
// reads "1c".
std::string CurrencyUtils::ToCostString(int32_t n) { return ToCostString(static_cast<float>(n)); }

std::string CurrencyUtils::ToCostString_Round1(float f) { return costText(f, "0.#"); }

std::string CurrencyUtils::ToPowerString(float f) {
    // Each unit takes over at ten of itself, so 1,500,000 stays in thousands: floor(15000) / 10
    // gives 1500, then "K".
    if (f >= 1e10f) return numfmt::format(std::floor(f / 1e8f) / 10.0f, "N1") + "B";
    if (f >= 1e7f) return numfmt::format(std::floor(f / 1e5f) / 10.0f, "N1") + "M";
    if (f >= 1e4f) return numfmt::format(std::floor(f / 1e2f) / 10.0f, "N1") + "K";
    return numfmt::format(f, "N0");
}

}  // namespace duvuzev
