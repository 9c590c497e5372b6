#include "verify/expected_conversion.h"

#include <algorithm>
#include <memory>

#include "conversion/stock_conversion.h"
#include "formats/akt_file.h"
#include "formats/cp437.h"
#include "formats/old_price_entry.h"
#include "formats/text.h"
#include "inspect/messages.h"
#include "inspect/old_files.h"

namespace wtr {
namespace {

namespace msg = dump_messages;

std::string stockLabel(const OldIndex& old, int i) {
  return msg::stockLabel(i, cp437ToUtf8(textOf(old.stocks[i].name())));
}

// What the conversion cannot keep, in the order in which it meets it.
std::vector<std::string> notesOn(const StockFileTables& tables,
                                 const StockFileNames& names) {
  const OldIndex& old = tables.old;
  std::vector<std::string> notes;
  int droppedPrices = 0;
  for (int i = 0; i < old.stockCount(); ++i) {
    const int priceCount = old.stocks[i].priceCount();
    const int delivered = tables.prices.stocks[i].delivered;
    const int used = entriesInUse(priceCount, delivered);
    droppedPrices += used - tables.prices.stocks[i].stored;
    if (used < priceCount) {
      notes.push_back(msg::pricesNotDelivered(stockLabel(old, i), priceCount,
                                              names.oldPrices, delivered,
                                              old.stocks[i].blockNumber()));
    }
  }
  const int droppedDates = tables.prices.dates.refusedDates();
  if (droppedDates > 0) {
    notes.push_back(msg::dateTableFull(droppedDates, droppedPrices));
  }
  for (int i = 0; i < old.stockCount(); ++i) {
    if (tables.index.slots[stockSlot(i)].category() != -1) continue;
    notes.push_back(msg::categoryWithoutPlace(
        stockLabel(old, i), cp437ToUtf8(textOf(old.stocks[i].categoryName()))));
  }
  std::map<int, std::vector<int>> stocksOfBlock;
  for (int i = 0; i < old.stockCount(); ++i) {
    stocksOfBlock[old.stocks[i].blockNumber()].push_back(i);
  }
  for (const auto& [block, stocks] : stocksOfBlock) {
    if (stocks.size() < 2) continue;
    std::string sharing;
    for (const int i : stocks) {
      sharing =
          msg::listOfNames(sharing, stockLabel(old, i), i == stocks.back());
    }
    notes.push_back(
        msg::blockShared(sharing, block, names.akt, stockRow(block)));
  }
  if (textLength(old.header.text442()) >= NdxHeader::kText534Width) {
    notes.push_back(msg::textCut(names.newIndex));
  }
  return notes;
}

}  // namespace

std::int64_t ExpectedStockFile::ndxSize() const {
  return NdxHeader::kSize +
         static_cast<std::int64_t>(records.size()) * NdxRecord::kSize;
}

std::uint32_t ExpectedStockFile::valueAt(int row, int k) const {
  const std::int64_t offset = aktRowOffset(capacity, row) + 4 * k;
  if (offset + 4 > static_cast<std::int64_t>(akt.size())) return 0;
  return getUint32(akt, static_cast<std::size_t>(offset));
}

DateKey ExpectedStockFile::dateAt(int position) const {
  return DateKey::decode(akt, position * DateEntry::kSize);
}

Status deriveExpected(FileSystem& files, const StockFileNames& names,
                      ExpectedStockFile& expected) {
  const auto tables = std::make_unique<StockFileTables>();
  OldIndexFile indexFile;
  Status status = readOldIndexFor(OldIndexUse::kConversion, files,
                                  names.oldIndex, tables->old, indexFile);
  if (!status.ok()) return status;
  std::unique_ptr<File> oldPrices;
  status = files.openForReading(names.oldPrices, oldPrices);
  MemoryNewFiles newFiles;
  ConversionProgress silent;
  ConversionStep failed = ConversionStep::kNone;
  // Nothing is written but to memory: only the old price file can fail.
  if (status.ok()) {
    status = writeStockFile(*tables, names.base, *oldPrices, newFiles, silent,
                            failed);
  }
  if (!status.ok()) return status.retold(msg::cannotRead(names.oldPrices));

  const StockFileTables& t = *tables;
  const OldIndex& old = t.old;
  expected.header = t.index.header;
  expected.records.assign(t.index.slots.begin(),
                          t.index.slots.begin() + t.index.header.recordCount());
  expected.akt = newFiles.contents(NewFile::kAkt);
  expected.capacity = t.prices.dates.capacity();
  expected.dateCount = t.prices.dates.count();
  expected.positionOfColumn.assign(expected.capacity, -1);
  for (int p = 0; p < expected.dateCount; ++p) {
    expected.positionOfColumn[t.prices.dates.columnAt(p)] = p;
  }
  // Rows in the order they are written: a later one replaces an earlier one.
  for (int i = 0; i < old.stockCount(); ++i) {
    expected.rowOwner[expected.records[stockSlot(i)].row()] = stockSlot(i);
  }
  expected.rowOwner[0] = 0;
  for (int s = stockSlot(old.stockCount()); s < t.index.header.recordCount();
       ++s) {
    expected.rowOwner[expected.records[s].row()] = s;
  }
  expected.holdings = t.depot.count();
  expected.depot = newFiles.contents(NewFile::kDepot);
  expected.notes = notesOn(t, names);
  expected.stocks = old.stockCount();
  expected.listRecords = t.listRecords;
  for (int i = 0; i < old.stockCount(); ++i) {
    if (expected.rowOwner[expected.records[stockSlot(i)].row()] ==
        stockSlot(i)) {
      expected.checkedPrices += t.prices.stocks[i].stored;
    }
  }
  return Status();
}

}  // namespace wtr
