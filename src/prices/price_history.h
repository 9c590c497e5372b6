// The state of the price history conversion for one stock file: the date
// table, the value row in memory, the block buffer of the old price file,
// what each stock's block delivered, and the two price files.

#ifndef WTR_PRICES_PRICE_HISTORY_H_
#define WTR_PRICES_PRICE_HISTORY_H_

#include <array>
#include <cstdint>

#include "base/status.h"
#include "formats/idx_file.h"
#include "formats/old_price_entry.h"
#include "platform/file_system.h"
#include "prices/date_table.h"

namespace wtr {

// Why the price conversion stopped.
enum class PriceFailure {
  kNone,
  // The old price file reported a read error.
  kOldPricesUnreadable,
  // A value row could not be written in full.
  kRowNotWritten,
  // The date table could not be written in full.
  kDateTableNotWritten,
};

struct PriceResult {
  PriceFailure failure = PriceFailure::kNone;
  // The system's reason.
  Status cause;

  bool ok() const { return failure == PriceFailure::kNone; }
};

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

// The block of one stock, read from the old price file.
struct PriceBlock {
  // Not cleared: only the entries that a read delivered are used.
  std::array<std::uint8_t, kMaxEntriesPerBlock * OldPriceEntry::kSize> buffer;
  // The stock whose block the buffer holds, -1 when none.
  std::int16_t cachedStock = -1;
  // The whole entries that the read of that block delivered.
  int loadedEntries = 0;

  DateKey dateAt(int j) const {
    return OldPriceEntry::dateAt(buffer, j * OldPriceEntry::kSize);
  }
  std::uint32_t priceAt(int j) const {
    return getUint32(buffer, j * OldPriceEntry::kSize + OldPriceEntry::kPrice);
  }
};

// Reads the block of `stock` from the old price file into `block`: the
// entriesPerBlock entries of block blockNumber, as far as the file holds
// them. A block beyond the end of the file is no error; it delivers fewer
// entries, or none.
Status readPriceBlock(File& oldPrices, const IdxHeader& header,
                      const IdxStock& stock, PriceBlock& block);

// The entries of the loaded block of `stock` that are in use: its
// priceCount, but never more than the read delivered, and none for a count
// of 0 or below.
int usableEntries(const PriceBlock& block, const IdxStock& stock);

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

// What the conversion made of each stock's block.
struct StockPrices {
  // The whole entries that the read of its block delivered.
  std::int16_t delivered = 0;
  // The entries in use whose price went into its row: those whose date the
  // date table holds.
  std::int16_t stored = 0;
};

struct PriceHistory {
  DateTable dates;
  ColumnCache recentColumns;
  ValueRow row;
  PriceBlock block;
  std::array<StockPrices, kMaxStocks> stocks{};

  // The old price file, read, and the AKT file, written; both owned by the
  // caller and open while the conversion runs.
  File* oldPrices = nullptr;
  File* akt = nullptr;
};

}  // namespace wtr

#endif  // WTR_PRICES_PRICE_HISTORY_H_
