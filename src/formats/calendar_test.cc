#include "formats/calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/date_keys.h"

namespace wtr {
namespace {

using testing::dateKey;

// A real day is written as YYYY-MM-DD; anything else keeps its raw fields,
// so that a listing shows what the file holds.
TEST(Calendar, RealDaysAndRawFields) {
  struct Case {
    DateKey date;
    bool exists;
    std::string text;
  };
  const Case cases[] = {
      {dateKey(1999, 12, 31), true, "1999-12-31"},
      {dateKey(1, 1, 1), true, "0001-01-01"},
      {dateKey(9999, 12, 31), true, "9999-12-31"},
      {dateKey(1992, 2, 29), true, "1992-02-29"},
      {dateKey(2000, 2, 29), true, "2000-02-29"},
      {dateKey(1900, 2, 29), false, "1900/2/29"},
      {dateKey(1991, 2, 29), false, "1991/2/29"},
      {dateKey(1991, 4, 31), false, "1991/4/31"},
      {dateKey(1991, 13, 1), false, "1991/13/1"},
      {dateKey(1991, 0, 1), false, "1991/0/1"},
      {dateKey(1991, 1, 0), false, "1991/1/0"},
      {dateKey(0, 0, 0), false, "0/0/0"},
      {dateKey(10000, 1, 1), false, "10000/1/1"},
      {dateKey(-5, 1, 1), false, "-5/1/1"},
      {dateKey(1991, 255, 255), false, "1991/255/255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(dateExists(c.date), c.exists);
    EXPECT_EQ(formatDate(c.date), c.text);
  }
}

}  // namespace
}  // namespace wtr
