// The date table as the old program searched and filled it, step by step: a
// key day number that every comparison measures against, a binary search
// that computes the day number of every entry it probes, and an insertion
// that scans from the front. Slow, and kept only as the oracle that the
// converter's own table must agree with in every result, position, column
// and gap.

#ifndef WTR_TESTS_SUPPORT_REFERENCE_DATE_TABLE_H_
#define WTR_TESTS_SUPPORT_REFERENCE_DATE_TABLE_H_

#include <array>
#include <cstdint>

#include "formats/date_key.h"

namespace wtr::testing {

// The day number computed literally: every product, sum and difference kept
// to 16 bits one by one, divisions on the 16-bit values, the month term in
// double.
std::int32_t referenceDayNumber(const DateKey& date);

class ReferenceDateTable {
 public:
  static constexpr int kMaxDates = 2000;

  int count() const { return count_; }
  int capacity() const { return capacity_; }
  void setCapacity(int capacity) { capacity_ = capacity; }

  int findDate(const DateKey& date, int& position);
  int insertDate(const DateKey& date);

  DateKey dateAt(int position) const;
  int columnAt(int position) const;

  // The 2000 entries of 8 bytes as the converter keeps them.
  const std::array<std::uint8_t, kMaxDates * 8>& bytes() const {
    return entries_;
  }

 private:
  void setKeyDate(const DateKey& date);
  std::int32_t compareWithKey(const DateKey& date) const;

  std::int32_t keyDayNumber_ = 0;
  int count_ = 0;
  int capacity_ = kMaxDates;
  std::array<std::uint8_t, kMaxDates * 8> entries_{};
};

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_REFERENCE_DATE_TABLE_H_
