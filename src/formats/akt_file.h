// The AKT file <base>.AKT, the converted price history. It has no header of
// its own; its capacity and date count stand in the new index header.
//
//   0 date table: capacity DateEntry records (date_key.h), newest date
//     first; entries from the date count on are zero
//   | capacity x 8 + r x capacity x 4: value row r, capacity floats
//
// Float k of a row holds the value of the date whose column is k, 0.0 where
// the record has none. A record's row is its `row` field. Rows that no
// record has lie in the file as zeros where a higher row is written; the
// file ends with the highest row written.

#ifndef WTR_FORMATS_AKT_FILE_H_
#define WTR_FORMATS_AKT_FILE_H_

#include <cstdint>

#include "formats/date_key.h"

namespace wtr {

// The most dates of the date table, and the room in every row.
inline constexpr int kMaxDates = 2000;

// The capacities a date table can have: 500 below 400 dates, 1000 below
// 800, 2000 otherwise.
constexpr int capacityFor(int dateCount) {
  if (dateCount < 400) return 500;
  if (dateCount < 800) return 1000;
  return kMaxDates;
}
constexpr bool isDateCapacity(int capacity) {
  return capacity == 500 || capacity == 1000 || capacity == kMaxDates;
}

// True when the float with the bits `bits` marks no value: 0.0, or -0.0,
// which compares equal to it.
constexpr bool isNoValue(std::uint32_t bits) {
  return (bits & 0x7FFFFFFF) == 0;
}

constexpr std::int64_t aktDateTableSize(int capacity) {
  return std::int64_t{capacity} * DateEntry::kSize;
}
constexpr std::int64_t aktRowSize(int capacity) {
  return std::int64_t{capacity} * 4;
}
constexpr std::int64_t aktRowOffset(int capacity, int row) {
  return aktDateTableSize(capacity) + std::int64_t{row} * aktRowSize(capacity);
}

}  // namespace wtr

#endif  // WTR_FORMATS_AKT_FILE_H_
