#include "conversion/stock_conversion.h"

#include <memory>
#include <span>

#include "index/list_records.h"
#include "index/stock_records.h"
#include "prices/akt_writer.h"
#include "prices/old_price_reader.h"

namespace wtr {
namespace {

// The new files of a conversion on the disk: each beside its target until
// the commit puts them all in place.
class ReplacementFiles final : public NewFiles {
 public:
  ReplacementFiles(FileSystem& files, const StockFileNames& names)
      : outputs_(files, {names.akt, names.depot, names.newIndex}),
        names_(names) {}

  Status open(NewFile which, File*& file) override {
    Status status = outputs_.open(target(which), file);
    if (status.ok()) opened_.push_back(which);
    return status;
  }

  Status finish(NewFile which) override {
    return outputs_.finish(target(which));
  }

  // Puts every new file in place; on failure `failed` is the file whose
  // step failed.
  Status commit(NewFile& failed) {
    std::size_t entry = 0;
    Status status = outputs_.commit(entry);
    if (!status.ok()) failed = opened_[entry];
    return status;
  }

  const Replacement& replacement() const { return outputs_; }

 private:
  const std::string& target(NewFile which) const {
    switch (which) {
      case NewFile::kAkt:
        return names_.akt;
      case NewFile::kDepot:
        return names_.depot;
      case NewFile::kIndex:
        break;
    }
    return names_.newIndex;
  }

  Replacement outputs_;
  const StockFileNames& names_;
  // The files in the order they were opened, as the replacement numbers
  // them.
  std::vector<NewFile> opened_;
};

// The step that writing `file` belongs to when putting it in place fails.
ConversionStep writeStepOf(NewFile file) {
  switch (file) {
    case NewFile::kAkt:
      return ConversionStep::kWriteRow;
    case NewFile::kDepot:
      return ConversionStep::kWriteDepot;
    case NewFile::kIndex:
      break;
  }
  return ConversionStep::kWriteIndex;
}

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
Status writeAktFile(StockFileTables& tables, File& oldPrices, File& aktFile,
                    PassProgress& progress, ConversionStep& failed) {
  const OldIndex& old = tables.old;
  SlotTable& slots = tables.index.slots;
  PriceHistory& prices = tables.prices;
  const int stockCount = old.stockCount();
  // On the heap: the block and the row buffer take 24 KB.
  const auto reader = std::make_unique<OldPriceReader>(oldPrices, old.header);
  const auto akt = std::make_unique<AktWriter>(aktFile);

  PassFile passFile = PassFile::kOldPrices;
  Status status = convertPrices(prices, *reader, *akt,
                                std::span(old.stocks.data(), stockCount), slots,
                                progress, passFile);
  if (!status.ok()) {
    failed = passFile == PassFile::kOldPrices ? ConversionStep::kReadOldPrices
                                              : ConversionStep::kWriteRow;
    return status;
  }
  tables.listRecords = addListRecords(old, slots);
  status = storeListValues(*akt, prices.dates, slots, stockSlot(stockCount),
                           tables.listRecords);
  if (status.ok()) status = akt->flushRow(slots);
  if (!status.ok()) {
    failed = ConversionStep::kWriteRow;
    return status;
  }
  status = akt->writeDateTable(prices.dates);
  if (!status.ok()) failed = ConversionStep::kWriteDateTable;
  return status;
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

}  // namespace

const std::string& fileOfStep(ConversionStep step,
                              const StockFileNames& names) {
  switch (step) {
    case ConversionStep::kReadOldPrices:
      return names.oldPrices;
    case ConversionStep::kWriteDepot:
      return names.depot;
    case ConversionStep::kWriteIndex:
      return names.newIndex;
    case ConversionStep::kNone:
    case ConversionStep::kCreateAkt:
    case ConversionStep::kWriteRow:
    case ConversionStep::kWriteDateTable:
      break;
  }
  return names.akt;
}

Status writeStockFile(StockFileTables& tables, const std::string& baseName,
                      File& oldPrices, NewFiles& newFiles,
                      ConversionProgress& progress, ConversionStep& failed) {
  failed = ConversionStep::kNone;
  convertStocks(tables);

  File* akt = nullptr;
  Status status = newFiles.open(NewFile::kAkt, akt);
  if (!status.ok()) {
    failed = ConversionStep::kCreateAkt;
    return status;
  }
  status = writeAktFile(tables, oldPrices, *akt, progress, failed);
  if (!status.ok()) return status;
  // A failure to complete the AKT file can lose its date table.
  status = newFiles.finish(NewFile::kAkt);
  if (!status.ok()) {
    failed = ConversionStep::kWriteDateTable;
    return status;
  }
  completeHeader(tables, baseName);
  progress.savingStarting();

  // Without holdings no depot file is written, and one left from an earlier
  // run stays as it is.
  if (tables.depot.count() > 0) {
    File* depot = nullptr;
    status = newFiles.open(NewFile::kDepot, depot);
    if (status.ok()) status = writeDepotFile(*depot, tables.depot);
    if (status.ok()) status = newFiles.finish(NewFile::kDepot);
    if (!status.ok()) {
      failed = ConversionStep::kWriteDepot;
      return status;
    }
  }
  File* index = nullptr;
  status = newFiles.open(NewFile::kIndex, index);
  if (status.ok()) status = writeNewIndex(*index, tables.index);
  if (status.ok()) status = newFiles.finish(NewFile::kIndex);
  if (!status.ok()) failed = ConversionStep::kWriteIndex;
  return status;
}

StockFileOutcome convertStockFile(FileSystem& files,
                                  const StockFileNames& names,
                                  StockFileTables& tables,
                                  ConversionProgress& progress) {
  StockFileOutcome outcome;
  // The old price file is only ever read, so a write-protected one
  // converts.
  std::unique_ptr<File> oldPrices;
  outcome.status = files.openForReading(names.oldPrices, oldPrices);
  if (!outcome.status.ok()) {
    outcome.failed = ConversionStep::kReadOldPrices;
    return outcome;
  }
  // The new files stay beside their targets until all of them are
  // complete; an abort removes them.
  ReplacementFiles newFiles(files, names);
  outcome.status = writeStockFile(tables, names.base, *oldPrices, newFiles,
                                  progress, outcome.failed);
  if (outcome.failed == ConversionStep::kNone ||
      outcome.failed == ConversionStep::kWriteDepot ||
      outcome.failed == ConversionStep::kWriteIndex) {
    // Read whole once the AKT file is complete.
    outcome.oldPricesClosed = oldPrices->close();
  }
  if (!outcome.status.ok()) return outcome;

  NewFile failedFile = NewFile::kAkt;
  outcome.status = newFiles.commit(failedFile);
  outcome.replaced = newFiles.replacement().outcomes();
  outcome.leftovers = newFiles.replacement().leftovers();
  if (!outcome.status.ok()) {
    outcome.failed = writeStepOf(failedFile);
    return outcome;
  }
  outcome.folderSynced = newFiles.replacement().folderSynced();
  return outcome;
}

}  // namespace wtr
