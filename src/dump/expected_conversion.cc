/*
 * Works out what a converted stock file must contain by running the conversion itself into memory
 * and reading its tables afterwards. deriveExpected loads the old index, converts with the old
 * price file, then copies header, records, AKT bytes and depot into the result. From these it
 * builds two lookups, column to date position and row to owning slot, and collects notes on what
 * was lost. The size and value queries read that result, so they mean something only after
 * deriveExpected has succeeded.
 */
#include "dump/expected_conversion.h"

#include <algorithm>
#include <memory>

#include "conversion/stock_conversion.h"
#include "formats/akt_file.h"
#include "formats/cp437.h"
#include "formats/text.h"
#include "platform/memory_file.h"

namespace wtr {
namespace {

// The name is stored in code page 437 and is converted because the notes are UTF-8. Stocks count
// from 0.
std::string stockLabel(const OldIndex& old, int i) {
  return "Aktie " + std::to_string(i) + " (" +
         cp437ToUtf8(textOf(old.stocks[i].name())) + ")";
}

// The entries of stock i in use: its priceCount, but never more than its
// block delivered.
int usedEntries(const StockFileTables& tables, int i) {
  // The lower bound turns a negative count into no entries. A count of 120 with 100 delivered
  // gives 100.
  return std::clamp<int>(tables.old.stocks[i].priceCount(), 0,
                         tables.prices.stocks[i].delivered);
}

// What the conversion cannot keep, in the order in which it meets it.
std::vector<std::string> notesOn(const StockFileTables& tables,
                                 const StockFileNames& names) {
  const OldIndex& old = tables.old;
  std::vector<std::string> notes;
  int droppedPrices = 0;
  for (int i = 0; i < old.stockCount(); ++i) {
    const int priceCount = old.stocks[i].priceCount();
    const int used = usedEntries(tables, i);
    // Entries in use that were not stored are summed over all stocks; the sum is reported once,
    // with the refused dates.
    droppedPrices += used - tables.prices.stocks[i].stored;
    // A negative count is clamped up to 0, so it does not trigger this note.
    if (used < priceCount) {
      notes.push_back(stockLabel(old, i) + ": " + std::to_string(priceCount) +
                      " Kurse angegeben, " + names.oldPrices + " liefert " +
                      std::to_string(tables.prices.stocks[i].delivered) +
                      " Einträge des Blocks " +
                      std::to_string(old.stocks[i].blockNumber()) + ".");
    }
  }
  const int droppedDates = tables.prices.dates.refusedDates();
  if (droppedDates > 0) {
    notes.push_back("Die Datumstabelle ist voll (2000 Daten): " +
                    std::to_string(droppedDates) +
                    (droppedDates == 1 ? " weiteres Datum" : " weitere Daten") +
                    " mit " + std::to_string(droppedPrices) +
                    (droppedPrices == 1 ? " Kurs ist" : " Kursen sind") +
                    " nicht übernommen.");
  }
  for (int i = 0; i < old.stockCount(); ++i) {
    // Category -1 marks a stock whose category name found no place in the table.
    if (tables.index.slots[stockSlot(i)].category() != -1) continue;
    notes.push_back(stockLabel(old, i) + ": die Kategorie \"" +
                    cp437ToUtf8(textOf(old.stocks[i].categoryName())) +
                    "\" hat keinen Platz in der Kategorientabelle (18 "
                    "Namen).");
  }
  // The map sorts by block number, so the notes come in rising block order; within a block the
  // stocks keep index order, which makes the last one the one whose prices remain.
  std::map<int, std::vector<int>> stocksOfBlock;
  for (int i = 0; i < old.stockCount(); ++i) {
    stocksOfBlock[old.stocks[i].blockNumber()].push_back(i);
  }
  for (const auto& [block, stocks] : stocksOfBlock) {
    if (stocks.size() < 2) continue;
    std::string sharing;
    for (const int i : stocks) {
      // Three stocks read "A, B und C": only the last is joined with "und".
      if (!sharing.empty()) sharing += i == stocks.back() ? " und " : ", ";
      sharing += stockLabel(old, i);
    }
    // A block's row lies two above its number: block 5 is row 7.
    notes.push_back(sharing + " teilen Block " + std::to_string(block) + "; " +
                    names.akt + " hält in Zeile " + std::to_string(block + 2) +
                    " die Kurse der letzten.");
  }
  // A text exactly as long as the new field no longer fits whole, hence >= and not >.
  if (textLength(old.header.text442()) >= NdxHeader::kText534Width) {
    notes.push_back("Der Text bei 442 hat mehr als 9 Zeichen; " +
                    names.newIndex + " hält nur die ersten 9.");
  }
  return notes;
}

}  // namespace

// The record count is widened before multiplying, so the product is formed in 64 bits.
std::int64_t ExpectedStockFile::ndxSize() const {
  return NdxHeader::kSize +
         static_cast<std::int64_t>(records.size()) * NdxRecord::kSize;
}

// Value k of a row lies 4 * k bytes after the row's start. A place past the end of the bytes reads
// as 0, so the result does not tell a missing value from a stored 0.
std::uint32_t ExpectedStockFile::valueAt(int row, int k) const {
  const std::int64_t offset = aktRowOffset(capacity, row) + 4 * k;
  if (offset + 4 > static_cast<std::int64_t>(akt.size())) return 0;
  return getUint32(akt, static_cast<std::size_t>(offset));
}

// Unlike valueAt, this makes no range check of its own; `position` must lie within the date table.
DateKey ExpectedStockFile::dateAt(int position) const {
  return DateKey::decode(akt, position * DateEntry::kSize);
}

// Returns the failure's message, or nothing on success. `expected` is first written after the
// conversion has succeeded, so a failure leaves it as it was.
Failure deriveExpected(FileSystem& files, const StockFileNames& names,
                       ExpectedStockFile& expected) {
  namespace msg = dump_messages;
  // On the heap, so that the tables do not burden the stack.
  const auto tables = std::make_unique<StockFileTables>();
  const OldIndexRead read = readOldIndex(files, names.oldIndex, tables->old);
  switch (read.outcome) {
    case OldIndexRead::Outcome::kOk:
      break;
    case OldIndexRead::Outcome::kWrongVersion:
      return msg::cannotReadBecause(names.oldIndex, "Falsche Version");
    case OldIndexRead::Outcome::kDamaged:
      return msg::cannotReadBecause(names.oldIndex, "Indexdatei beschädigt");
    default:
      return msg::cannotRead(names.oldIndex);
  }
  std::unique_ptr<File> oldPrices;
  if (!files.openForReading(names.oldPrices, oldPrices).ok()) {
    return msg::cannotRead(names.oldPrices);
  }
  MemoryFile akt;
  PassProgress silent;
  // Nothing is written but to memory: only the old price file can fail.
  if (!convertStockFile(*tables, names.base, *oldPrices, akt, silent).ok()) {
    return msg::cannotRead(names.oldPrices);
  }

  const StockFileTables& t = *tables;
  const OldIndex& old = t.old;
  expected.header = t.index.header;
  // Only the first recordCount slots are in use; the rest of the table is left out.
  expected.records.assign(t.index.slots.begin(),
                          t.index.slots.begin() + t.index.header.recordCount());
  expected.akt = akt.contents();
  expected.capacity = t.prices.dates.capacity();
  expected.dateCount = t.prices.dates.count();
  // Inverts the table's position-to-column order. If position 0 names column 4, entry 4 becomes 0;
  // columns without a date keep -1.
  expected.positionOfColumn.assign(expected.capacity, -1);
  for (int p = 0; p < expected.dateCount; ++p) {
    expected.positionOfColumn[t.prices.dates.columnAt(p)] = p;
  }
  // Rows in the order they are written: a later one replaces an earlier one.
  for (int i = 0; i < old.stockCount(); ++i) {
    expected.rowOwner[expected.records[stockSlot(i)].row()] = stockSlot(i);
  }
  expected.rowOwner[0] = 0;
  // The list records take the slots directly after the last stock.
  for (int s = stockSlot(old.stockCount()); s < t.index.header.recordCount();
       ++s) {
    expected.rowOwner[expected.records[s].row()] = s;
  }
  expected.holdings = t.depot.count();
  // Without holdings `depot` stays empty; otherwise it is the header followed by the entries in
  // order.
  if (expected.holdings > 0) {
    expected.depot.assign(t.depot.header.bytes.begin(),
                          t.depot.header.bytes.end());
    for (int e = 0; e < expected.holdings; ++e) {
      const auto& bytes = t.depot.holdings[e].bytes;
      expected.depot.insert(expected.depot.end(), bytes.begin(), bytes.end());
    }
  }
  expected.notes = notesOn(t, names);
  expected.stocks = old.stockCount();
  expected.listRecords = t.listRecords;
  for (int i = 0; i < old.stockCount(); ++i) {
    // A stock whose row was overwritten does not count, as its prices are gone from the file. Two
    // stocks on one row with 300 and 250 stored prices add only 250.
    if (expected.rowOwner[expected.records[stockSlot(i)].row()] ==
        stockSlot(i)) {
      expected.checkedPrices += t.prices.stocks[i].stored;
    }
  }
  return std::nullopt;
}

}  // namespace wtr
