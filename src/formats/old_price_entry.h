// An entry of the old price file <base>.WTR, 8 bytes:
//
//   0 year int16 | 2 month byte | 3 day byte | 4 price float
//
// The old price file has no header: block b of entriesPerBlock entries
// starts at byte b x entriesPerBlock x 8. Stock i owns the block of its
// blockNumber, of which the first priceCount entries are in use. The entry
// keeps the month before the day, the DateKey the day before the month.

#ifndef WTR_FORMATS_OLD_PRICE_ENTRY_H_
#define WTR_FORMATS_OLD_PRICE_ENTRY_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formats/coding.h"
#include "formats/date_key.h"
#include "formats/field_table.h"

namespace wtr {

struct OldPriceEntry {
  static constexpr std::size_t kSize = 8;
  static constexpr std::size_t kYear = 0;
  static constexpr std::size_t kMonth = 2;
  static constexpr std::size_t kDay = 3;
  static constexpr std::size_t kPrice = 4;

  // The date of the entry at `offset` of `b`: the two bytes change places.
  static DateKey dateAt(ConstBytes b, std::size_t offset) {
    return {getInt16(b, offset + kYear), b[offset + kDay], b[offset + kMonth]};
  }
  // The bits of the price of the entry at `offset` of `b`.
  static std::uint32_t priceAt(ConstBytes b, std::size_t offset) {
    return getUint32(b, offset + kPrice);
  }
};

// The byte offset of block `blockNumber` in the file.
constexpr std::int64_t oldBlockOffset(int blockNumber, int entriesPerBlock) {
  return std::int64_t{blockNumber} * entriesPerBlock * OldPriceEntry::kSize;
}

// The entries of a stock's block that are in use: its priceCount, but none
// for a count below 1 and never more than `available`, the entries the block
// holds (entriesPerBlock) or those that its read delivered.
constexpr int entriesInUse(int priceCount, int available) {
  return std::clamp(priceCount, 0, available);
}

const FieldTable& oldPriceEntryFields();

}  // namespace wtr

#endif  // WTR_FORMATS_OLD_PRICE_ENTRY_H_
