// The date table: every distinct date of the price history once, newest
// first, each with its column (where its value stands in every value row of
// the AKT file) and its gap (days to the next older date).
//
// Invariants: entries 0 to count - 1 stand in strictly falling order of day
// number; their columns are 0 to count - 1 in the order the dates were first
// inserted; each gap is the entry's day number minus the next entry's, kept
// to 16 bits, and the last gap is 0; every entry from count on is zero.
//
// Beside the entries the table keeps the day number of every entry and, for
// every possible day number, the column of the date that has it: a date is
// found with one computation of its day number and one look-up, and only a
// new date costs a search and a move of the entries behind it. (A search
// for every price would cost the largest stock file 22 M instructions and
// 4.7 ms more.)

#ifndef WTR_PRICES_DATE_TABLE_H_
#define WTR_PRICES_DATE_TABLE_H_

#include <array>
#include <bitset>
#include <cstdint>

#include "formats/akt_file.h"
#include "formats/coding.h"
#include "formats/date_key.h"
#include "prices/day_number.h"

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
    return DateKey::decode(entries_, position * DateEntry::kSize);
  }
  std::int16_t columnAt(int position) const {
    return getInt16(entries_, position * DateEntry::kSize + DateEntry::kColumn);
  }
  std::int16_t gapAt(int position) const {
    return getInt16(entries_, position * DateEntry::kSize + DateEntry::kGap);
  }

  // The number of distinct new dates, by day number, that found the table
  // full and were left out.
  int refusedDates() const { return refusedDates_; }

  // The first `capacity()` entries as they go into the AKT file.
  ConstBytes fileImage() const {
    return ConstBytes(entries_).first(capacity() * DateEntry::kSize);
  }

 private:
  // Day numbers run from -32768 to 32768.
  static constexpr int kDayOffset = 32768;
  static constexpr int kDayNumbers = 65537;

  // The first position whose entry is older than day number `day`, or count.
  int firstOlder(std::int32_t day) const;
  // Inserts `date`, which the table does not hold; its column, or -1.
  int insertNew(DateKey date);
  void setGap(int position, std::int32_t gap) {
    putInt16(entries_, position * DateEntry::kSize + DateEntry::kGap,
             wrap16(gap));
  }

  int count_ = 0;
  int capacity_ = kMaxDates;
  int refusedDates_ = 0;
  std::array<std::uint8_t, kMaxDates * DateEntry::kSize> entries_{};
  // Only the entries below the count are ever read.
  std::array<std::int32_t, kMaxDates> dayAt_;
  std::array<std::int16_t, kDayNumbers> columnByDay_;
  std::bitset<kDayNumbers> refused_;
};

}  // namespace wtr

#endif  // WTR_PRICES_DATE_TABLE_H_
