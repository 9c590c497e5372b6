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
    for (int j = 0; j < n; ++j) history.dates.insertDate(dateAt(block, j));
  }

  // Settled before the first row is written: every row's place depends on it.
  history.dates.setCapacity(capacityFor(history.dates.count()));
  console.print(" fertig\nDaten konvertieren\n");

  for (int i = 0; i < old.stockCount(); ++i) {
    loadPriceBlock(history, old, i);
    startRow(history, slots, stockSlot(i));
    showProgress(console, old.stocks[i]);
    const int n = usableEntries(block, old.stocks[i]);
    // The price of a date that did not fit the table is dropped.
    for (int j = 0; j < n; ++j) {
      storeValue(history, slots, dateAt(block, j), priceAt(block, j));
    }
  }
}

}  // namespace wtr
