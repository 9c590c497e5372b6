#include "prices/price_passes.h"

#include "formats/akt_file.h"

namespace wtr {
namespace {

// The column of the date of entry j of `block`, inserting the date when it
// is new; -1 when it is new and the table is full. Runs once for every
// entry in both passes, hence inline (without it the largest stock file
// takes 18 M instructions and 1.4 ms more): most dates come from the cache,
// the others need their day number, and only a new date the DateKey itself.
[[gnu::always_inline]] inline int columnOfEntry(PriceHistory& history,
                                                const PriceBlock& block,
                                                int j) {
  const std::uint32_t rawDate = block.rawDateAt(j);
  int column = history.recentColumns.find(rawDate);
  if (column >= 0) return column;
  column = history.dates.columnOfDay(dayNumber(block.dateAt(j)));
  if (column < 0) column = history.dates.columnOf(block.dateAt(j));
  if (column >= 0) history.recentColumns.remember(rawDate, column);
  return column;
}

// Stores the first `n` prices of `block` into the current row of `akt` at
// `columns`, each as storeValue would, with the row's count kept aside until
// the block is done (one store instead of one per price: 1.1 M instructions
// less on the largest stock file), and notes in `stock` what it stored and
// replaced.
void storeBlock(PriceHistory& history, const PriceBlock& block,
                const std::int16_t* columns, AktWriter& akt, SlotTable& slots,
                int n, StockPrices& stock) {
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
  NdxRecord& record = slots[akt.rowOwner()];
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
    // A new date that finds the table full is left out.
    history.firstEntry[i] = entries;
    history.entryCount[i] = n;
    std::int16_t* columns = history.entryColumns.get() + entries;
    entries += static_cast<std::size_t>(n);
    for (int j = 0; j < n; ++j) {
      columns[j] = static_cast<std::int16_t>(columnOfEntry(history, block, j));
    }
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
      for (int j = 0; j < n; ++j) {
        columns[j] =
            static_cast<std::int16_t>(columnOfEntry(history, block, j));
      }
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
