#include "prices/price_passes.h"

#include <algorithm>
#include <string>

#include "driver/abort.h"
#include "formats/cp437.h"
#include "formats/text.h"
#include "prices/akt_file.h"

namespace wtr {
namespace {

void showProgress(Console& console, const IdxStock& stock) {
  std::string line = "\r" + cp437ToUtf8(textOf(stock.name()));
  if (console.isTerminal()) line += "\x1b[K";
  console.print(line);
}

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
  column = history.dates.columnOfDay(dayNumber(dateAt(block, j)));
  if (column < 0) column = history.dates.columnOf(dateAt(block, j));
  if (column >= 0) history.recentColumns.remember(rawDate, column);
  return column;
}

// Stores the first `n` prices of the loaded block into the current row, each
// as storeValue would, with the row's count kept aside until the block is
// done.
void storeBlock(PriceHistory& history, SlotTable& slots, int n) {
  const PriceBlock& block = history.block;
  ValueRow& row = history.row;
  const Bytes buffer(row.buffer);
  int added = 0;
  for (int j = 0; j < n; ++j) {
    const int column = columnOfEntry(history, j);
    // The price of a date that did not fit the table is dropped.
    if (column >= 0) added += putValue(buffer, column, priceAt(block, j));
  }
  NdxRecord& record = slots[row.rowOwner];
  record.setValueCount(wrap16(record.valueCount() + added));
  row.rowDirty = true;
}

}  // namespace

void loadPriceBlock(PriceHistory& history, const OldIndex& old, int stock) {
  PriceBlock& block = history.block;
  if (stock == block.cachedStock) return;
  const std::int32_t entriesPerBlock = old.header.entriesPerBlock();
  const std::int32_t offset = old.stocks[stock].blockNumber() *
                              entriesPerBlock *
                              static_cast<std::int32_t>(OldPriceEntry::kSize);
  File& file = *history.files.oldPrices;
  const Bytes into =
      Bytes(block.buffer).first(entriesPerBlock * OldPriceEntry::kSize);
  const std::int64_t read = file.seek(offset) ? file.read(into) : -1;
  if (read < 0) {
    abortRun("\nFehler: Kann " + history.files.oldPricesName +
             " nicht lesen.\n");
  }
  block.loadedEntries = static_cast<int>(read / OldPriceEntry::kSize);
  block.cachedStock = static_cast<std::int16_t>(stock);
}

int usableEntries(const PriceBlock& block, const IdxStock& stock) {
  return std::clamp<int>(stock.priceCount(), 0, block.loadedEntries);
}

DateKey dateAt(const PriceBlock& block, int j) {
  const std::size_t entry = j * OldPriceEntry::kSize;
  return {getInt16(block.buffer, entry + OldPriceEntry::kYear),
          block.buffer[entry + OldPriceEntry::kDay],
          block.buffer[entry + OldPriceEntry::kMonth]};
}

std::uint32_t priceAt(const PriceBlock& block, int j) {
  return getUint32(block.buffer,
                   j * OldPriceEntry::kSize + OldPriceEntry::kPrice);
}

int capacityFor(int dateCount) {
  if (dateCount < 400) return 500;
  if (dateCount < 800) return 1000;
  return 2000;
}

void convertPrices(PriceHistory& history, const OldIndex& old, SlotTable& slots,
                   Console& console) {
  const PriceBlock& block = history.block;
  console.print("\n");

  for (int i = 0; i < old.stockCount(); ++i) {
    loadPriceBlock(history, old, i);
    showProgress(console, old.stocks[i]);
    const int n = usableEntries(block, old.stocks[i]);
    // A new date that finds the table full is left out.
    for (int j = 0; j < n; ++j) columnOfEntry(history, j);
  }

  // Settled before the first row is written: every row's place depends on it.
  history.dates.setCapacity(capacityFor(history.dates.count()));
  console.print(" fertig\nDaten konvertieren\n");

  for (int i = 0; i < old.stockCount(); ++i) {
    loadPriceBlock(history, old, i);
    startRow(history, slots, stockSlot(i));
    showProgress(console, old.stocks[i]);
    storeBlock(history, slots, usableEntries(block, old.stocks[i]));
  }
}

}  // namespace wtr
