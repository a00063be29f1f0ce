/*
 * Converts between tick counts, calendar fields and round-trip text, and does the arithmetic on
 * ticks. The date library handles the calendar in whole days, while the time of day is plain
 * division of ticks. Each way of building a value keeps the ticks within 0..kMaxTicks, and the
 * other methods rely on that range. Arithmetic and zone conversion clamp to it through
 * saturatingAdd, whereas fromTicks, fromCivil and parseRoundTrip refuse what lies outside. The
 * text overloads without an offset ask the clock for one and pass it on.
 */
#include "platform/storage/DateTime.h"

#include <date/date.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/storage/Clock.h"

namespace engine {

namespace {

// sys_days counts from 1970-01-01, so this is day -719162 there; subtracting it turns a library
// day into a day number counted from 0001-01-01.
constexpr date::sys_days kDayZero = date::sys_days{date::year{1} / date::January / 1};

// Expects ticks already within 0..kMaxTicks.
int64_t saturatingAdd(int64_t ticks, int64_t delta) {
    // Compares against the room left instead of adding first, since the sum could overflow. With
    // ticks 5 below the maximum and a delta of 10, the result is the maximum.
    if (delta > 0 && ticks > DateTime::kMaxTicks - delta) return DateTime::kMaxTicks;
    if (delta < 0 && ticks + delta < 0) return 0;  // ticks >= 0, so the sum cannot overflow
    return ticks + delta;
}

// A null `error` means the caller does not want the reason.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Fixed-width unsigned decimal field at `pos`; false unless every character is a digit.
bool readDigits(std::string_view text, size_t pos, size_t width, int& out) {
    // On failure `out` keeps its old value.
    if (pos + width > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < width; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// The bounds test is part of the answer, so a position past the end is simply false and callers
// can probe for optional parts.
bool expect(std::string_view text, size_t pos, char c) { return pos < text.size() && text[pos] == c; }

// Fills from the right, which gives leading zeros: 7 at width 2 becomes "07". Needs a value of 0
// or more and a width that fits the buffer; digits beyond the width are dropped.
void appendDigits(std::string& out, int64_t value, int width) {
    char buf[24];
    for (int i = width - 1; i >= 0; --i) {
        buf[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buf, static_cast<size_t>(width));
}

}  // namespace

std::optional<DateTime> DateTime::fromTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::fromCivil(const CivilTime& f, DateTimeKind kind) {
    // The lower bounds also matter for the casts to unsigned below, which would turn a negative
    // month or day into a huge one.
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31) return std::nullopt;
    if (f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59) return std::nullopt;
    if (f.subTicks < 0 || f.subTicks >= kTicksPerSecond) return std::nullopt;
    const date::year_month_day ymd{date::year{f.year}, date::month{static_cast<unsigned>(f.month)},
                                   date::day{static_cast<unsigned>(f.day)}};
    // Catches days the range check lets through, such as 30 February, or 29 February outside a
    // leap year.
    if (!ymd.ok()) return std::nullopt;
    const int64_t days = (date::sys_days{ymd} - kDayZero).count();
    // The tick constants are 64-bit, so the products are too. 0001-01-02T01:00:00 gives
    // 864000000000 + 36000000000 = 900000000000 ticks.
    const int64_t ticks = days * kTicksPerDay + f.hour * kTicksPerHour + f.minute * kTicksPerMinute +
                          f.second * kTicksPerSecond + f.subTicks;
    // No range check is needed: the largest fields allowed above give exactly kMaxTicks.
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
    return fromCivil(CivilTime{year, month, day, hour, minute, second, 0}, kind);
}

// The inverse of fromCivil: whole days go through the calendar, and the rest is split from hours
// down, each step keeping the remainder. 900000000000 ticks are day 1 with 36000000000 left, so 2
// January, 01:00.
CivilTime DateTime::civil() const {
    const int64_t days = ticks_ / kTicksPerDay;
    int64_t rest = ticks_ % kTicksPerDay;
    const date::year_month_day ymd{kDayZero + date::days{days}};
    CivilTime f;
    f.year = static_cast<int>(ymd.year());
    f.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    f.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    f.hour = static_cast<int>(rest / kTicksPerHour);
    rest %= kTicksPerHour;
    f.minute = static_cast<int>(rest / kTicksPerMinute);
    rest %= kTicksPerMinute;
    f.second = static_cast<int>(rest / kTicksPerSecond);
    f.subTicks = static_cast<int32_t>(rest % kTicksPerSecond);
    return f;
}

DayOfWeek DateTime::dayOfWeek() const {
    const date::weekday wd{kDayZero + date::days{ticks_ / kTicksPerDay}};
    // The cast relies on DayOfWeek listing its days from Sunday in the library's order.
    return static_cast<DayOfWeek>(wd.c_encoding());  // 0 = Sunday
}

DateTime DateTime::addTicks(int64_t delta) const { return DateTime(saturatingAdd(ticks_, delta), kind_); }

DateTime DateTime::addSeconds(double seconds) const {
    // NaN would fail both range comparisons below and reach the integer conversion, which is
    // undefined for it.
    if (!std::isfinite(seconds)) return *this;
    // Rounds to the nearest tick, so a product that lands just under a whole number does not lose
    // one.
    const double delta = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // Any delta beyond the whole range saturates; the check keeps the conversion defined.
    if (delta >= static_cast<double>(kMaxTicks)) return DateTime(kMaxTicks, kind_);
    if (delta <= -static_cast<double>(kMaxTicks)) return DateTime(0, kind_);
    return addTicks(static_cast<int64_t>(delta));
}

double DateTime::secondsSince(const DateTime& earlier) const {
    // Both tick counts lie in the valid range, so the difference cannot overflow; it is negative
    // when `earlier` is in fact later. Beyond about 28 years a double no longer holds every single
    // tick.
    return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(kTicksPerSecond);
}

DateTime DateTime::toLocal(int offsetMinutes) const {
    // Returning a Local value unchanged keeps a repeated call from shifting it twice.
    if (kind_ == DateTimeKind::Local) return *this;
    // With an offset of 120, 10:00 becomes 12:00. Near the ends of the range the result is
    // clamped, and converting back then does not restore the original.
    return DateTime(saturatingAdd(ticks_, int64_t{offsetMinutes} * kTicksPerMinute), DateTimeKind::Local);
}

DateTime DateTime::toUtc(int offsetMinutes) const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset is widened before it is negated, so even the smallest int has a valid opposite.
    return DateTime(saturatingAdd(ticks_, -int64_t{offsetMinutes} * kTicksPerMinute), DateTimeKind::Utc);
}

std::string DateTime::toRoundTripString() const { return toRoundTripString(clock().localOffsetMinutes()); }

std::string DateTime::toRoundTripString(int localOffsetMinutes) const {
    const CivilTime f = civil();
    std::string out;
    // 19 characters for date and time, 8 for the fraction and 6 for an offset.
    out.reserve(33);
    appendDigits(out, f.year, 4);
    out += '-';
    appendDigits(out, f.month, 2);
    out += '-';
    appendDigits(out, f.day, 2);
    out += 'T';
    appendDigits(out, f.hour, 2);
    out += ':';
    appendDigits(out, f.minute, 2);
    out += ':';
    appendDigits(out, f.second, 2);
    out += '.';
    appendDigits(out, f.subTicks, 7);
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        // Real zones lie within 14 hours; a wilder offset is clamped so the text stays readable.
        const int offset = std::clamp(localOffsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
        // The sign is written apart from the digits, because -30 / 60 is 0 and would lose it: -30
        // becomes "-00:30".
        const int magnitude = offset < 0 ? -offset : offset;
        out += offset < 0 ? '-' : '+';
        appendDigits(out, magnitude / 60, 2);
        out += ':';
        appendDigits(out, magnitude % 60, 2);
    }
    return out;
}

std::optional<DateTime> DateTime::parseRoundTrip(std::string_view text, std::string* error) {
    return parseRoundTrip(text, clock().localOffsetMinutes(), error);
}

std::optional<DateTime> DateTime::parseRoundTrip(std::string_view text, int localOffsetMinutes, std::string* error) {
    // "yyyy-MM-ddTHH:mm:ss" is 19 characters; the longest form adds ".fffffff" and "+hh:mm".
    if (text.size() < 19 || text.size() > 33) {
        setError(error, "not a date-time text (wrong length)");
        return std::nullopt;
    }
    CivilTime f;
    // Checks the layout alone. A month of 13 passes here and is refused by fromCivil further down.
    if (!readDigits(text, 0, 4, f.year) || !expect(text, 4, '-') || !readDigits(text, 5, 2, f.month) ||
        !expect(text, 7, '-') || !readDigits(text, 8, 2, f.day) || !expect(text, 10, 'T') ||
        !readDigits(text, 11, 2, f.hour) || !expect(text, 13, ':') || !readDigits(text, 14, 2, f.minute) ||
        !expect(text, 16, ':') || !readDigits(text, 17, 2, f.second)) {
        setError(error, "not a date-time text (expected yyyy-MM-ddTHH:mm:ss)");
        return std::nullopt;
    }
    size_t pos = 19;
    if (expect(text, pos, '.')) {
        ++pos;
        int digits = 0;
        int32_t fraction = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Stopping at seven digits also keeps the fraction at 9999999 or less, well within 32
            // bits.
            if (++digits > 7) {
                setError(error, "more than 7 fraction digits");
                return std::nullopt;
            }
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
        }
        if (digits == 0) {
            setError(error, "a '.' without fraction digits");
            return std::nullopt;
        }
        // Scales a short fraction to ticks: ".25" is read as 25 and multiplied by ten five times,
        // giving 2500000.
        for (int i = digits; i < 7; ++i) fraction *= 10;
        f.subTicks = fraction;
    }

