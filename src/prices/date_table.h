// The date table: every distinct date of the price history once, newest
// first, each with its column (where its value stands in every value row of
// the AKT file) and its gap (days to the next older date).
//
// Invariants: entries 0 to count - 1 stand in strictly falling order of day
// number; their columns are 0 to count - 1 in the order the dates were first
// inserted; each gap is the entry's day number minus the next entry's, kept
// to 16 bits, and the last gap is 0; every entry from count on is zero.
//
// For every possible day number the table keeps the column of the date that
// has it: a date is found with one computation of its day number and one
// look-up (a search for every price would cost the largest stock file 22 M
// instructions and 4.7 ms more). A new date only takes the next column; the
// entries in their order are made when they are first asked for after an
// insertion, by one walk over the day numbers. (Entries kept in order at
// every insertion moved 24 MB on the largest stock file, whose blocks list
// their dates oldest first: 2.4 M instructions and about 3 ms.)

#ifndef WTR_PRICES_DATE_TABLE_H_
#define WTR_PRICES_DATE_TABLE_H_

#include <array>
#include <bitset>
#include <cstdint>

#include "formats/akt_file.h"
#include "formats/coding.h"
#include "formats/date_key.h"
#include "formats/day_number.h"

namespace wtr {

class DateTable {
 public:
  static constexpr int kMaxDates = wtr::kMaxDates;

  // An empty table with room for kMaxDates dates.
  DateTable();
  DateTable(const DateTable&) = delete;
  DateTable& operator=(const DateTable&) = delete;

  int count() const { return count_; }
  int capacity() const { return capacity_; }
  // Lowers the capacity; at most kMaxDates and never below the count.
  void setCapacity(int capacity);

  // The column of `date`, inserting it with the next column when it is new;
  // -1 when it is new and the table is full, which changes nothing but the
  // count of refused dates.
  int columnOf(DateKey date) {
    const int column = columnOfDay(dayNumber(date));
    return column >= 0 ? column : insertNew(date);
  }

  // The column of the date whose day number is `day`, or -1 when the table
  // holds no such date.
  int columnOfDay(std::int32_t day) const {
    return columnByDay_[day + kDayOffset];
  }

  DateKey dateAt(int position) const {
    return DateKey::decode(entries(), position * DateEntry::kSize);
  }
  std::int16_t columnAt(int position) const {
    return getInt16(entries(),
                    position * DateEntry::kSize + DateEntry::kColumn);
  }
  std::int16_t gapAt(int position) const {
    return getInt16(entries(), position * DateEntry::kSize + DateEntry::kGap);
  }

  // The number of distinct new dates, by day number, that found the table
  // full and were left out.
  int refusedDates() const { return refusedDates_; }

  // The first `capacity()` entries as they go into the AKT file.
  ConstBytes fileImage() const {
    return entries().first(capacity() * DateEntry::kSize);
  }

 private:
  // Day numbers run from -32768 to 32768.
  static constexpr int kDayOffset = 32768;
  static constexpr int kDayNumbers = 65537;

  // Inserts `date`, which the table does not hold; its column, or -1.
  int insertNew(DateKey date);
  // The entries in order, made anew when a date came in since they were
  // last asked for.
  ConstBytes entries() const {
    if (!ordered_) order();
    return entries_;
  }
  void order() const;

  int count_ = 0;
  int capacity_ = kMaxDates;
  int refusedDates_ = 0;
  // The lowest and the highest day number of a date in the table.
  std::int32_t lowestDay_ = kDayNumbers;
  std::int32_t highestDay_ = -kDayNumbers;
  // The date of every column. Only the columns below the count are read.
  std::array<DateKey, kMaxDates> dateOfColumn_;
  std::array<std::int16_t, kDayNumbers> columnByDay_;
  std::bitset<kDayNumbers> refused_;
  mutable std::array<std::uint8_t, kMaxDates * DateEntry::kSize> entries_{};
  mutable bool ordered_ = true;
};

}  // namespace wtr

#endif  // WTR_PRICES_DATE_TABLE_H_
