#include "formats/day_number.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/date_keys.h"

namespace wtr {
namespace {

// A DateKey from year, month and day; the key stores the day first.
using testing::dateKey;

struct DayCase {
  int year;
  int month;
  int day;
  std::int32_t dayNumber;
};

TEST(DayNumber, MatchesTheCalendarIncludingItsWrapAndItsQuirks) {
  const DayCase cases[] = {
      {1990, 1, 1, 5952},
      {1990, 1, 2, 5953},
      {1991, 1, 1, 6317},
      {2000, 3, 1, 9664},
      {1992, 2, 28, 6740},
      {1992, 2, 29, 6741},
      {1992, 3, 1, 6742},
      {1991, 2, 28, 6375},
      // 29 February of a year not divisible by 4 lands on 1 March.
      {1991, 2, 29, 6376},
      {1991, 3, 1, 6376},
      // 1900 has a 29 February: there is no century rule.
      {1900, 2, 28, -26863},
      {1900, 2, 29, -26862},
      {1900, 3, 1, -26861},
      {1991, 1, 31, 6347},
      {1991, 2, 1, 6348},
      {1991, 1, 32, 6348},
      // The 16-bit sum wraps outside 29 December 1883 to 2 June 2063.
      {2063, 6, 2, 32767},
      {2063, 6, 3, -32768},
      {1883, 12, 28, 32767},
      {1883, 12, 29, -32768},
      {0, 0, 0, -35},
      // The leap day is added after widening: a 16-bit sum of 32767 in a
      // year divisible by 4 gives 32768.
      {88, 18, 110, 32767},
      {88, 18, 111, 32768},
      // Day and month bytes of 128 and more count as negative.
      {1990, 200, 1, 4205},
      {1990, 1, 200, 5895},
      {1990, 128, 128, 1872},
      {1992, 255, 255, 6618},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.year << "-" << c.month << "-" << c.day);
    EXPECT_EQ(dayNumber(dateKey(c.year, c.month, c.day)), c.dayNumber);
  }
}

TEST(DayNumber, DifferencesCountTheDaysBetweenDates) {
  const DateKey day = dateKey(1996, 2, 28);
  EXPECT_EQ(dayNumber(day) - dayNumber(day), 0);
  EXPECT_EQ(dayNumber(dateKey(1996, 2, 29)) - dayNumber(day), 1);
  EXPECT_EQ(dayNumber(dateKey(1996, 2, 27)) - dayNumber(day), -1);
  EXPECT_EQ(dayNumber(dateKey(1996, 3, 1)) - dayNumber(day), 2);
  EXPECT_EQ(dayNumber(dateKey(1990, 12, 31)) - dayNumber(dateKey(1991, 1, 1)),
            -1);
  EXPECT_EQ(dayNumber(dateKey(1991, 3, 1)) - dayNumber(dateKey(1991, 2, 28)),
            1);
}

}  // namespace
}  // namespace wtr