    DateTimeKind kind = DateTimeKind::Unspecified;
    int offsetMinutes = 0;
    if (pos < text.size()) {
        const char c = text[pos];
        // The 'Z' must be the last character; with anything after it the text falls through to the
        // error below.
        if (c == 'Z' && pos + 1 == text.size()) {
            kind = DateTimeKind::Utc;
        } else if ((c == '+' || c == '-') && pos + 6 == text.size()) {
            int hh = 0;
            int mm = 0;
            if (!readDigits(text, pos + 1, 2, hh) || !expect(text, pos + 3, ':') || !readDigits(text, pos + 4, 2, mm) ||
                mm > 59) {
                setError(error, "bad offset (expected +hh:mm or -hh:mm)");
                return std::nullopt;
            }
            offsetMinutes = hh * 60 + mm;
            // The hours have no check of their own, so this one covers them: "14:00" is 840
            // minutes and passes, "14:01" is 841 and does not.
            if (offsetMinutes > kMaxOffsetMinutes) {
                setError(error, "offset beyond 14:00");
                return std::nullopt;
            }
            // The sign comes last, so the limit above is tested on the magnitude for both
            // directions.
            if (c == '-') offsetMinutes = -offsetMinutes;
            kind = DateTimeKind::Local;
        } else {
            setError(error, "unexpected text after the time (expected 'Z', an offset or nothing)");
            return std::nullopt;
        }
    }

