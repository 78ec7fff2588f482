/*
 * Checks the clock builders: the time, date and refresh bodies, the rejection of times and dates
 * that do not exist, the weekday count, and the daylight saving byte taken from the zone state or
 * from a user choice. ClockCommandString wraps a body into a full command string. DecodeSent reads
 * that string back to confirm that the decoder agrees.
 */
#include "builders/Time.h"

#include <gtest/gtest.h>

#include "builders/SentDecode.h"
#include "support/FakeHost.h"

namespace zelvo {
namespace {

TEST(TimeBuilder, WorkedExamplesAndBoundaries) {
  // Time body: 0D, 01, hour, minute, second and the daylight byte; 13:05:09 becomes 0D 05 09.
  EXPECT_EQ(TimeCommandBody(13, 5, 9, 0x00), "0D010D050900");
  EXPECT_EQ(TimeCommandBody(0, 0, 0, 0x01), "0D0100000001");
  EXPECT_EQ(TimeCommandBody(23, 59, 59, 0xFF), "0D01173B3BFF");
  // Date body: 0E, 02, the year as a word (2012 = 07DC), month, day and a weekday byte that counts
  // Monday as 0, so Sunday is 06.
  EXPECT_EQ(DateCommandBody(2012, 5, 6), "0E0207DC050606");   // Sunday
  EXPECT_EQ(DateCommandBody(2012, 5, 7), "0E0207DC050700");   // Monday
  EXPECT_EQ(DateCommandBody(2024, 2, 29), "0E0207E8021D03");  // a leap day, Thursday
  EXPECT_EQ(RefreshCommandBody(), "1103");
  // Times and dates that do not exist build nothing.
  for (auto [h, m, s] : {std::tuple{24, 0, 0}, {0, 60, 0}, {0, 0, 60}, {-1, 0, 0}})
    EXPECT_EQ(TimeCommandBody(h, m, s, 0), "") << h << ":" << m << ":" << s;
  // 29 February needs a leap year, months 0 and 13, day 0 and 31 April do not exist, and year
  // 70000 does not fit the word.
  for (auto [y, m, d] :
       {std::tuple{2023, 2, 29}, {2012, 13, 1}, {2012, 0, 1}, {2012, 4, 31}, {2012, 1, 0}, {70000, 1, 1}})
    EXPECT_EQ(DateCommandBody(y, m, d), "") << y << "-" << m << "-" << d;

  test::FakeHost host;
  // A refresh is wrapped as a backslash, 05, DF, 00 and its body; an empty body and the first
  // argument {true, "ABC"} both yield nothing, with one host message between the three calls.
  EXPECT_EQ(ClockCommandString({}, host, RefreshCommandBody()), "\\05DF001103");
  EXPECT_EQ(ClockCommandString({}, host, ""), "");
  EXPECT_EQ(ClockCommandString({true, "ABC"}, host, RefreshCommandBody()), "");
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST(TimeBuilder, WeekdaysCountFromMonday) {
  const char* names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  test::FakeHost host;
  for (int day = 7; day <= 13; ++day) {  // 7 May 2012 was a Monday
    const int wd = ClockWeekday(2012, 5, day);
    EXPECT_EQ(wd, day - 7);
    EXPECT_EQ(test::DecodeSent(ClockCommandString({}, host, DateCommandBody(2012, 5, day))),
              std::string("Clocks: Date: ") + names[wd] + " " + std::to_string(day) + "/5/2012");
  }
  // 1 January 2000 gives 5, Saturday, with Monday counted as 0.
  EXPECT_EQ(ClockWeekday(2000, 1, 1), 5);  // Saturday
}

TEST(TimeBuilder, DaylightByteFromTheZone) {
  // Standard time, whatever the zone's offset from UTC.
  EXPECT_EQ(DaylightSavingByte(TimeZoneStateFromOffsets(false, 3600, 3600)), 0x00);
  EXPECT_EQ(DaylightSavingByte(TimeZoneStateFromOffsets(false, -5 * 3600, -5 * 3600)), 0x00);
  // Daylight time with a one-hour shift: the bias of the period is -60.
  const TimeZoneState summer = TimeZoneStateFromOffsets(true, 7200, 3600);
  EXPECT_TRUE(summer.Known);
  EXPECT_EQ(summer.BiasMinutes, -60);
  EXPECT_EQ(DaylightSavingByte(summer), 0x01);
  EXPECT_EQ(DaylightSavingByte(TimeZoneStateFromOffsets(true, 11 * 3600, 10 * 3600)), 0x01);
  // A half-hour shift is less than a whole hour.
  EXPECT_EQ(DaylightSavingByte(TimeZoneStateFromOffsets(true, 11 * 3600, 10 * 3600 + 1800)), 0x00);
  // No zone information at all.
  EXPECT_EQ(DaylightSavingByte(TimeZoneState{}), 0xFF);

  // The user's own choice maps straight to 00, 01 or FF.
  EXPECT_EQ(DaylightChoiceByte(kDaylightNone), 0x00);
  EXPECT_EQ(DaylightChoiceByte(kDaylightOneHour), 0x01);
  EXPECT_EQ(DaylightChoiceByte(kDaylightChoiceUnknown), 0xFF);
}

TEST(TimeBuilder, TimesDecodeBack) {
  test::FakeHost host;
  EXPECT_EQ(test::DecodeSent(ClockCommandString({}, host, TimeCommandBody(13, 5, 9, 0))),
            "Clocks: Time: 13:05:09 Daylight Savings Offset: 0 hour(s)");
  EXPECT_EQ(test::DecodeSent(ClockCommandString({}, host, TimeCommandBody(23, 59, 0, 1))),
            "Clocks: Time: 23:59:00 Daylight Savings Offset: 1 hour(s)");
  EXPECT_EQ(test::DecodeSent(ClockCommandString({}, host, TimeCommandBody(0, 0, 1, 0xFF))),
            "Clocks: Time: 00:00:01 Daylight Savings Offset: Unknown");
  EXPECT_EQ(test::DecodeSent(ClockCommandString({}, host, RefreshCommandBody())), "Clocks: Request Refresh");
}

}  // namespace
}  // namespace zelvo
