// The state of the price history conversion for one run: the date table,
// the value row in memory, the block buffer of the old price file, and the
// two open price files.

#ifndef WTR_PRICES_PRICE_HISTORY_H_
#define WTR_PRICES_PRICE_HISTORY_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "formats/ndx_header.h"
#include "platform/file_system.h"
#include "prices/date_table.h"

namespace wtr {

// Room for 2001 floats; a row uses its first capacity floats.
inline constexpr int kValueRowFloats = 2001;

struct ValueRow {
  // Not cleared before its first row: startRow clears what a row uses.
  std::array<std::uint8_t, kValueRowFloats * 4> buffer;
  // The slot of the record whose row is current, -1 when none is.
  std::int16_t rowOwner = -1;
  // True while the current row still has to be written.
  bool rowDirty = false;
};

// An entry of the old price file, 8 bytes:
//   0 year int16 | 2 month byte | 3 day byte | 4 price float
struct OldPriceEntry {
  static constexpr std::size_t kSize = 8;
  static constexpr std::size_t kYear = 0;
  static constexpr std::size_t kMonth = 2;
  static constexpr std::size_t kDay = 3;
  static constexpr std::size_t kPrice = 4;
};

// The block of one stock, read from the old price file.
struct PriceBlock {
  // Not cleared: only the entries that a read delivered are used.
  std::array<std::uint8_t, 2001 * OldPriceEntry::kSize> buffer;
  // The stock whose block the buffer holds, -1 when none.
  std::int16_t cachedStock = -1;
  // The whole entries that the read of that block delivered.
  int loadedEntries = 0;
};

// The columns of recently met dates, by the four date bytes of an old entry
// as they stand (year, month, day). The same dates recur in the blocks of
// all the stocks; a date found here needs neither its day number nor the
// date table. A slot keeps the last date that met it; a date's column never
// changes once it is in the table, so a remembered column stays right.
class ColumnCache {
 public:
  ColumnCache() { slots_.fill({0, -1}); }

  // The remembered column of `date`, or -1.
  int find(std::uint32_t date) const {
    const Slot& slot = slots_[slotOf(date)];
    return slot.date == date ? slot.column : -1;
  }
  void remember(std::uint32_t date, int column) {
    slots_[slotOf(date)] = {date, static_cast<std::int16_t>(column)};
  }

 private:
  static constexpr int kBits = 12;
  struct Slot {
    std::uint32_t date;
    std::int16_t column;
  };
  static std::size_t slotOf(std::uint32_t date) {
    return (date * 2654435761u) >> (32 - kBits);
  }

  std::array<Slot, 1 << kBits> slots_;
};

struct PriceFiles {
  std::string oldPricesName;
  std::string aktName;
  std::unique_ptr<File> oldPrices;
  std::unique_ptr<File> akt;
};

struct PriceHistory {
  explicit PriceHistory(NdxHeader& header) : dates(header) {}

  DateTable dates;
  ColumnCache recentColumns;
  ValueRow row;
  PriceBlock block;
  PriceFiles files;
};

}  // namespace wtr

#endif  // WTR_PRICES_PRICE_HISTORY_H_
