// The one independent reference of the conversion: what converting an old
// stock file must give, worked out from the bytes of the old files by the
// offsets of the format tables, written out as numbers, and with the date
// table searched and filled step by step as the old program did. It shares
// no code with the converter but the DateKey type and the byte helpers, so
// the two check each other. Slow, and kept only as the oracle.

#ifndef WTR_TESTS_SUPPORT_REFERENCE_CONVERSION_H_
#define WTR_TESTS_SUPPORT_REFERENCE_CONVERSION_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/date_key.h"
#include "support/byte_image.h"

namespace wtr::testing {

// The day number computed literally: every product, sum and difference kept
// to 16 bits one by one, divisions on the 16-bit values, the month term in
// double.
std::int32_t referenceDayNumber(const DateKey& date);

// The date table with a key day number that every comparison measures
// against, a binary search that computes the day number of every entry it
// probes, and an insertion that scans from the front.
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

// What the converter must make of an old index.
enum class IndexVerdict { kAccepted, kShort, kWrongVersion, kDamaged };
IndexVerdict referenceIndexVerdict(const ByteVector& idx);

struct ReferenceConversion {
  // The whole new index, AKT file and depot file (none without holdings).
  ByteVector ndx;
  ByteVector akt;
  std::optional<ByteVector> dpt;

  int dateCount = 0;
  int dateCapacity = 0;
  int recordCount = 0;
  // valueCount of every slot from 0 to recordCount - 1.
  std::vector<int> valueCounts;

  // What the old files lack: stock records that the old index does not hold
  // whole, and prices in use that the old price file does not hold, with
  // the number of stocks that lack some.
  int missingRecords = 0;
  int missingPrices = 0;
  int stocksLackingPrices = 0;
};

// What converting the old index `idx` (which the converter accepts) and the
// old price file `wtr` with the base name `baseName` must give.
ReferenceConversion referenceConversion(const ByteVector& idx,
                                        const ByteVector& wtr,
                                        const std::string& baseName);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_REFERENCE_CONVERSION_H_
