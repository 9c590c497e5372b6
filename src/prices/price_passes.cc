#include "prices/price_passes.h"

#include <algorithm>

#include "formats/akt_file.h"
#include "prices/akt_file.h"

namespace wtr {
namespace {

// The column of the date of entry j of the loaded block, inserting the date
// when it is new; -1 when it is new and the table is full. Runs once for
// every entry in both passes, hence inline: most dates come from the cache,
// the others need their day number, and only a new date the DateKey itself.
[[gnu::always_inline]] inline int columnOfEntry(PriceHistory& history, int j) {
  const PriceBlock& block = history.block;
  const std::uint32_t rawDate =
      getUint32(block.buffer, j * OldPriceEntry::kSize);
  int column = history.recentColumns.find(rawDate);
  if (column >= 0) return column;
  column = history.dates.columnOfDay(dayNumber(block.dateAt(j)));
  if (column < 0) column = history.dates.columnOf(block.dateAt(j));
  if (column >= 0) history.recentColumns.remember(rawDate, column);
  return column;
}

// Stores the first `n` prices of the loaded block into the current row, each
// as storeValue would, with the row's count kept aside until the block is
// done. Returns the number of prices stored.
int storeBlock(PriceHistory& history, SlotTable& slots, int n) {
  const PriceBlock& block = history.block;
  ValueRow& row = history.row;
  const Bytes buffer(row.buffer);
  int added = 0;
  int dropped = 0;
  for (int j = 0; j < n; ++j) {
    const int column = columnOfEntry(history, j);
    if (column >= 0) {
      added += putValue(buffer, column, block.priceAt(j));
    } else {
      // The price of a date that did not fit the table is dropped.
      ++dropped;
    }
  }
  NdxRecord& record = slots[row.rowOwner];
  record.setValueCount(wrap16(record.valueCount() + added));
  row.rowDirty = true;
  return n - dropped;
}

}  // namespace

Status readPriceBlock(File& oldPrices, const IdxHeader& header,
                      const IdxStock& stock, PriceBlock& block) {
  const int entriesPerBlock = header.entriesPerBlock();
  const Bytes into =
      Bytes(block.buffer).first(entriesPerBlock * OldPriceEntry::kSize);
  std::size_t got = 0;
  const Status status =
      readAt(oldPrices, oldBlockOffset(stock.blockNumber(), entriesPerBlock),
             into, got);
  block.loadedEntries = static_cast<int>(got / OldPriceEntry::kSize);
  return status;
}

int usableEntries(const PriceBlock& block, const IdxStock& stock) {
  return std::clamp<int>(stock.priceCount(), 0, block.loadedEntries);
}

PriceResult loadPriceBlock(PriceHistory& history, const IdxHeader& header,
                           std::span<const IdxStock> stocks, int i) {
  PriceBlock& block = history.block;
  if (i == block.cachedStock) return {};
  Status status = readPriceBlock(*history.oldPrices, header, stocks[i], block);
  if (!status.ok()) {
    block.cachedStock = -1;
    return {PriceFailure::kOldPricesUnreadable, std::move(status)};
  }
  block.cachedStock = static_cast<std::int16_t>(i);
  history.stocks[i].delivered = static_cast<std::int16_t>(block.loadedEntries);
  return {};
}

PriceResult convertPrices(PriceHistory& history, const IdxHeader& header,
                          std::span<const IdxStock> stocks, SlotTable& slots,
                          PassProgress& progress) {
  const PriceBlock& block = history.block;
  progress.passesStarting();

  for (int i = 0; i < static_cast<int>(stocks.size()); ++i) {
    PriceResult loaded = loadPriceBlock(history, header, stocks, i);
    if (!loaded.ok()) return loaded;
    progress.stockStarting(stocks[i]);
    const int n = usableEntries(block, stocks[i]);
    // A new date that finds the table full is left out.
    for (int j = 0; j < n; ++j) columnOfEntry(history, j);
  }

  // Settled before the first row is written: every row's place depends on it.
  history.dates.setCapacity(capacityFor(history.dates.count()));
  progress.firstPassDone();

  for (int i = 0; i < static_cast<int>(stocks.size()); ++i) {
    PriceResult result = loadPriceBlock(history, header, stocks, i);
    if (result.ok()) result = startRow(history, slots, stockSlot(i));
    if (!result.ok()) return result;
    progress.stockStarting(stocks[i]);
    history.stocks[i].stored = static_cast<std::int16_t>(
        storeBlock(history, slots, usableEntries(block, stocks[i])));
  }
  return {};
}

}  // namespace wtr
