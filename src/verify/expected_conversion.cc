#include "verify/expected_conversion.h"

#include <algorithm>
#include <memory>

#include "conversion/left_behind.h"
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

std::string label(const StockRef& stock) {
  return msg::stockLabel(stock.number, stock.name);
}

std::string labels(const std::vector<StockRef>& stocks) {
  std::string text;
  for (std::size_t k = 0; k < stocks.size(); ++k) {
    text = msg::listOfNames(text, label(stocks[k]), k + 1 == stocks.size());
  }
  return text;
}

// Every item of what the conversion left behind, one note each.
std::vector<std::string> notesOn(const LeftBehind& left,
                                 const StockFileTables& tables,
                                 const StockFileNames& names) {
  const OldIndex& old = tables.old;
  std::vector<std::string> notes;
  if (left.missingRecords > 0) {
    notes.push_back(msg::recordsNotWhole(names.oldIndex, old.stockCount(),
                                         left.missingRecords));
  }
  for (const StockCount& lacking : left.lackingPrices) {
    const int i = lacking.stock.number - 1;
    notes.push_back(msg::pricesNotDelivered(
        label(lacking.stock), old.stocks[i].priceCount(), names.oldPrices,
        tables.prices.stocks[i].delivered, old.stocks[i].blockNumber()));
  }
  for (const LeftBehind::List& list : left.lists) {
    notes.push_back(msg::listWithoutRecord(
        list.number, list.name, labels(list.stocks), list.stocks.size()));
  }
  for (const StockRef& stock : left.unknownLists) {
    notes.push_back(msg::unknownList(label(stock)));
  }
  for (const StockCount& replaced : left.replacedPrices) {
    notes.push_back(msg::pricesReplaced(label(replaced.stock), replaced.count));
  }
  for (const StockCount& zeros : left.zeroPrices) {
    notes.push_back(
        msg::zeroPrices(label(zeros.stock), zeros.count, names.akt));
  }
  if (left.refusedDates > 0) {
    int dropped = 0;
    for (const StockCount& stock : left.droppedPrices) dropped += stock.count;
    notes.push_back(msg::dateTableFull(left.refusedDates, dropped));
    for (const StockCount& stock : left.droppedPrices) {
      notes.push_back(msg::pricesDropped(label(stock.stock), stock.count));
    }
  }
  for (const LeftBehind::SharedBlock& shared : left.sharedBlocks) {
    notes.push_back(msg::blockShared(labels(shared.stocks), shared.block,
                                     names.akt, shared.row));
  }
  if (left.cutTextLength > 0) {
    notes.push_back(msg::textCut(names.newIndex));
  }
  for (const LeftBehind::Category& category : left.categories) {
    for (const StockRef& stock : category.stocks) {
      notes.push_back(msg::categoryWithoutPlace(label(stock), category.name));
    }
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
  expected.notes = notesOn(leftBehind(t, indexFile.wholeRecords), t, names);
  expected.stocks = old.stockCount();
  expected.listRecords = t.listRecords;
  for (int i = 0; i < old.stockCount(); ++i) {
    expected.entriesRead +=
        entriesInUse(old.stocks[i].priceCount(), t.prices.stocks[i].delivered);
    // A row that stocks share holds the prices of the last of them.
    const int owner =
        expected.rowOwner[expected.records[stockSlot(i)].row()] - stockSlot(0);
    expected.pricesKept += t.prices.stocks[owner].kept;
  }
  return Status();
}

}  // namespace wtr
