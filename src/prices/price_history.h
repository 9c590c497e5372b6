// What the price history conversion of one stock file builds and keeps
// besides the files: the date table, the columns of recently met dates, the
// rows of the second pass, and what became of each stock's block. Plain data:
// the old price file is read through an OldPriceReader, the AKT file written
// through an AktWriter.

#ifndef WTR_PRICES_PRICE_HISTORY_H_
#define WTR_PRICES_PRICE_HISTORY_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "formats/idx_file.h"
#include "prices/date_table.h"

namespace wtr {

// The columns of recently met dates, by the four date bytes of an old entry
// as they stand (year, month, day). The same dates recur in the blocks of
// all the stocks; a date found here needs neither its day number nor the
// date table. A slot keeps the last date that met it; a date's column never
// changes once it is in the table, so a remembered column stays right.
// Worth 7 M instructions and 0.4 ms on the largest stock file. Its 16384
// slots (128 KB) keep most of the 2000 dates of a full table apart: 4096
// slots cost that file 1.8 M instructions and 0.7 ms more in collisions, and
// 65536 slots are slower again, beyond the second-level cache.
//
// A slot that remembers nothing yet holds a date that does not belong in it
// (one whose own slot is another), so that no date is ever found there and
// a date found is found with its column: no test of the column is needed.
class ColumnCache {
 public:
  ColumnCache() {
    for (std::size_t k = 0; k < slots_.size(); ++k) {
      std::uint32_t stranger = static_cast<std::uint32_t>(k);
      while (slotOf(stranger) == k) ++stranger;
      slots_[k] = {stranger, -1};
    }
  }

  // True, with its column in `column`, when `date` is remembered.
  bool find(std::uint32_t date, std::ptrdiff_t& column) const {
    const Slot& slot = slots_[slotOf(date)];
    column = slot.column;
    return slot.date == date;
  }
  void remember(std::uint32_t date, int column) {
    slots_[slotOf(date)] = {date, static_cast<std::int16_t>(column)};
  }

 private:
  static constexpr int kBits = 14;
  struct Slot {
    std::uint32_t date;
    std::int16_t column;
  };
  static std::size_t slotOf(std::uint32_t date) {
    return (date * 2654435761u) >> (32 - kBits);
  }

  std::array<Slot, 1 << kBits> slots_;
};

// What the conversion made of one stock's block.
struct StockPrices {
  // The whole entries that the read of its block delivered.
  std::int16_t delivered = 0;
  // The entries in use whose price went into its row: those whose date the
  // date table holds.
  std::int16_t stored = 0;
  // Of those, the prices that replaced an earlier one of the same date (a
  // replaced 0.0 or -0.0 marks no price and does not count).
  std::int16_t replaced = 0;
  // The places of its row that hold a price at the end: anything but 0.0
  // and -0.0, which the new files read as no price.
  std::int16_t kept = 0;
  // The entries stored whose price is 0.0 or -0.0.
  std::int16_t zeroPrices = 0;
};

struct PriceHistory {
  DateTable dates;
  ColumnCache recentColumns;
  std::array<StockPrices, kMaxStocks> stocks{};
  // The rows of the second pass, kRowPlaces places of 4 bytes each, place
  // 0 before the others taking the prices of the dates the full table
  // refused: place c + 1 holds column c. A stock's row is put into one of
  // them and written from there while the next stock's row is put into the
  // other. Nothing is kept for each entry or each stock between the passes:
  // on the largest stock file 2.5 MB of rows (or 1.2 MB of columns) kept
  // between the passes saved 4 M (2.3 M) instructions but cost more time in
  // page faults than it saved, about 10 ms (5 ms) on a virtual machine.
  static constexpr int kRowPlaces = kMaxDates + 1;
  static constexpr std::size_t kRowSize = kRowPlaces * 4;
  std::array<std::array<std::uint8_t, kRowSize>, 2> rows;
};

}  // namespace wtr

#endif  // WTR_PRICES_PRICE_HISTORY_H_