    const std::optional<DateTime> wall = fromCivil(f, DateTimeKind::Unspecified);
    if (!wall) {
        setError(error, "a date or time field out of range");
        return std::nullopt;
    }
    // Utc and Unspecified texts keep the fields as written; just an offset calls for a shift.
    if (kind != DateTimeKind::Local) return wall->withKind(kind);

    // The same instant on this machine's wall clock; refused when that leaves the years 1..9999.
    const int64_t shift = (int64_t{localOffsetMinutes} - offsetMinutes) * kTicksPerMinute;
    // For "12:00:00+02:00" read at a local offset of 60, the shift is 60 - 120 = -60 minutes,
    // giving 11:00 local.
    const int64_t ticks = wall->ticks();
    // Tested before adding, and refused rather than clamped, because a clamped value would be a
    // different instant.
    if ((shift > 0 && ticks > kMaxTicks - shift) || (shift < 0 && ticks < -shift)) {
        setError(error, "the local time falls outside the years 1..9999");
        return std::nullopt;
    }
    return DateTime(ticks + shift, DateTimeKind::Local);
}

std::string_view toString(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Unspecified: return "Unspecified";
        case DateTimeKind::Utc: return "Utc";
        case DateTimeKind::Local: return "Local";
    }
    // Reached just for a value outside the enumerators, for example one made by a cast.
    return "?";
}

}  // namespace engine
