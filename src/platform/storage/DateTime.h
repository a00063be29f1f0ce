#pragma once
// A calendar date and time: 100-ns ticks since 0001-01-01T00:00:00 in the proleptic Gregorian
// calendar, plus a kind saying how to read them (UTC, local, or not said). Years 1..9999.
//
// The value carries no time zone: a Local value is a wall-clock reading, and turning it into
// UTC (or writing its text form) needs the local offset, which the clock supplies
// (engine::clock().localOffsetMinutes()).
//
// Arithmetic saturates at minValue()/maxValue() instead of wrapping: the game only ever adds
// minutes and hours to "now" or to 0001-01-01, so the bounds are never reached in play, and a
// clamped value is safer than an overflowed one.
//
// Text forms are locale-independent (no stream, no C locale is consulted).

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified, Utc, Local };

enum class DayOfWeek : uint8_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// Calendar fields of a DateTime. `subTicks` is the fraction of the second in ticks (0..9999999).
struct CivilTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59 (no leap seconds)
    int32_t subTicks = 0;

    bool operator==(const CivilTime&) const = default;
};

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
    // 9999-12-31T23:59:59.9999999
    static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;
    // 1970-01-01T00:00:00
    static constexpr int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;
    // Largest offset the text form accepts (as the world's zones do): 14 hours.
    static constexpr int kMaxOffsetMinutes = 14 * 60;

    // 0001-01-01T00:00:00, Unspecified.
    constexpr DateTime() = default;

    static constexpr DateTime minValue(DateTimeKind kind = DateTimeKind::Unspecified) { return DateTime(0, kind); }
    static constexpr DateTime maxValue(DateTimeKind kind = DateTimeKind::Unspecified) { return DateTime(kMaxTicks, kind); }

    // nullopt when ticks lie outside 0..kMaxTicks.
    static std::optional<DateTime> fromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // nullopt for a field out of range (month 13, 29 February of a common year, hour 24, ...).
    static std::optional<DateTime> fromCivil(const CivilTime& fields, DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    int64_t ticks() const { return ticks_; }
    DateTimeKind kind() const { return kind_; }
    DateTime withKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    CivilTime civil() const;
    DayOfWeek dayOfWeek() const;
    // Midnight of the same day, same kind.
    DateTime date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }
    // Ticks since midnight.
    int64_t timeOfDayTicks() const { return ticks_ % kTicksPerDay; }

    // Saturating; the kind is kept. A non-finite number of seconds leaves the value unchanged.
    DateTime addTicks(int64_t delta) const;
    DateTime addSeconds(double seconds) const;
    DateTime addMinutes(double minutes) const { return addSeconds(minutes * 60.0); }
    DateTime addHours(double hours) const { return addSeconds(hours * 3600.0); }

    // (this - earlier) in seconds, on the ticks alone: both values should be of one kind.
    double secondsSince(const DateTime& earlier) const;

    // Local conversion by an offset east of UTC, in minutes (the clock supplies it).
    // A value of the target kind is returned as it is; Unspecified counts as the other kind.
    DateTime toLocal(int offsetMinutes) const;
    DateTime toUtc(int offsetMinutes) const;

    // The round-trip text: "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for Utc, the offset
    // "+hh:mm"/"-hh:mm" for Local (the offset given, or the current clock's), nothing for
    // Unspecified.
    std::string toRoundTripString() const;
    std::string toRoundTripString(int localOffsetMinutes) const;

    // Reads the round-trip text back (the fraction may have 0 to 7 digits). "Z" gives Utc, no
    // suffix Unspecified, an offset gives Local converted to `localOffsetMinutes` so the same
    // instant is kept. Anything else, a field out of range, or a result outside the years
    // 1..9999, is refused: nullopt, and `error` (when given) says why.
    static std::optional<DateTime> parseRoundTrip(std::string_view text, int localOffsetMinutes,
                                                  std::string* error = nullptr);
    // As above with the current clock's offset.
    static std::optional<DateTime> parseRoundTrip(std::string_view text, std::string* error = nullptr);

    // Ordered by ticks, then kind; equal only when both match.
    auto operator<=>(const DateTime&) const = default;

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

std::string_view toString(DateTimeKind kind);

}  // namespace engine
