#pragma once
// Short texts of gold and diamond amounts: three significant places and a unit letter
// ("1.23b"), and the power texts of the status screens ("12.3K"). Stateless.

#include <cstdint>
#include <string>

namespace duvuzev {

class CurrencyUtils {
public:
    // Below 1,000: the amount rounded and grouped ("999", "1,000" for 999.6). From 1,000 on:
    // the amount in the largest unit it reaches ("a" = 10^3 ... "l" = 10^36), cut (not rounded)
    // to two decimals, trailing zeros dropped ("1a", "1.23a", "15.99b").
    static std::string ToCostString(float f);
    // Divides in double precision, then cuts in single precision like the float form.
    static std::string ToCostString(double d);
    static std::string ToCostString(int32_t n);
    // As ToCostString, but the cut value is shown with one decimal, rounded ("1.3a" for 1,299).
    static std::string ToCostString_Round1(float f);
    // "12.3K", "1.5M", "10.0B"; below 10,000 the grouped whole number ("9,999").
    static std::string ToPowerString(float f);
};

}  // namespace duvuzev
