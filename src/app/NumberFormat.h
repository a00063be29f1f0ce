#pragma once
// The one place where numbers become text and text becomes numbers. Every screen, log line and
// stored value goes through here, so the game shows and stores the same digits on every device:
// the decimal mark is always '.', the group separator always ',', whatever the process locale.
//
// Patterns (the subset the game uses):
//   "N<d>" / "n<d>"   grouped, exactly d decimals ("N0" = 1,235; "N1" = 12.3)
//   "F<d>" / "f<d>"   ungrouped, exactly d decimals ("F2" = 0.12)
//   custom            '0' = a digit always shown, '#' = a digit shown when not a trailing zero,
//                     ',' in the integer part = grouping, '.' = decimal mark ("0.##", "0.#")
// Rounding: a value is first taken to the precision it displays with (7 significant digits for
// a float, 15 for a double, all digits for an integer), then rounded half away from zero to the
// pattern's decimals. So 1.15f with "0.#" gives 1.2 and 999.6f with "N0" gives 1,000.
// Non-finite values give "NaN", "Infinity" and "-Infinity"; a result that rounds to zero never
// carries a minus sign.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace duvuzev::numfmt {

std::string format(float value, std::string_view pattern);
std::string format(double value, std::string_view pattern);
std::string format(int64_t value, std::string_view pattern);
inline std::string format(int32_t value, std::string_view pattern) { return format(int64_t{value}, pattern); }

// Plain decimal text of an integer: minus sign for negatives, no grouping.
std::string toText(int64_t value);
inline std::string toText(int32_t value) { return toText(int64_t{value}); }
// Shortest text that reads back to the same value ("0.1", "1e+20"); for logs and storage.
std::string toText(double value);
std::string toText(float value);

// Strict readers of the forms above: the whole text must be a number. Leading and trailing
// blanks are allowed; anything else gives nullopt.
std::optional<int64_t> parseInt64(std::string_view text);
std::optional<int32_t> parseInt32(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

}  // namespace duvuzev::numfmt
