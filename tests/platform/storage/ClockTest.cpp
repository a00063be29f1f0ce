/*
 * Checks a clock moved by hand, the installing of a current clock for the whole program, and the
 * system clock. Offsets are minutes east of UTC.
 */
#include "platform/storage/Clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The result is dereferenced unchecked, so pass only real calendar dates.
DateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *DateTime::fromCivil(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

TEST(FakeClock, MovesOnlyWhenTold) {
    // 540 minutes is nine hours, so 23:30 UTC reads 08:30 on the next day and the date change is
    // covered too.
    FakeClock c(utc(2024, 6, 9, 23, 30), 540);
    EXPECT_EQ(c.utcNow(), utc(2024, 6, 9, 23, 30));
    EXPECT_EQ(c.localNow(), utc(2024, 6, 10, 8, 30).withKind(DateTimeKind::Local));

    c.advance(90.5);
    EXPECT_EQ(c.utcNow(), utc(2024, 6, 9, 23, 31, 30).addSeconds(0.5));
    c.advance(-90.5);
    EXPECT_EQ(c.utcNow(), utc(2024, 6, 9, 23, 30));

    c.setOffset(-300);
    EXPECT_EQ(c.localOffsetMinutes(), -300);
    EXPECT_EQ(c.localNow(), utc(2024, 6, 9, 18, 30).withKind(DateTimeKind::Local));

    // A local reading is taken at the clock's offset; an unspecified one as UTC.
    c.set(utc(2024, 1, 1, 7).withKind(DateTimeKind::Local));
    // At the offset of -300 set above, 07:00 local is 12:00 UTC.
    EXPECT_EQ(c.utcNow(), utc(2024, 1, 1, 12));
    c.set(utc(2024, 1, 1, 7).withKind(DateTimeKind::Unspecified));
    EXPECT_EQ(c.utcNow(), utc(2024, 1, 1, 7));

    c.set(DateTime::maxValue());
    // Moving past the last date stays at it instead of overflowing.
    c.advance(1);
    EXPECT_EQ(c.utcNow(), DateTime::maxValue(DateTimeKind::Utc));
}

TEST(Clock, CurrentClockIsInstalledAndRestored) {
    FakeClock fake(utc(2001, 2, 3), 60);
    setCurrentClock(&fake);
    EXPECT_EQ(&clock(), &fake);
    // Texts of local values take the current clock's offset.
    EXPECT_EQ(fake.localNow().toRoundTripString(), "2001-02-03T01:00:00.0000000+01:00");
    EXPECT_EQ(DateTime::parseRoundTrip("2001-02-03T00:00:00Z"), utc(2001, 2, 3));
    // Null brings back the system clock; this must happen before the local fake goes out of scope.
    setCurrentClock(nullptr);
    EXPECT_NE(dynamic_cast<SystemClock*>(&clock()), nullptr);
}

TEST(SystemClock, GivesUtcAndAZoneOffset) {
    SystemClock c;
    EXPECT_EQ(c.utcNow().kind(), DateTimeKind::Utc);
    EXPECT_EQ(c.localNow().kind(), DateTimeKind::Local);
    EXPECT_LE(std::abs(c.localOffsetMinutes()), DateTime::kMaxOffsetMinutes);
}

}  // namespace
}  // namespace engine
