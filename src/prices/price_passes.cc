#include "prices/price_passes.h"

#include <algorithm>
#include <cstring>

#include "formats/akt_file.h"

namespace wtr {
namespace {

// The column of the date of entry j of `block` when the cache does not
// remember it: found by its day number, or inserted when it is new; -1 when
// it is new and the table is full. Apart from the loop, so that the loop's
// few registers stay its own (1 M instructions less on the largest stock
// file).
[[gnu::noinline]] int lookUpColumn(PriceHistory& history,
                                   const PriceBlock& block, int j) {
  int column = history.dates.columnOfDay(dayNumber(block.dateAt(j)));
  if (column < 0) column = history.dates.columnOf(block.dateAt(j));
  if (column >= 0) history.recentColumns.remember(block.rawDateAt(j), column);
  return column;
}

// Finds the column of the date of each of the first `n` entries of
// `block`, inserting the dates that are new, and with `kPut` puts each
// price into `row` (one of PriceHistory::rows, untouched without `kPut`) at
// its column; the price of a date that the full table refused goes to place
// 0. Most dates come from the cache; the others need their day number, and
// only a new date the DateKey itself. Apart from convertPrices, whose
// registers would not hold the cache's place.
template <bool kPut>
[[gnu::noinline]] void walkBlock(PriceHistory& history, const PriceBlock& block,
                                 int n, std::uint8_t* row) {
  const ColumnCache& cache = history.recentColumns;
  // Column c at place c + 1, the refused dates' -1 at place 0.
  std::uint8_t* const places = row + 4;
  const auto put = [&](int j, std::ptrdiff_t column) {
    if constexpr (kPut) {
      std::memcpy(places + column * 4,
                  block.buffer.data() + j * OldPriceEntry::kSize +
                      OldPriceEntry::kPrice,
                  4);
    }
  };
  const auto putOne = [&](int j) {
    std::ptrdiff_t column;
    if (!cache.find(block.rawDateAt(j), column)) {
      column = lookUpColumn(history, block, j);
    }
    put(j, column);
  };
  // Four entries at a step while the cache knows their dates, each put once
  // all four are found (2.4 M instructions less on the largest stock file,
  // both passes, than one at a step).
  int j = 0;
  for (; j + 4 <= n; j += 4) {
    std::ptrdiff_t c0, c1, c2, c3;
    if (cache.find(block.rawDateAt(j), c0) &&
        cache.find(block.rawDateAt(j + 1), c1) &&
        cache.find(block.rawDateAt(j + 2), c2) &&
        cache.find(block.rawDateAt(j + 3), c3)) {
      put(j, c0);
      put(j + 1, c1);
      put(j + 2, c2);
      put(j + 3, c3);
    } else {
      for (int k = j; k < j + 4; ++k) putOne(k);
    }
  }
  for (; j < n; ++j) putOne(j);
}

// The places of `row` after place 0 that hold a value other than 0.0 and
// -0.0. In whole words and without a branch: a count the compiler can do
// several places at a step. (The byte order of the host does not matter for
// a test of all bits but the sign.)
int valuesInRow(const std::uint8_t* row) {
  int empty = 0;
#pragma GCC unroll 4
  for (int place = 1; place < PriceHistory::kRowPlaces; ++place) {
    std::uint32_t bits;
    std::memcpy(&bits, row + place * 4, 4);
    empty += (bits << 1) == 0;
  }
  return PriceHistory::kRowPlaces - 1 - empty;
}

// Notes in `stock` what walkBlock put from the first `n` entries of
// `block` into `row` and what it replaced. Every place took one price and
// keeps it unless a later one replaced it, so with no price of 0.0 or -0.0
// among them and no date refused, the row holds one price per place put:
// one count of the row tells all, instead of a test of each place before
// it is put. Otherwise the row is put again, place by place, noting which
// places held a value.
void countBlock(PriceHistory& history, const PriceBlock& block, int n,
                std::uint8_t* row, StockPrices& stock) {
  // In a loop of its own, which the compiler does several prices at a step.
  int noValues = 0;
#pragma GCC unroll 4
  for (int j = 0; j < n; ++j) noValues += isNoValue(block.priceAt(j));
  if (noValues == 0 && history.dates.refusedDates() == 0) {
    const int kept = valuesInRow(row);
    stock.stored = static_cast<std::int16_t>(n);
    stock.replaced = static_cast<std::int16_t>(n - kept);
    stock.kept = static_cast<std::int16_t>(kept);
    return;
  }
  std::fill_n(row, PriceHistory::kRowSize, 0);
  const ColumnCache& cache = history.recentColumns;
  int added = 0;
  int dropped = 0;
  int zeros = 0;
  for (int j = 0; j < n; ++j) {
    std::ptrdiff_t column;
    if (!cache.find(block.rawDateAt(j), column)) {
      column = lookUpColumn(history, block, j);
    }
    if (column < 0) {
      // The price of a date that did not fit the table is dropped.
      ++dropped;
      continue;
    }
    const std::uint32_t price = block.priceAt(j);
    std::uint8_t* place = row + (static_cast<std::size_t>(column) + 1) * 4;
    std::uint32_t before;
    std::memcpy(&before, place, 4);
    added += isNoValue(before);
    std::memcpy(
        place,
        block.buffer.data() + j * OldPriceEntry::kSize + OldPriceEntry::kPrice,
        4);
    zeros += isNoValue(price);
  }
  stock.stored = static_cast<std::int16_t>(n - dropped);
  stock.replaced = static_cast<std::int16_t>(n - dropped - added);
  stock.kept = static_cast<std::int16_t>(valuesInRow(row));
  // Only when a price of 0.0 stands among them do the places put less the
  // replaced ones differ from those that hold a price.
  if (stock.stored - stock.replaced != stock.kept) {
    stock.zeroPrices = static_cast<std::int16_t>(zeros);
  }
}

}  // namespace

Status convertPrices(PriceHistory& history, OldPriceReader& oldPrices,
                     AktWriter& akt, std::span<const IdxStock> stocks,
                     const std::bitset<kMaxStocks>& withoutPrices,
                     SlotTable& slots, PassProgress& progress,
                     PassFile& failed) {
  const PriceBlock& block = oldPrices.block();
  const int stockCount = static_cast<int>(stocks.size());
  progress.passesStarting();

  failed = PassFile::kOldPrices;
  for (int i = 0; i < stockCount; ++i) {
    if (withoutPrices[i]) {
      progress.stockStarting(stocks[i]);
      continue;
    }
    Status status = oldPrices.load(i, stocks[i]);
    if (!status.ok()) return status;
    history.stocks[i].delivered = static_cast<std::int16_t>(block.delivered);
    progress.stockStarting(stocks[i]);
    const int n = oldPrices.entriesInUse(stocks[i]);
    // A new date that finds the table full is left out.
    walkBlock<false>(history, block, n, history.rows[0].data());
  }

  // Settled before the first row is written: every row's place depends on it.
  history.dates.setCapacity(capacityFor(history.dates.count()));
  progress.firstPassDone();

  // Which of the two rows the next stock fills.
  std::size_t next = 0;
  for (int i = 0; i < stockCount; ++i) {
    if (withoutPrices[i]) {
      // Neither a row nor a price: the row stays its whole stock's.
      progress.stockStarting(stocks[i]);
      continue;
    }
    Status status = oldPrices.load(i, stocks[i]);
    if (!status.ok()) {
      failed = PassFile::kOldPrices;
      return status;
    }
    history.stocks[i].delivered = static_cast<std::int16_t>(block.delivered);
    const int n = oldPrices.entriesInUse(stocks[i]);
    // The row of the stock before stays as it is until startRow below has
    // written it.
    std::uint8_t* row = history.rows[next].data();
    next ^= 1;
    std::fill_n(row, PriceHistory::kRowSize, 0);
    // The columns are found again (the cache knows every date by now):
    // cheaper than keeping them in memory between the passes.
    walkBlock<true>(history, block, n, row);
    StockPrices& stock = history.stocks[i];
    countBlock(history, block, n, row, stock);
    // Place 0 holds the prices of refused dates.
    status = akt.startRow(
        slots, stockSlot(i),
        ConstBytes(row + 4, history.dates.capacity() * std::size_t{4}));
    if (!status.ok()) {
      failed = PassFile::kAkt;
      return status;
    }
    progress.stockStarting(stocks[i]);
    NdxRecord& record = slots[stockSlot(i)];
    record.setValueCount(
        wrap16(record.valueCount() + stock.stored - stock.replaced));
  }
  return Status();
}

}  // namespace wtr
