/*
 * Runs a conversion with its output kept in memory, and turns a record of what the new files could
 * not take over into message texts. The notes draw on the old index and the price tables as well
 * as on the LeftBehind data, so the tables must be filled before leftBehindNotes is called. The
 * wording comes from dump_messages; the code here picks the values and fixes the order of the
 * notes.
 */
#include "inspect/conversion_notes.h"

#include <memory>

#include "inspect/messages.h"

namespace wtr {
namespace {

namespace msg = dump_messages;

std::string label(const StockRef& stock) {
  return msg::stockLabel(stock.number, stock.name);
}

std::string labels(const std::vector<StockRef>& stocks) {
  std::string text;
  // The text so far is passed back in for each stock, and the flag marks the last one so that
  // listOfNames can close the list differently. No stocks give an empty text.
  for (std::size_t k = 0; k < stocks.size(); ++k) {
    text = msg::listOfNames(text, label(stocks[k]), k + 1 == stocks.size());
  }
  return text;
}

}  // namespace

Status convertInMemory(FileSystem& files, const StockFileNames& names,
                       StockFileTables& tables, OldIndexFile& indexFile,
                       MemoryNewFiles& newFiles) {
  Status status = readOldIndexFor(OldIndexUse::kConversion, files,
                                  names.oldIndex, tables.old, indexFile);
  if (!status.ok()) return status;
  std::unique_ptr<File> oldPrices;
  status = files.openForReading(names.oldPrices, oldPrices);
  ConversionProgress silent;
  ConversionStep failed = ConversionStep::kNone;
  // Nothing is written but to memory: only the old price file can fail.
  if (status.ok()) {
    status = writeStockFile(tables, names.base, *oldPrices, newFiles, silent,
                            failed);
  }
  // Covers both a failed opening and a failure during the conversion, so either is told as the old
  // price file being unreadable.
  if (!status.ok()) return status.retold(msg::cannotRead(names.oldPrices));
  return Status();
}

std::vector<std::string> leftBehindNotes(const LeftBehind& left,
                                         const StockFileTables& tables,
                                         const StockFileNames& names) {
  const OldIndex& old = tables.old;
  std::vector<std::string> notes;
  if (left.missingRecords > 0) {
    notes.push_back(msg::recordsNotWhole(names.oldIndex, old.stockCount(),
                                         left.missingRecords));
  }
  for (const StockCount& lacking : left.lackingPrices) {
    // Stock numbers in the notes count from 1, the tables from 0: stock number 1 is entry 0.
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
  // The total comes first, then one note per stock. Stocks losing 3 and 4 prices give one note
  // with 7 and two with their own counts.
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
  // A category that found no place yields one note for each of its stocks, not one for the
  // category.
  for (const LeftBehind::Category& category : left.categories) {
    for (const StockRef& stock : category.stocks) {
      notes.push_back(msg::categoryWithoutPlace(label(stock), category.name));
    }
  }
  return notes;
}

}  // namespace wtr
