#include "formats/calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace wtr {
namespace {

DateKey key(int year, int month, int day) {
  return {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(day),
          static_cast<std::uint8_t>(month)};
}

// A real day is written as YYYY-MM-DD; anything else keeps its raw fields,
// so that a listing shows what the file holds.
TEST(Calendar, RealDaysAndRawFields) {
  struct Case {
    DateKey date;
    bool exists;
    std::string text;
  };
  const Case cases[] = {
      {key(1999, 12, 31), true, "1999-12-31"},
      {key(1, 1, 1), true, "0001-01-01"},
      {key(9999, 12, 31), true, "9999-12-31"},
      {key(1992, 2, 29), true, "1992-02-29"},
      {key(2000, 2, 29), true, "2000-02-29"},
      {key(1900, 2, 29), false, "1900/2/29"},
      {key(1991, 2, 29), false, "1991/2/29"},
      {key(1991, 4, 31), false, "1991/4/31"},
      {key(1991, 13, 1), false, "1991/13/1"},
      {key(1991, 0, 1), false, "1991/0/1"},
      {key(1991, 1, 0), false, "1991/1/0"},
      {key(0, 0, 0), false, "0/0/0"},
      {key(10000, 1, 1), false, "10000/1/1"},
      {key(-5, 1, 1), false, "-5/1/1"},
      {key(1991, 255, 255), false, "1991/255/255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(dateExists(c.date), c.exists);
    EXPECT_EQ(formatDate(c.date), c.text);
  }
}

}  // namespace
}  // namespace wtr
