#include "conversion/stock_conversion.h"

#include <memory>
#include <span>
#include <utility>

#include "index/list_records.h"
#include "index/stock_records.h"
#include "prices/akt_writer.h"
#include "prices/old_price_reader.h"

namespace wtr {
namespace {

// Converts the index and the holdings in memory: the new header's own
// fields, the categories, one record per stock and its holding.
void convertStocks(StockFileTables& tables) {
  const OldIndex& old = tables.old;
  initIndexHeader(old.header, tables.index.header);
  collectCategories(old, tables.index.header);
  initDepotHeader(old.header, tables.depot);
  for (int i = 0; i < old.stockCount(); ++i) {
    convertStock(i, old, tables.index);
    if (old.stocks[i].quantity() != 0) {
      appendHolding(old.stocks[i], tables.depot);
    }
  }
}

// Both price passes, the list records and their values, and the date table:
// the whole AKT file.
std::optional<Failure> writeAktFile(StockFileTables& tables, File& oldPrices,
                                    File& aktFile, PassProgress& progress) {
  const OldIndex& old = tables.old;
  SlotTable& slots = tables.index.slots;
  PriceHistory& prices = tables.prices;
  const int stockCount = old.stockCount();
  // On the heap: the block and the row buffer take 24 KB.
  const auto reader = std::make_unique<OldPriceReader>(oldPrices, old.header);
  const auto akt = std::make_unique<AktWriter>(aktFile);

  PassFile passFile = PassFile::kOldPrices;
  Status status = convertPrices(prices, *reader, *akt,
                                std::span(old.stocks.data(), stockCount),
                                stocksWithoutPrices(old), slots, progress,
                                passFile);
  if (!status.ok()) {
    if (passFile == PassFile::kOldPrices) {
      return Failure{Failure::Step::kRead, FileKind::kOldPrices, status};
    }
    return Failure{Failure::Step::kWrite, FileKind::kAkt, status};
  }
  tables.listRecords = addListRecords(old, slots);
  status = storeListValues(*akt, prices.dates, slots, stockSlot(stockCount),
                           tables.listRecords);
  if (status.ok()) status = akt->flushRow(slots);
  if (!status.ok()) {
    return Failure{Failure::Step::kWrite, FileKind::kAkt, status};
  }
  status = akt->writeDateTable(prices.dates);
  if (!status.ok()) {
    return Failure{Failure::Step::kComplete, FileKind::kAkt, status};
  }
  return std::nullopt;
}

// The fields of the new header that the other steps settle.
void completeHeader(StockFileTables& tables, const std::string& baseName) {
  NdxHeader& header = tables.index.header;
  header.setRecordCount(static_cast<std::int16_t>(
      stockSlot(tables.old.stockCount()) + tables.listRecords));
  header.setDateCount(static_cast<std::int16_t>(tables.prices.dates.count()));
  header.setDateCapacity(
      static_cast<std::int16_t>(tables.prices.dates.capacity()));
  setDepotName(header, baseName, tables.depot.count() > 0);
}

// Writes the new file of `kind` with `write` and completes it.
template <typename Write>
std::optional<Failure> writeNewFile(NewFiles& newFiles, FileKind kind,
                                    Write write) {
  File* file = nullptr;
  Status status = newFiles.open(kind, file);
  if (!status.ok()) return Failure{Failure::Step::kCreate, kind, status};
  status = write(*file);
  if (status.ok()) status = newFiles.finish(kind);
  if (!status.ok()) return Failure{Failure::Step::kWrite, kind, status};
  return std::nullopt;
}

}  // namespace

std::optional<Failure> writeStockFile(StockFileTables& tables,
                                      const std::string& baseName,
                                      File& oldPrices, NewFiles& newFiles,
                                      ConversionProgress& progress) {
  convertStocks(tables);

  File* akt = nullptr;
  Status status = newFiles.open(FileKind::kAkt, akt);
  if (!status.ok()) {
    return Failure{Failure::Step::kCreate, FileKind::kAkt, status};
  }
  if (auto failure = writeAktFile(tables, oldPrices, *akt, progress)) {
    return failure;
  }
  // A failure to complete the AKT file can lose its date table.
  status = newFiles.finish(FileKind::kAkt);
  if (!status.ok()) {
    return Failure{Failure::Step::kComplete, FileKind::kAkt, status};
  }
  completeHeader(tables, baseName);
  progress.savingStarting();

  // Without holdings no depot file is written, and one left from an earlier
  // run stays as it is.
  if (tables.depot.count() > 0) {
    if (auto failure = writeNewFile(
            newFiles, FileKind::kDepot,
            [&](File& depot) { return writeDepotFile(depot, tables.depot); })) {
      return failure;
    }
  }
  return writeNewFile(newFiles, FileKind::kNewIndex, [&](File& index) {
    return writeNewIndex(index, tables.index);
  });
}

StockFileOutcome convertStockFile(FileSystem& files,
                                  const StockFileNames& names,
                                  StockFileTables& tables, NewFiles& newFiles,
                                  ConversionProgress& progress) {
  StockFileOutcome outcome;
  progress.indexLoading();
  Status status =
      readOldIndex(files, names.oldIndex, tables.old, outcome.index);
  if (!status.ok()) {
    outcome.failure =
        Failure{Failure::Step::kRead, FileKind::kOldIndex, std::move(status)};
    return outcome;
  }
  progress.indexLoaded();

  // The old price file is only ever read, so a write-protected one
  // converts.
  std::unique_ptr<File> oldPrices;
  status = files.openForReading(names.oldPrices, oldPrices);
  if (!status.ok()) {
    outcome.failure =
        Failure{Failure::Step::kRead, FileKind::kOldPrices, std::move(status)};
    return outcome;
  }
  outcome.failure =
      writeStockFile(tables, names.base, *oldPrices, newFiles, progress);
  // The old price file is read whole once the AKT file is complete.
  if (!outcome.failure || outcome.failure->file == FileKind::kDepot ||
      outcome.failure->file == FileKind::kNewIndex) {
    outcome.oldPricesClosed = oldPrices->close();
  }
  if (!outcome.failure) {
    outcome.left = leftBehind(tables);
  }
  return outcome;
}

}  // namespace wtr
