/*
 * Pins down a date-time value that counts 100-nanosecond ticks from midnight on 0001-01-01 and
 * carries a kind: UTC, local or unspecified. The tests go from civil fields to ticks and back,
 * then through arithmetic, offset conversion and the round-trip text form. Two limits run through
 * them: creating or parsing a value outside years 1 to 9999 is refused, while arithmetic and
 * offset conversion stop at the nearest end.
 */
#include "platform/storage/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr DateTimeKind kUtc = DateTimeKind::Utc;
constexpr DateTimeKind kLocal = DateTimeKind::Local;
constexpr DateTimeKind kNone = DateTimeKind::Unspecified;

// Builds a value from fields known to be valid. A wrong date fails the test here with its fields
// printed, and the default value returned lets the calling test carry on without reading an empty
// optional.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, DateTimeKind kind = kNone) {
    auto v = DateTime::fromCivil(y, mo, d, h, mi, s, kind);
    EXPECT_TRUE(v.has_value()) << y << "-" << mo << "-" << d;
    return v.value_or(DateTime());
}

TEST(DateTime, CalendarFieldsRoundTripThroughTicks) {
    struct Case {
        CivilTime fields;
        int64_t ticks;  // -1: not checked against a known value
    };
    // The known ticks can be worked out by hand: 2000-01-01 is 730,119 days after the start, times
    // 864,000,000,000 ticks a day. The row for 29 February adds 59 days and 45,296 seconds to
    // that.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{9999, 12, 31, 23, 59, 59, 9'999'999}, DateTime::kMaxTicks},
        {{1970, 1, 1, 0, 0, 0, 0}, DateTime::kUnixEpochTicks},
        {{2000, 1, 1, 0, 0, 0, 0}, 630'822'816'000'000'000},
        {{2000, 2, 29, 12, 34, 56, 0}, 630'874'244'960'000'000},
        {{1600, 2, 29, 23, 59, 59, 1}, -1},
        {{1, 12, 31, 12, 0, 0, 5'000'000}, -1},
        {{2024, 3, 1, 0, 0, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.year);
        const auto v = DateTime::fromCivil(c.fields, kUtc);
        // This has to be an ASSERT, since the lines below dereference v.
        ASSERT_TRUE(v.has_value());
        if (c.ticks >= 0) {
            EXPECT_EQ(v->ticks(), c.ticks);
        }
        EXPECT_EQ(v->civil(), c.fields);
        EXPECT_EQ(v->kind(), kUtc);
        EXPECT_EQ(DateTime::fromTicks(v->ticks(), kUtc), v);
    }
}

TEST(DateTime, FieldsOutOfRangeAreRefused) {
    // Each row breaks one field. 2023 is not divisible by 4, and 1900 is divisible by 100 but not
    // by 400, so neither has a 29 February, while 1600 and 2000 do. Second 60 is refused too, so
    // leap seconds cannot be stored.
    const CivilTime bad[] = {
        {0, 1, 1, 0, 0, 0, 0},      {10000, 1, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},  {2024, 13, 1, 0, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0, 0},   {2024, 1, 32, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, -1, 0, 0, 0},  {2024, 1, 1, 0, 0, 0, 10'000'000},                   {2024, 1, 1, 0, 0, 0, -1},
    };
    for (const CivilTime& f : bad) {
        EXPECT_FALSE(DateTime::fromCivil(f).has_value())
            << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":" << f.second;
    }
    // The tick range includes both ends: 0 and kMaxTicks are accepted above, and one step beyond
    // either is refused.
    EXPECT_FALSE(DateTime::fromTicks(-1).has_value());
    EXPECT_FALSE(DateTime::fromTicks(DateTime::kMaxTicks + 1).has_value());
}

TEST(DateTime, DayOfWeekAndDatePart) {
    struct Case {
        DateTime value;
        DayOfWeek day;
    };
    // Day zero is a Monday, so the weekday follows from the day count modulo 7: 730,119 leaves 5
    // for 2000-01-01, and Monday plus 5 is Saturday.
    const Case cases[] = {
        {at(1, 1, 1), DayOfWeek::Monday},        {at(1600, 2, 29), DayOfWeek::Tuesday},
        {at(1970, 1, 1), DayOfWeek::Thursday},   {at(2000, 1, 1, 23, 59, 59), DayOfWeek::Saturday},
        {at(2024, 6, 9), DayOfWeek::Sunday},     {DateTime::maxValue(), DayOfWeek::Friday},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.dayOfWeek(), c.day) << c.value.toRoundTripString(0);

    // The 7 extra ticks show that date() also drops what lies below a second, and that
    // timeOfDayTicks() keeps it: 47,655 seconds give 476,550,000,007 ticks.
    const DateTime v = at(2024, 6, 9, 13, 14, 15, kLocal).addTicks(7);
    EXPECT_EQ(v.date(), at(2024, 6, 9, 0, 0, 0, kLocal));
    EXPECT_EQ(v.timeOfDayTicks(), (13 * 3600 + 14 * 60 + 15) * DateTime::kTicksPerSecond + 7);
    EXPECT_EQ(DateTime::maxValue().date(), at(9999, 12, 31));
}

TEST(DateTime, ArithmeticCrossesDaysAndSaturatesAtTheEnds) {
    EXPECT_EQ(at(2024, 2, 28, 23, 0, 0).addHours(1), at(2024, 2, 29));
    EXPECT_EQ(at(2023, 12, 31, 23, 59, 59).addSeconds(1), at(2024, 1, 1));
    EXPECT_EQ(at(2024, 3, 1).addMinutes(-1), at(2024, 2, 29, 23, 59, 0));
    EXPECT_EQ(DateTime().addHours(25), at(1, 1, 2, 1));
    EXPECT_EQ(DateTime().addSeconds(0.5).ticks(), DateTime::kTicksPerSecond / 2);

    // From here on results would leave the range, and they must stop at the nearest end instead of
    // wrapping or failing.
    EXPECT_EQ(DateTime().addSeconds(-1), DateTime::minValue());
    EXPECT_EQ(DateTime().addTicks(std::numeric_limits<int64_t>::min()), DateTime::minValue());
    EXPECT_EQ(DateTime::maxValue().addTicks(1), DateTime::maxValue());
    EXPECT_EQ(DateTime().addTicks(std::numeric_limits<int64_t>::max()), DateTime::maxValue());
    // This many seconds does not fit in int64_t, and casting such a double is undefined behaviour,
    // so the limit has to be applied before the cast.
    EXPECT_EQ(DateTime().addSeconds(1e300), DateTime::maxValue());
    // NaN compares false with everything and slips through plain range checks, so it needs its own
    // case: the value stays unchanged.
    EXPECT_EQ(at(2024, 1, 1).addSeconds(std::nan("")), at(2024, 1, 1));
    EXPECT_EQ(at(2024, 1, 1, 0, 0, 0, kUtc).addSeconds(3).kind(), kUtc);

    EXPECT_DOUBLE_EQ(at(2024, 1, 2).secondsSince(at(2024, 1, 1)), 86400.0);
    // The result is signed: the argument is 5 ticks later, and 5 times 100 ns is 5e-7 seconds.
    EXPECT_DOUBLE_EQ(at(2024, 1, 1).secondsSince(at(2024, 1, 1).addTicks(5)), -5e-7);
    EXPECT_DOUBLE_EQ(DateTime::maxValue().secondsSince(DateTime()), static_cast<double>(DateTime::kMaxTicks) / 1e7);
}

TEST(DateTime, LocalConversionByOffset) {
    const DateTime utc = at(2024, 1, 1, 20, 30, 0, kUtc);
    // Offsets are minutes east of UTC. 20:30 plus 540 minutes is 05:30 the next day, and minus 330
    // minutes it is 15:00 the same day.
    EXPECT_EQ(utc.toLocal(540), at(2024, 1, 2, 5, 30, 0, kLocal));
    EXPECT_EQ(utc.toLocal(-330), at(2024, 1, 1, 15, 0, 0, kLocal));
    EXPECT_EQ(utc.toLocal(540).toUtc(540), utc);
    EXPECT_EQ(utc.toUtc(540), utc);  // already UTC
    const DateTime local = at(2024, 1, 1, 0, 0, 0, kLocal);
    // A value that is already local is returned as it is, so converting twice does not shift it
    // twice.
    EXPECT_EQ(local.toLocal(60), local);
    EXPECT_EQ(at(2024, 1, 1).toUtc(60), at(2023, 12, 31, 23, 0, 0, kUtc));  // Unspecified counts as local
    // The shifted time would fall before year 1, so it stays at the minimum, but the kind still
    // changes to local. The next line does the same at the upper end.
    EXPECT_EQ(DateTime::minValue(kUtc).toLocal(-60), DateTime::minValue(kLocal));
    EXPECT_EQ(DateTime::maxValue(kLocal).toUtc(-60), DateTime::maxValue(kUtc));
}

TEST(DateTime, RoundTripTextKeepsTheKind) {
    struct Case {
        DateTime value;
        int offset;
        const char* text;
    };
    // The kind decides the suffix: none for unspecified, Z for UTC whatever offset is passed, and
    // the signed offset for local, so -330 gives -05:30. A local value at offset 0 still writes
    // +00:00, which keeps it apart from UTC.
    const Case cases[] = {
        {DateTime::minValue(), 0, "0001-01-01T00:00:00.0000000"},
        {DateTime::minValue(kUtc), 0, "0001-01-01T00:00:00.0000000Z"},
        {DateTime::maxValue(kUtc), 0, "9999-12-31T23:59:59.9999999Z"},
        {at(2024, 6, 9, 7, 8, 9, kUtc).addTicks(1234567), 540, "2024-06-09T07:08:09.1234567Z"},
        {at(2024, 6, 9, 7, 8, 9, kLocal), 540, "2024-06-09T07:08:09.0000000+09:00"},
        {at(2024, 6, 9, 7, 8, 9, kLocal), -330, "2024-06-09T07:08:09.0000000-05:30"},
        {at(2024, 6, 9, 7, 8, 9, kLocal), 0, "2024-06-09T07:08:09.0000000+00:00"},
        {DateTime::maxValue(kLocal), 60, "9999-12-31T23:59:59.9999999+01:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.toRoundTripString(c.offset), c.text);
        std::string error;
        const auto back = DateTime::parseRoundTrip(c.text, c.offset, &error);
        ASSERT_TRUE(back.has_value()) << error;
        // Ticks and kind are compared separately, so a kind lost on the way through the text shows
        // up by itself.
        EXPECT_EQ(back->ticks(), c.value.ticks());
        EXPECT_EQ(back->kind(), c.value.kind());
    }
}

TEST(DateTime, ParsingKeepsTheInstantOfAnotherOffset) {
    // Written in a +09:00 zone, read back in a UTC zone: the same instant on this wall clock.
    EXPECT_EQ(DateTime::parseRoundTrip("2024-01-01T09:00:00.0000000+09:00", 0), at(2024, 1, 1, 0, 0, 0, kLocal));
    // Midnight at -01:00 is 01:00 UTC, which a clock 60 minutes ahead shows as 02:00.
    EXPECT_EQ(DateTime::parseRoundTrip("2024-01-01T00:00:00-01:00", 60), at(2024, 1, 1, 2, 0, 0, kLocal));
    // ISO forms with fewer fraction digits read too.
    EXPECT_EQ(DateTime::parseRoundTrip("2024-01-01T00:00:00Z", 0), at(2024, 1, 1, 0, 0, 0, kUtc));
    // Fraction digits count from the left: .5 is half a second, or 5,000,000 ticks, not 5 ticks.
    EXPECT_EQ(DateTime::parseRoundTrip("2024-01-01T00:00:00.5", 0), at(2024, 1, 1).addSeconds(0.5));
}

TEST(DateTime, BadTextsAreRefusedWithAReason) {
    // These are near misses of the accepted form: missing digits, a wrong separator or letter
    // case, stray spaces, eight fraction digits, malformed offsets. The last two have valid fields
    // but name an instant outside the range once the offset is taken off.
    const char* bad[] = {
        "",
        "2024-01-01",
        "2024-1-01T00:00:00",
        "2024-01-01 00:00:00",
        "2024-01-01t00:00:00",
        " 2024-01-01T00:00:00",
        "2024-01-01T00:00:00 ",
        "2024-01-01T00:00:00.",
        "2024-01-01T00:00:00.12345678",
        "2024-01-01T00:00:00.12a",
        "2024-02-30T00:00:00",
        "2023-02-29T00:00:00",
        "0000-12-31T00:00:00",
        "2024-01-01T24:00:00",
        "2024-01-01T00:00:60",
        "2024-01-01T00:00:00z",
        "2024-01-01T00:00:00ZZ",
        "2024-01-01T00:00:00+0900",
        "2024-01-01T00:00:00+09",
        "2024-01-01T00:00:00+15:00",
        "2024-01-01T00:00:00+09:60",
        "+2024-01-01T00:00:00",
        "2024-01-01T00:00:00.0000000+09:00:00",
        "0001-01-01T00:00:00.0000000+01:00",   // before year 1 on a UTC wall clock
        "9999-12-31T23:59:59.9999999-01:00",   // after year 9999 on a UTC wall clock
    };
    for (const char* text : bad) {
        // A fresh string for each text, so a reason left by an earlier one cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(DateTime::parseRoundTrip(text, 0, &error).has_value()) << '"' << text << '"';
        EXPECT_FALSE(error.empty()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace engine
