#include "prices/date_table.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "formats/day_number.h"
#include "support/byte_image.h"
#include "support/date_keys.h"

namespace wtr {
namespace {

using testing::ByteImage;
using testing::ByteVector;

using testing::dateKey;

// An entry of the table as year, month, day, column, gap.
using Entry = std::array<int, 5>;

class DateTableTest : public ::testing::Test {
 protected:
  void SetUp() override { table.setCapacity(2000); }

  // The entries in use, entry 0 first.
  std::vector<Entry> entries() const {
    std::vector<Entry> result;
    for (int p = 0; p < table.count(); ++p) {
      const DateKey date = table.dateAt(p);
      result.push_back(
          {date.year, date.month, date.day, table.columnAt(p), table.gapAt(p)});
    }
    return result;
  }

  // Where `date` stands in `t`, found by the product's look-up by day
  // number; -1 when `t` holds no date of that day number.
  static int positionOf(const DateTable& t, DateKey date) {
    const int column = t.columnOfDay(dayNumber(date));
    for (int p = 0; column >= 0 && p < t.count(); ++p) {
      if (t.columnAt(p) == column) return p;
    }
    return -1;
  }

  // Enters `date` as storing a price does, and tells where it stands then;
  // -1 when it is new and the table is full.
  static int enter(DateTable& t, DateKey date) {
    return t.columnOf(date) < 0 ? -1 : positionOf(t, date);
  }

