#include "prices/price_passes.h"

#include <vector>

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

// Writes the column of each of the first `n` entries of `block` to
// `columns`, inserting the dates that are new. Most dates come from the
// cache; the others need their day number, and only a new date the DateKey
// itself. Apart from convertPrices, whose registers would not hold the
// cache's place (with the test of the column the cache no longer needs: 1.9
// M instructions less on the largest stock file).
[[gnu::noinline]] void enterDates(PriceHistory& history,
                                  const PriceBlock& block, int n,
                                  std::int16_t* columns) {
  const ColumnCache& cache = history.recentColumns;
  for (int j = 0; j < n; ++j) {
    int column;
    if (!cache.find(block.rawDateAt(j), column)) {
      column = lookUpColumn(history, block, j);
    }
    columns[j] = static_cast<std::int16_t>(column);
  }
}

// Stores the first `n` prices of `block` into the current row of `akt` at
// `columns`, each as storeValue would, with the row's count kept aside until
// the block is done (one store instead of one per price: 1.1 M instructions
// less on the largest stock file), and notes in `stock` what it stored and
// replaced.
void storeBlock(PriceHistory& history, const PriceBlock& block,
                const std::int16_t* columns, AktWriter& akt, SlotTable& slots,
                int n, StockPrices& stock) {
  NdxRecord& record = slots[akt.rowOwner()];
  if (history.dates.refusedDates() == 0) {
    // Every column is a place of the row. Without a price of 0.0 or -0.0
    // among them, every place put took its first price and keeps it, and
    // the row's places that hold a price are those the block put: one
    // count of the row, instead of a test of each place before it is
    // put (3.9 M instructions less on the largest stock file).
    if (akt.putValues(columns, n,
                      [&block](int j) { return block.priceAt(j); })) {
      const int kept = akt.valuesInRow();
      record.setValueCount(wrap16(record.valueCount() + kept));
      stock.stored = static_cast<std::int16_t>(n);
      stock.replaced = static_cast<std::int16_t>(n - kept);
      stock.kept = static_cast<std::int16_t>(kept);
      return;
    }
    // A price of 0.0 leaves a place that counts as empty: put again, one
    // by one.
    akt.clearRow();
  }
  int added = 0;
  int dropped = 0;
  for (int j = 0; j < n; ++j) {
    const int column = columns[j];
    if (column >= 0) {
      added += akt.putValue(column, block.priceAt(j));
    } else {
      // The price of a date that did not fit the table is dropped.
      ++dropped;
    }
  }
  record.setValueCount(wrap16(record.valueCount() + added));
  stock.stored = static_cast<std::int16_t>(n - dropped);
  stock.replaced = static_cast<std::int16_t>(n - dropped - added);
  stock.kept = static_cast<std::int16_t>(akt.valuesInRow());
  // Every place takes one price and keeps it unless a later one replaces
  // it, so the row holds one price per place put less the replaced ones,
  // unless a price of 0.0 stands among them: only then are they counted.
  if (stock.stored - stock.replaced != stock.kept) {
    int zeros = 0;
    for (int j = 0; j < n; ++j) {
      zeros += isNoValue(block.priceAt(j)) &&
               history.dates.columnOfDay(dayNumber(block.dateAt(j))) >= 0;
    }
    stock.zeroPrices = static_cast<std::int16_t>(zeros);
  }
}

}  // namespace

Status convertPrices(PriceHistory& history, OldPriceReader& oldPrices,
                     AktWriter& akt, std::span<const IdxStock> stocks,
                     SlotTable& slots, PassProgress& progress,
                     PassFile& failed) {
  const PriceBlock& block = oldPrices.block();
  const int stockCount = static_cast<int>(stocks.size());
  progress.passesStarting();

  failed = PassFile::kOldPrices;
  history.entryColumns.reset(
      new std::int16_t[static_cast<std::size_t>(stockCount) *
                       oldPrices.entriesPerBlock()]);
  std::size_t entries = 0;
  for (int i = 0; i < stockCount; ++i) {
    Status status = oldPrices.load(i, stocks[i]);
    if (!status.ok()) return status;
    history.stocks[i].delivered = static_cast<std::int16_t>(block.delivered);
    progress.stockStarting(stocks[i]);
    const int n = oldPrices.entriesInUse(stocks[i]);
    history.firstEntry[i] = entries;
    history.entryCount[i] = n;
    // A new date that finds the table full is left out.
    enterDates(history, block, n, history.entryColumns.get() + entries);
    entries += static_cast<std::size_t>(n);
  }

  // Settled before the first row is written: every row's place depends on it.
  history.dates.setCapacity(capacityFor(history.dates.count()));
  progress.firstPassDone();

  for (int i = 0; i < stockCount; ++i) {
    Status status = oldPrices.load(i, stocks[i]);
    if (!status.ok()) {
      failed = PassFile::kOldPrices;
      return status;
    }
    history.stocks[i].delivered = static_cast<std::int16_t>(block.delivered);
    status = akt.startRow(slots, stockSlot(i), history.dates.capacity());
    if (!status.ok()) {
      failed = PassFile::kAkt;
      return status;
    }
    progress.stockStarting(stocks[i]);
    const int n = oldPrices.entriesInUse(stocks[i]);
    if (n != history.entryCount[i]) {
      // The file delivered otherwise than in the first pass: the columns
      // of this block are looked up anew.
      std::vector<std::int16_t> columns(n);
      enterDates(history, block, n, columns.data());
      storeBlock(history, block, columns.data(), akt, slots, n,
                 history.stocks[i]);
      continue;
    }
    storeBlock(history, block,
               history.entryColumns.get() + history.firstEntry[i], akt, slots,
               n, history.stocks[i]);
  }
  return Status();
}

}  // namespace wtr
