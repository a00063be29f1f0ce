/*
 * Turns numbers into text, by a pattern or plainly, and parses text back, all independent of the
 * process locale. Pattern formatting goes through Decimal: floating values are expanded exactly
 * and cut to a fixed number of significant digits, integers keep all of theirs, and render() then
 * rounds to the pattern's decimals and lays the digits out. Infinity and NaN bypass the pattern
 * and come out as words that parseDouble and parseFloat read back.
 */
#include "app/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace duvuzev::numfmt {

namespace {

// Widest pattern we honour; a longer one is clamped rather than allocating without bound.
constexpr int kMaxDecimals = 100;
// Rounding to this many digits before the pattern applies hides binary noise: 0.1f is really
// 0.10000000149..., and seven digits make it 0.1 again.
constexpr int kFloatDisplayDigits = 7;
constexpr int kDoubleDisplayDigits = 15;

// |value| = 0.d1 d2 d3 ... * 10^exp, with no leading or trailing zero digit; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Places the decimal point relative to the first digit: 1234.5 is "12345" with exp 4, and 0.05
    // is "5" with exp -1.
    int exp = 0;
};

void trimTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Gives zero a single form, whichever way it was reached.
    if (d.digits.empty()) d.exp = 0;
}

// Exact decimal expansion of a finite double (every binary value has a finite one).
Decimal exactDecimal(double v) {
    Decimal d;
    d.negative = std::signbit(v);
    double a = std::fabs(v);
    if (a == 0) return d;
    // 767 significant digits cover the longest expansion of a double (the smallest subnormal).
    // fmt, not printf: the C library would write the process locale's decimal mark.
    char buf[840];
    auto written = fmt::format_to_n(buf, sizeof buf, "{:.780e}", a);
    std::string_view s(buf, std::min(written.size, sizeof buf));
    size_t e = s.find('e');
    d.digits.push_back(s[0]);
    for (size_t i = 2; i < e; ++i) d.digits.push_back(s[i]);
    int e10 = 0;
    // from_chars rejects a leading plus, so it is stepped over; a minus is left for from_chars to
    // read.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), e10);
    // Scientific form has one digit before the point and Decimal has none, so 1.2345e+03 gets exp
    // 4.
    d.exp = e10 + 1;
    trimTrailingZeros(d);
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero on the dropped ones.
void roundToDigits(Decimal& d, int keep) {
    if (static_cast<int>(d.digits.size()) <= keep) return;
    // Even the first digit lies too far below the last kept place to round up: 0.05 with no
    // decimals has keep -1 and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        d.exp = 0;
        return;
    }
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        // Carries through trailing nines. 9.99 to one decimal is "999" with exp 1 and keep 2: both
        // kept nines turn to 0, a 1 goes in front and exp becomes 2, which is 10. With keep 0 the
        // loop is skipped, so 0.5 becomes 1.
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exp;
        }
    }
    trimTrailingZeros(d);
}

Decimal fromInt(int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Negating in unsigned arithmetic covers INT64_MIN, whose magnitude does not fit in int64_t.
    uint64_t mag = d.negative ? (~static_cast<uint64_t>(v) + 1u) : static_cast<uint64_t>(v);
    if (mag == 0) return d;
    d.digits = fmt::format("{}", mag);
    d.exp = static_cast<int>(d.digits.size());
    // 1200 is kept as "12" with exp 4; digitAt() supplies the dropped zeros again.
    trimTrailingZeros(d);
    return d;
}

struct Pattern {
    std::string prefix;
    std::string suffix;
    int minInt = 1;
    int minDec = 0;
    int maxDec = 0;
    bool grouping = false;
};

// Accepts only a whole non-negative number and leaves out untouched on failure.
bool parseCount(std::string_view s, int& out) {
    if (s.empty()) return false;
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 0) return false;
    out = std::min(v, kMaxDecimals);
    return true;
}

Pattern parsePattern(std::string_view p) {
    Pattern out;
    if (!p.empty() && (p[0] == 'N' || p[0] == 'n' || p[0] == 'F' || p[0] == 'f')) {
        int decimals = 2;  // a bare "N" or "F" shows two decimals
        // A letter followed by something other than a count is no format code: "Fee 0" falls
        // through to the placeholder scan and gets the prefix "Fee ".
        if (p.size() == 1 || parseCount(p.substr(1), decimals)) {
            out.grouping = p[0] == 'N' || p[0] == 'n';
            out.minDec = out.maxDec = decimals;
            return out;
        }
    }
    auto isPlaceholder = [](char c) { return c == '0' || c == '#' || c == '.' || c == ','; };
    size_t first = 0;
    while (first < p.size() && !isPlaceholder(p[first])) ++first;
    size_t last = p.size();
    while (last > first && !isPlaceholder(p[last - 1])) --last;
    out.prefix = std::string(p.substr(0, first));
    out.suffix = std::string(p.substr(last));
    // Other characters caught between the first and last placeholder are not printed; only text
    // outside that span is.
    std::string_view body = p.substr(first, last - first);
    size_t dot = body.find('.');
    std::string_view intPart = body.substr(0, dot);
    std::string_view decPart = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
    // A 0 forces a digit and a # merely allows one: "#,##0.0#" gives minInt 1, grouping, minDec 1
    // and maxDec 2. With no 0 before the point, 0.5 under "#.#" shows as ".5".
    out.minInt = static_cast<int>(std::count(intPart.begin(), intPart.end(), '0'));
    out.grouping = intPart.find(',') != std::string_view::npos;
    out.minDec = std::min(kMaxDecimals, static_cast<int>(std::count(decPart.begin(), decPart.end(), '0')));
    out.maxDec = std::min(kMaxDecimals, static_cast<int>(std::count(decPart.begin(), decPart.end(), '0') +
                                                          std::count(decPart.begin(), decPart.end(), '#')));
    return out;
}