  DateTable table;
};

struct InsertStep {
  DateKey date;
  int found;
  int foundAt;
  int inserted;
  std::vector<Entry> after;
};

TEST_F(DateTableTest, InsertsJanuaryDaysNewestFirstWithColumnsAndGaps) {
  table.setCapacity(6);
  const std::vector<InsertStep> steps = {
      {dateKey(1990, 1, 3), 0, 0, 0, {{1990, 1, 3, 0, 0}}},
      {dateKey(1990, 1, 5), 0, 0, 0, {{1990, 1, 5, 1, 2}, {1990, 1, 3, 0, 0}}},
      {dateKey(1990, 1, 4),
       0,
       1,
       1,
       {{1990, 1, 5, 1, 1}, {1990, 1, 4, 2, 1}, {1990, 1, 3, 0, 0}}},
      {dateKey(1990, 1, 2),
       -1,
       2,
       3,
       {{1990, 1, 5, 1, 1},
        {1990, 1, 4, 2, 1},
        {1990, 1, 3, 0, 1},
        {1990, 1, 2, 3, 0}}},
      {dateKey(1990, 1, 4),
       1,
       1,
       1,
       {{1990, 1, 5, 1, 1},
        {1990, 1, 4, 2, 1},
        {1990, 1, 3, 0, 1},
        {1990, 1, 2, 3, 0}}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "step " << i + 1);
    const InsertStep& step = steps[i];
    EXPECT_EQ(positionOf(table, step.date),
              step.found == 1 ? step.foundAt : -1);
    EXPECT_EQ(enter(table, step.date), step.inserted);
    EXPECT_EQ(entries(), step.after);
    EXPECT_EQ(table.count(), static_cast<int>(step.after.size()));
  }

  // The AKT image: capacity entries of 8 bytes, unused ones zero.
  ByteImage image(48);
  image.i16(0, 1990).u8(2, 5).u8(3, 1).i16(4, 1).i16(6, 1);
  image.i16(8, 1990).u8(10, 4).u8(11, 1).i16(12, 2).i16(14, 1);
  image.i16(16, 1990).u8(18, 3).u8(19, 1).i16(20, 0).i16(22, 1);
  image.i16(24, 1990).u8(26, 2).u8(27, 1).i16(28, 3).i16(30, 0);
  const ConstBytes file = table.fileImage();
  EXPECT_EQ(ByteVector(file.begin(), file.end()), image.bytes());
}

TEST_F(DateTableTest, PutsAnOlderDateBehindTheOnlyEntry) {
  enter(table, dateKey(1991, 1, 1));
  EXPECT_EQ(positionOf(table, dateKey(1990, 1, 1)), -1);
  EXPECT_EQ(enter(table, dateKey(1990, 1, 1)), 1);
  EXPECT_EQ(entries(),
            (std::vector<Entry>{{1991, 1, 1, 0, 365}, {1990, 1, 1, 1, 0}}));
}

TEST_F(DateTableTest, TakesTwoKeysOfOneDayNumberAsOneDateAndKeepsTheFirst) {
  enter(table, dateKey(1991, 1, 1));
  enter(table, dateKey(1991, 2, 29));
  enter(table, dateKey(1992, 1, 1));
  const std::vector<Entry> held = {
      {1992, 1, 1, 2, 306}, {1991, 2, 29, 1, 59}, {1991, 1, 1, 0, 0}};
  ASSERT_EQ(entries(), held);

  EXPECT_EQ(positionOf(table, dateKey(1991, 3, 1)), 1);
  EXPECT_EQ(enter(table, dateKey(1991, 3, 1)), 1);
  EXPECT_EQ(entries(), held);

  DateTable single;
  single.setCapacity(2000);
  enter(single, dateKey(1991, 3, 1));
  EXPECT_EQ(positionOf(single, dateKey(1991, 2, 29)), 0);
  EXPECT_EQ(enter(single, dateKey(1991, 2, 29)), 0);
  EXPECT_EQ(single.count(), 1);
  EXPECT_EQ(single.dateAt(0), dateKey(1991, 3, 1));
}

TEST_F(DateTableTest, FindsEveryHeldDateAndNoOther) {
  // n dates two days apart, 1 January 1990 + 2k for k = 0 to n - 1, inserted
  // in a scrambled order; entry p then holds k = n - 1 - p. Every day from
  // the one before the oldest to the one after the newest is looked up.
  for (int n = 1; n <= 9; ++n) {
    DateTable dates;
    dates.setCapacity(2000);
    // The even k oldest first, then the odd k newest first.
    for (int k = 0; k < n; k += 2) dates.columnOf(dateKey(1990, 1, 1 + 2 * k));
    for (int k = n % 2 == 0 ? n - 1 : n - 2; k > 0; k -= 2) {
      dates.columnOf(dateKey(1990, 1, 1 + 2 * k));
    }
    ASSERT_EQ(dates.count(), n);
    for (int j = -1; j <= 2 * n - 1; ++j) {
      SCOPED_TRACE(::testing::Message() << n << " dates, day " << j);
      // Older or newer than every entry, or between two, it is not held.
      const int expectedPosition = j >= 0 && j % 2 == 0 ? n - 1 - j / 2 : -1;
      const DateKey date =
          j < 0 ? dateKey(1989, 12, 31) : dateKey(1990, 1, 1 + j);
      EXPECT_EQ(positionOf(dates, date), expectedPosition);
    }
  }
}

TEST_F(DateTableTest, KeepsItsOrderColumnsAndGapsForAnyInsertionOrder) {
  // 30 dates with uneven spacing, inserted in a scrambled order, twice.
  std::vector<DateKey> dates;
  for (int i = 0; i < 30; ++i) {
    dates.push_back(dateKey(1980 + i % 7 * 3, 1 + i * 7 % 12, 1 + i * 11 % 28));
  }
  std::vector<int> columnOf(dates.size());
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < dates.size(); ++i) {
      const int p = enter(table, dates[i]);
      ASSERT_GE(p, 0);
      EXPECT_EQ(table.dateAt(p), dates[i]);
      if (round == 0) columnOf[i] = table.columnAt(p);
      EXPECT_EQ(table.columnAt(p), columnOf[i]);
    }
  }
  // Dates 0 to 29 are distinct: (year, month) pairs repeat only after 84.
  ASSERT_EQ(table.count(), 30);
  for (std::size_t i = 0; i < dates.size(); ++i) {
    EXPECT_EQ(columnOf[i], static_cast<int>(i));
  }
  EXPECT_EQ(table.dateAt(0), dateKey(1998, 10, 18));
  EXPECT_EQ(table.dateAt(29), dateKey(1980, 1, 1));
  for (int p = 0; p + 1 < 30; ++p) {
    const std::int32_t days =
        dayNumber(table.dateAt(p)) - dayNumber(table.dateAt(p + 1));
    EXPECT_GT(days, 0) << p;
    EXPECT_EQ(table.gapAt(p), days) << p;
  }
  EXPECT_EQ(table.gapAt(29), 0);
}