char digitAt(const Decimal& d, int position) {
    // Positions outside the stored digits read as zero. Negative ones occur for small values: 0.05
    // has exp -1, so its first decimal is position -1.
    if (position < 0 || position >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<size_t>(position)];
}

std::string render(Decimal d, const Pattern& p) {
    // exp digits stand before the point, so this keeps maxDec digits after it. For floating values
    // it is the second rounding: the double 2.675 is held as 2.67499..., the 15-digit step makes
    // it 2.675, and "0.00" then gives 2.68.
    roundToDigits(d, d.exp + p.maxDec);
    std::string intDigits;
    for (int i = 0; i < d.exp; ++i) intDigits.push_back(digitAt(d, i));
    while (static_cast<int>(intDigits.size()) < p.minInt) intDigits.insert(intDigits.begin(), '0');
    if (p.grouping && intDigits.size() > 3) {
        std::string grouped;
        size_t lead = intDigits.size() % 3;
        for (size_t i = 0; i < intDigits.size(); ++i) {
            if (i != 0 && (i - lead) % 3 == 0) grouped.push_back(',');
            grouped.push_back(intDigits[i]);
        }
        intDigits = std::move(grouped);
    }
    // Negative when integer zeros were trimmed, as for 1200 (2 - 4 = -2); minDec then decides.
    int significantDecimals = static_cast<int>(d.digits.size()) - d.exp;
    int decimals = std::max(p.minDec, std::min(p.maxDec, significantDecimals));
    std::string out = p.prefix;
    // Tested after rounding, so -0.001 under "0.00" shows "0.00" with no minus.
    if (d.negative && !d.digits.empty()) out.push_back('-');
    out += intDigits;
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i) out.push_back(digitAt(d, d.exp + i));
    }
    out += p.suffix;
    return out;
}

std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

template <class T>
std::optional<T> parseNumber(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty()) return std::nullopt;
    T v{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole trimmed text must be consumed and fit T: "12a" and an out-of-range number both
    // give nullopt.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

std::string format(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return nonFinite(value);
    Decimal d = exactDecimal(value);
    roundToDigits(d, kDoubleDisplayDigits);
    return render(std::move(d), parsePattern(pattern));
}

std::string format(float value, std::string_view pattern) {
    if (!std::isfinite(value)) return nonFinite(value);
    Decimal d = exactDecimal(static_cast<double>(value));
    roundToDigits(d, kFloatDisplayDigits);
    return render(std::move(d), parsePattern(pattern));
}

std::string format(int64_t value, std::string_view pattern) { return render(fromInt(value), parsePattern(pattern)); }

std::string toText(int64_t value) { return fmt::format("{}", value); }

std::string toText(double value) {
    if (!std::isfinite(value)) return nonFinite(value);
    if (value == 0) return "0";  // no "-0" in stored or shown text
    // The shortest text that parses back to the same double, so no digits are lost in storage.
    return fmt::format("{}", value);
}

std::string toText(float value) {
    if (!std::isfinite(value)) return nonFinite(value);
    if (value == 0) return "0";
    return fmt::format("{}", value);
}

// A fraction such as "1.5" is refused, not truncated, because parsing stops at the point.
std::optional<int64_t> parseInt64(std::string_view text) { return parseNumber<int64_t>(text); }
std::optional<int32_t> parseInt32(std::string_view text) { return parseNumber<int32_t>(text); }

std::optional<double> parseDouble(std::string_view text) {
    std::string_view t = trimBlanks(text);
    // These words are matched by exact case before the numeric parse.
    if (t == "Infinity") return HUGE_VAL;
    if (t == "-Infinity") return -HUGE_VAL;
    if (t == "NaN") return std::nan("");
    return parseNumber<double>(t);
}

std::optional<float> parseFloat(std::string_view text) {
    std::string_view t = trimBlanks(text);
    if (t == "Infinity") return HUGE_VALF;
    if (t == "-Infinity") return -HUGE_VALF;
    if (t == "NaN") return std::nanf("");
    return parseNumber<float>(t);
}

}  // namespace duvuzev::numfmt