TEST_F(DateTableTest, KeepsGapsToSixteenBitsAcrossTheWrap) {
  // 29 December 1883 has -32768 and 2 June 2063 32767: the wrapped numbers
  // order them, and their difference of 65535 is stored as -1.
  EXPECT_EQ(enter(table, dateKey(1883, 12, 29)), 0);
  EXPECT_EQ(enter(table, dateKey(2063, 6, 2)), 0);
  EXPECT_EQ(entries(),
            (std::vector<Entry>{{2063, 6, 2, 1, -1}, {1883, 12, 29, 0, 0}}));
  // 1 January 1990 (5952) goes between: 32767 - 5952 = 26815, and
  // 5952 + 32768 = 38720, which is -26816 in 16 bits.
  EXPECT_EQ(positionOf(table, dateKey(1990, 1, 1)), -1);
  EXPECT_EQ(enter(table, dateKey(1990, 1, 1)), 1);
  EXPECT_EQ(entries(), (std::vector<Entry>{{2063, 6, 2, 1, 26815},
                                           {1990, 1, 1, 2, -26816},
                                           {1883, 12, 29, 0, 0}}));

  // 3 June 2063 (-32768) counts as older than 2 June 2063 (32767).
  DateTable dates;
  dates.setCapacity(2000);
  dates.columnOf(dateKey(2063, 6, 2));
  EXPECT_EQ(positionOf(dates, dateKey(2063, 6, 3)), -1);
  EXPECT_EQ(enter(dates, dateKey(2063, 6, 3)), 1);
  EXPECT_EQ(dates.gapAt(0), -1);
  EXPECT_EQ(dates.gapAt(1), 0);
  EXPECT_EQ(dates.columnAt(1), 1);
}

TEST_F(DateTableTest, AFullTableFindsWhatItHoldsAndRefusesNewDates) {
  table.setCapacity(3);
  enter(table, dateKey(1990, 1, 3));
  enter(table, dateKey(1990, 1, 5));
  enter(table, dateKey(1990, 1, 1));
  const std::vector<Entry> full = {
      {1990, 1, 5, 1, 2}, {1990, 1, 3, 0, 2}, {1990, 1, 1, 2, 0}};
  ASSERT_EQ(entries(), full);

  EXPECT_EQ(positionOf(table, dateKey(1990, 1, 1)), 2);
  EXPECT_EQ(enter(table, dateKey(1990, 1, 3)), 1);
  EXPECT_EQ(enter(table, dateKey(1990, 1, 5)), 0);

  for (const DateKey& date : {dateKey(1990, 1, 7), dateKey(1990, 1, 4),
                              dateKey(1990, 1, 2), dateKey(1989, 1, 1)}) {
    SCOPED_TRACE(::testing::Message()
                 << date.day << "." << int{date.month} << "." << date.year);
    EXPECT_EQ(enter(table, date), -1);
    EXPECT_EQ(entries(), full);
    EXPECT_EQ(table.count(), 3);
  }
}

// Day 1 to 28 of every month from 1900 on, so that every date exists: date
// k + 1 is later than date k.
DateKey dateNumber(int k) {
  return dateKey(1900 + k / (12 * 28), 1 + k / 28 % 12, 1 + k % 28);
}

TEST_F(DateTableTest, HoldsTwoThousandDatesAndNoMore) {
  // Oldest first.
  auto date = dateNumber;
  for (int k = 0; k < 2000; ++k) ASSERT_EQ(enter(table, date(k)), 0);
  EXPECT_EQ(table.count(), 2000);
  EXPECT_EQ(enter(table, date(2000)), -1);
  EXPECT_EQ(enter(table, dateKey(1899, 12, 31)), -1);
  EXPECT_EQ(table.count(), 2000);

  EXPECT_EQ(positionOf(table, date(1999)), 0);
  EXPECT_EQ(positionOf(table, date(1000)), 999);
  EXPECT_EQ(positionOf(table, date(0)), 1999);
  EXPECT_EQ(table.columnAt(1999), 0);
  EXPECT_EQ(table.columnAt(0), 1999);

  // All 2000 entries go into the AKT file.
  const ConstBytes file = table.fileImage();
  ASSERT_EQ(file.size(), 16000u);
  EXPECT_EQ(file[15992], 1900 % 256);  // year of the oldest date, low byte
  EXPECT_EQ(file[15994], 1);           // its day
  EXPECT_EQ(file[15995], 1);           // its month
}

// Newest first: every date goes to the end, the last one into the last free
// entry, with nothing behind it to move.
TEST_F(DateTableTest, FillsTheLastEntryWithADateOlderThanAll) {
  for (int k = 1999; k >= 0; --k) {
    ASSERT_EQ(enter(table, dateNumber(k)), 1999 - k);
  }
  EXPECT_EQ(table.count(), 2000);
  EXPECT_EQ(enter(table, dateKey(1899, 12, 31)), -1);
  const std::vector<Entry> all = entries();
  EXPECT_EQ(all[1998], (Entry{1900, 1, 2, 1998, 1}));
  EXPECT_EQ(all[1999], (Entry{1900, 1, 1, 1999, 0}));
}

}  // namespace
}  // namespace wtr
